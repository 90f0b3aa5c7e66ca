// Pictures rendered from SVG: the format follows the file's extension, the background is white, the width
// is the one asked for (else the picture's own) with the height in proportion; what cannot be read or
// written is refused without leaving a file.

#include "tools/contenttool/ContentPicture.h"
#include "tools/contenttool/ContentTsv.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 200 x 100 units: white, with a red square in the left half.
const char* const svg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 "
    "100\"><rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"#ff0000\"/></svg>";

struct PictureCase {
    const char* name;
    const char* file;
    // 0 asks for the picture's own width, here 200.
    int width;
    // The first bytes the file must have. They prove the format independently of the extension and
    // of Qt's own detection.
    QByteArray magic;
    QSize size;
    // Bare RGB32 pixels, row after row, without a header.
    bool bare = false;
};

// Needs just a folder with one SVG, so it does without the content database fixture.
class SvgPicture : public testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        QFile file(m_folder.filePath(QStringLiteral("bild.svg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
    }
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder;
};

TEST_P(SvgPicture, IsWrittenInTheFormatOfItsExtension) {
    const PictureCase& picture = GetParam();
    RenderSvgPicture(path("bild.svg"), path(picture.file), picture.width);
    QFile file(path(picture.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(picture.magic));
    if (picture.bare) {
        // Four bytes for each pixel: 100 x 50 gives 20000. This must hold before the bytes are
        // wrapped below, because that QImage constructor gets no buffer length to check against.
        ASSERT_EQ(bytes.size(), qsizetype(picture.size.width()) * picture.size.height() * 4);
    }
    // Bare pixels carry no size or format, so both come from the test case. The image refers to
    // the memory of bytes without copying it, so bytes has to stay alive and unchanged while the
    // image is in use.
    const QImage image = picture.bare
                             ? QImage(reinterpret_cast<const uchar*>(bytes.constData()), picture.size.width(),
                                      picture.size.height(), picture.size.width() * 4, QImage::Format_RGB32)
                             : QImage::fromData(bytes);
    // A file that cannot be decoded gives a null image and stops here, before pixels are read.
    ASSERT_EQ(image.size(), picture.size);
    // JPEG is lossy, so each colour channel may differ by up to 15.
    const auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) < 16 &&
               std::abs(actual.green() - expected.green()) < 16 &&
               std::abs(actual.blue() - expected.blue()) < 16;
    };
    // The SVG draws nothing near this corner, so the white must come from the renderer's
    // background.
    EXPECT_TRUE(near(image.pixelColor(image.width() - 2, 1), Qt::white)) << "white background";
    // A quarter across and half down is (50, 50) at 200 x 100, the middle of the square from 20 to
    // 80. Relative positions keep this true at each size, such as (25, 25) at 100 x 50.
    EXPECT_TRUE(near(image.pixelColor(image.width() / 4, image.height() / 2), Qt::red)) << "the square";
}

// The heights follow from the ratio 2:1, so 300 gives 150. "JPEG" in capitals covers the second
// spelling and the letter case. Bare pixels have no header, so their expected start is the first
// white pixel.
INSTANTIATE_TEST_SUITE_P(
    Formats, SvgPicture,
    testing::Values(PictureCase{"Jpeg", "bild.jpg", 400, "\xFF\xD8\xFF", {400, 200}},
                    PictureCase{"JpegLongExtension", "bild.JPEG", 0, "\xFF\xD8\xFF", {200, 100}},
                    PictureCase{"Png", "bild.png", 300, "\x89PNG", {300, 150}},
                    PictureCase{"Bitmap", "bild.bmp", 0, "BM", {200, 100}},
                    PictureCase{"BarePixels", "bild.rgb32", 100, "\xFF\xFF\xFF\xFF", {100, 50}, true}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

// A plain TEST_F on a parameterized fixture: it runs once, and GetParam() must not be called in
// it.
TEST_F(SvgPicture, RefusesAnUnknownFormatAndAnUnreadablePicture) {
    // The source is valid here, so the refusal can come only from the extension.
    EXPECT_THROW(RenderSvgPicture(path("bild.svg"), path("bild.gif")), EContentToolError);
    EXPECT_FALSE(QFile::exists(path("bild.gif")));
    QFile broken(path("kaputt.svg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<svg");
    // Closing writes the buffered bytes to disk, so the renderer meets the unfinished tag and not
    // an empty file.
    broken.close();
    EXPECT_THROW(RenderSvgPicture(path("kaputt.svg"), path("kaputt.png")), EContentToolError);
    EXPECT_THROW(RenderSvgPicture(path("fehlt.svg"), path("fehlt.png")), EContentToolError);
    EXPECT_FALSE(QFile::exists(path("kaputt.png")));
    EXPECT_FALSE(QFile::exists(path("fehlt.png")));
}

} // namespace
