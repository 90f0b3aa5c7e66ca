/*
 * Builds tiny BMP, PNG and JPEG files byte by byte and checks which size, pixels, resolution or
 * error the picture routines make of them. The byte builders feed two kinds of test: the fixture
 * writes the bytes to a temporary directory and loads them by file name, while the plain tests
 * hand them straight to the header readers or the decoder. The readers report what a header says,
 * whereas loading replaces an implausible pair by 96 x 96, so the same bytes can give different
 * expectations.
 */
#include "cad/routines/PictureRoutines.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Lowest byte first, as BMP stores its numbers: 3780 is 0x0EC4 and becomes C4 0E 00 00. With two
// bytes the upper half of the value is dropped.
void appendLE(QByteArray& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Highest byte first, as PNG stores its numbers, so the index runs downwards.
void appendBE(QByteArray& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A 24-bit bottom-up BMP of width x 1 pixels, the first pixel red, the rest blue.
QByteArray bmpBytes(int32_t pelsPerMetreX, int32_t pelsPerMetreY, int width = 2) {
    // BMP rows are padded to a multiple of four bytes: two pixels take 6 bytes and become 8, three
    // take 9 and become 12.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    QByteArray out("BM");
    // 54 is the 14-byte file header plus the 40-byte information header; the one pixel row follows
    // it directly.
    appendLE(out, 54 + rowSize, 4);
    appendLE(out, 0, 4);
    appendLE(out, 54, 4);
    appendLE(out, 40, 4);    // size of the information header
    appendLE(out, width, 4); // width
    appendLE(out, 1, 4);     // height
    appendLE(out, 1, 2);     // planes
    appendLE(out, 24, 2);    // bits per pixel
    appendLE(out, 0, 4);     // BI_RGB
    appendLE(out, rowSize, 4);
    // The cast keeps the bit pattern, so a negative density reaches the file in two's complement.
    appendLE(out, static_cast<uint32_t>(pelsPerMetreX), 4);
    appendLE(out, static_cast<uint32_t>(pelsPerMetreY), 4);
    appendLE(out, 0, 4);
    appendLE(out, 0, 4);
    // Pixels are stored blue, green, red, so 00 00 FF is red. The explicit length of 3 is needed
    // because the literal starts with zero bytes.
    QByteArray row;
    for (int x = 0; x < width; ++x)
        row.append(x == 0 ? QByteArray("\x00\x00\xFF", 3) : QByteArray("\xFF\x00\x00", 3));
    row.append(QByteArray(rowSize - row.size(), '\0'));
    return out + row;
}

// The bitwise CRC-32 that PNG asks for: it starts with all bits set, handles the lowest bit first
// and inverts the result.
uint32_t crc32(const QByteArray& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
        // disturb the upper 24 bits.
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// The length counts the data alone, but the checksum covers the type as well.
void appendChunk(QByteArray& out, const QByteArray& type, const QByteArray& data) {
    appendBE(out, data.size(), 4);
    out += type + data;
    appendBE(out, crc32(type + data), 4);
}

// Pixels per unit on each axis; unit 1 means the metre, 0 leaves the unit open and gives only the
// pixel aspect ratio.
struct Phys {
    uint32_t x;
    uint32_t y;
    uint8_t unit;
};

// A grey RGB PNG, with a pHYs chunk when one is given.
QByteArray pngBytes(std::optional<Phys> phys, uint32_t width = 3, uint32_t height = 2) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBE(header, width, 4);
    appendBE(header, height, 4);
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    appendChunk(out, "IHDR", header);
    // The chunk has to stand before IDAT, which is why it is added here.
    if (phys) {
        QByteArray data;
        appendBE(data, phys->x, 4);
        appendBE(data, phys->y, 4);
        data.append(static_cast<char>(phys->unit));
        appendChunk(out, "pHYs", data);
    }
    QByteArray pixels;
    // Each row starts with a zero filter byte. No more than 4 x 4 pixels are written whatever the
    // header announces, so a claimed 40000 x 40000 picture stays a tiny file.
    for (uint32_t y = 0; y < std::min(height, 4u); ++y)
        pixels += '\0' + QByteArray(static_cast<qsizetype>(std::min(width, 4u)) * 3, '\x80');
    appendChunk(out, "IDAT", qCompress(pixels).mid(4)); // qCompress prefixes the zlib stream with its length
    appendChunk(out, "IEND", {});
    return out;
}

// A JPEG whose JFIF header carries the given density unit and densities.
QByteArray jpegBytes(uint8_t unit, uint16_t densityX, uint16_t densityY) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // The identifier follows the start marker, the segment marker and the segment length, two
    // bytes each. The fixed offsets patched below hold only if it is there.
    if (out.mid(6, 4) != "JFIF") {
        ADD_FAILURE() << "Qt wrote no JFIF header";
        return out;
    }
    // Byte 13 comes after the identifier's five bytes and two version bytes; the densities behind
    // it are big-endian.
    out[13] = static_cast<char>(unit);
    out[14] = static_cast<char>(densityX >> 8);
    out[15] = static_cast<char>(densityX & 0xFF);
    out[16] = static_cast<char>(densityY >> 8);
    out[17] = static_cast<char>(densityY & 0xFF);
    return out;
}

class PictureRoutines : public testing::Test {
protected:
    // The file is closed on return, so its bytes are flushed before a loader opens it. Writing to
    // a name again replaces the earlier content.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::array<int, 2> loadDPI(const QString& name, const QByteArray& bytes) {
        QImage image;
        // Starting at -1 shows up a loader that leaves a resolution unset.
        int dpiX = -1;
        int dpiY = -1;
        LoadPictureAsBitmap(write(name, bytes), image, dpiX, dpiY);
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        return {dpiX, dpiY};
    }

    // Expects the load to fail and to leave the picture as it was; returns the resolutions it left.
    std::array<int, 2> expectFailure(const QString& fileName, const QString& messagePart) {
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QImage before = image;
        // The odd values 1 and 2 let the caller tell an untouched resolution from one reset to 96.
        int dpiX = 1;
        int dpiY = 2;
        try {
            LoadPictureAsBitmap(fileName, image, dpiX, dpiY);
            ADD_FAILURE() << "no failure for " << fileName.toStdString();
        } catch (const EPictureError& error) {
            EXPECT_TRUE(error.message().contains(messagePart)) << error.message().toStdString();
        }
        EXPECT_EQ(image, before);
        return {dpiX, dpiY};
    }

    QTemporaryDir dir;
};

using DPI = std::array<int, 2>;

} // namespace

TEST_F(PictureRoutines, BitmapResolutionComesFromThePixelsPerMetre) {
    // Dots per inch are the density times 0.0254, rounded: 11811 gives 299.9994, so 300. Results
    // of 50 and 1000 are kept, but 39390 (about 1000.5) and 1000 (25.4) are not, and one bad axis
    // resets both to 96.
    const struct {
        int32_t x;
        int32_t y;
        DPI dpi;
    } cases[] = {
        {3780, 3780, {96, 96}},   {11811, 11811, {300, 300}}, {0, 0, {96, 96}},
        {3780, 11811, {96, 300}}, {1969, 39370, {50, 1000}},  {39390, 11811, {96, 96}},
        {11811, 1000, {96, 96}},  {-11811, 11811, {96, 96}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadDPI("pic.bmp", bmpBytes(c.x, c.y)), c.dpi) << c.x << " " << c.y;
}

TEST_F(PictureRoutines, BitmapPixelsAreDecoded) {
    QImage image;
    int dpiX = 0;
    int dpiY = 0;
    LoadPictureAsBitmap(write("colours.BMP", bmpBytes(3780, 3780, 3)), image, dpiX, dpiY);
    ASSERT_EQ(image.size(), QSize(3, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
}

TEST(PictureDPI, BitmapFieldsAreReadOnlyBehindAFullHeader) {
    int dpiX = -1;
    int dpiY = -1;
    // The densities fill bytes 38 to 45, yet 46 bytes still count as too short. From 47 on the
    // fields are read and returned without a range check, hence 0 here and 25 below.
    GetBitmapDPI(QByteArray(46, '\0'), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({96, 96}));
    GetBitmapDPI(QByteArray(47, '\0'), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({0, 0}));
    GetBitmapDPI(bmpBytes(1000, 11811), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({25, 300}));
}

TEST_F(PictureRoutines, JpegResolutionComesFromTheJfifDensity) {
    // Unit 2 is per centimetre: 118 x 2.54 is 299.72, so 300, and 20 gives 51, just within the
    // accepted range. Unit 0 states no resolution, and 40 dpi on one axis resets both.
    const struct {
        uint8_t unit;
        uint16_t x;
        uint16_t y;
        DPI dpi;
    } cases[] = {
        {2, 118, 118, {300, 300}}, {1, 72, 600, {72, 600}},   {0, 300, 300, {96, 96}},
        {1, 40, 300, {96, 96}},    {3, 200, 200, {200, 200}}, {2, 20, 20, {51, 51}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadDPI("pic.jpg", jpegBytes(c.unit, c.x, c.y)), c.dpi) << int(c.unit) << " " << c.x;
    EXPECT_EQ(loadDPI("pic.JPEG", jpegBytes(1, 150, 150)), DPI({150, 150}));
}

TEST(PictureDPI, JpegWithoutJfifHeaderHasNoResolution) {
    QByteArray exif = jpegBytes(1, 300, 300);
    exif.replace(6, 4, "Exif");
    int dpiX = -1;
    int dpiY = -1;
    GetJPEGDPI(exif, dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({96, 96}));
    // The densities at bytes 14 to 17 survive the cut, but a header of 22 bytes is still treated
    // as incomplete.
    GetJPEGDPI(jpegBytes(1, 300, 300).left(22), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({96, 96}));
    EXPECT_EQ(SwapWord(0x1234), 0x3412);
}

TEST_F(PictureRoutines, PngResolutionComesFromThePhysChunk) {
    const struct {
        std::optional<Phys> phys;
        DPI dpi;
    } cases[] = {
        {std::nullopt, {96, 96}},         {Phys{11811, 11811, 1}, {300, 300}},
        {Phys{3780, 5906, 1}, {96, 150}}, {Phys{11811, 11811, 0}, {96, 96}},
        {Phys{0, 0, 1}, {96, 96}},        {Phys{0xFFFFFFFFu, 11811, 1}, {96, 96}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadDPI("pic.png", pngBytes(c.phys)), c.dpi) << (c.phys ? c.phys->x : 0);
}

TEST(PictureDPI, PngChunksAreWalkedWithinTheData) {
    int dpiX = -1;
    int dpiY = -1;
    GetPNGDPI(pngBytes(Phys{0, 0, 1}), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({0, 0}));
    QByteArray truncated = pngBytes(Phys{11811, 11811, 1});
    // The 12 bytes kept of the chunk are length, type and the X density; with Y missing, neither
    // value is used.
    truncated.truncate(8 + 25 + 12); // signature, IHDR chunk, part of the pHYs chunk
    GetPNGDPI(truncated, dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({96, 96}));
    GetPNGDPI(bmpBytes(11811, 11811), dpiX, dpiY);
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({96, 96}));
}

TEST_F(PictureRoutines, QuotedFileNameLoads) {
    const QString path = write("quoted.png", pngBytes(Phys{11811, 11811, 1}));
    QImage image;
    int dpiX = 0;
    int dpiY = 0;
    LoadPictureAsBitmap('"' + path + '"', image, dpiX, dpiY);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(DPI({dpiX, dpiY}), DPI({300, 300}));

    QImage plain;
    LoadPictureFile(path, plain);
    EXPECT_EQ(plain.size(), QSize(3, 2));
}

TEST_F(PictureRoutines, UnknownExtensionFailsWithDefaultResolution) {
    const QByteArray png = pngBytes(Phys{11811, 11811, 1});
    EXPECT_EQ(expectFailure(write("pic.gif", png), "Unbekannte Bilddateierweiterung"), DPI({96, 96}));
    EXPECT_EQ(expectFailure(write("noextension", png), "Unbekannte Bilddateierweiterung"), DPI({96, 96}));
    // The dot belongs to the directory, so it is no extension. The file does not exist either,
    // which shows that the extension is checked before opening.
    EXPECT_EQ(expectFailure(dir.filePath("dotted.dir/picture"), "Unbekannte Bilddateierweiterung"),
              DPI({96, 96}));
}

TEST_F(PictureRoutines, MissingOrDamagedFilesFailAndKeepThePicture) {
    // Here the resolutions stay at 1 and 2, unlike after an unknown extension.
    EXPECT_EQ(expectFailure(dir.filePath("missing.png"), "kann nicht geöffnet werden"), DPI({1, 2}));
    expectFailure(write("damaged.png", "not a picture at all"), "kein gültiges Bild");
    // 40 bytes hold the signature, the whole IHDR chunk and 7 bytes of the next, so the size is
    // readable but no pixels are.
    expectFailure(write("cut.png", pngBytes(std::nullopt).left(40)), "kein gültiges Bild");
    // The extension decides the format: PNG bytes are no bitmap.
    expectFailure(write("png.bmp", pngBytes(std::nullopt)), "kein gültiges Bild");
}

TEST_F(PictureRoutines, HugePicturesAreRefusedBeforeDecoding) {
    const QByteArray huge = pngBytes(std::nullopt, 40000, 40000);
    expectFailure(write("huge.png", huge), "zu groß");
    EXPECT_THROW(DecodePictureBytes(huge, "png"), EPictureError);
    QByteArray hugeBitmap = bmpBytes(3780, 3780);
    // Width and height stand at offsets 18 and 22; 40000 is 0x9C40, lowest byte first.
    hugeBitmap.replace(18, 8, QByteArray("\x40\x9C\x00\x00\x40\x9C\x00\x00", 8)); // 40000 x 40000
    EXPECT_THROW(DecodePictureBytes(hugeBitmap), EPictureError);
}

TEST(PictureDecode, BytesDecodeByFormatOrContent) {
    // Without a format the content decides; with one, the bytes must match it, so PNG data named
    // "bmp" throws.
    EXPECT_EQ(DecodePictureBytes(bmpBytes(3780, 3780, 3)).size(), QSize(3, 1));
    EXPECT_EQ(DecodePictureBytes(pngBytes(std::nullopt), "png").size(), QSize(3, 2));
    EXPECT_EQ(DecodePictureBytes(jpegBytes(1, 72, 72), "jpeg").size(), QSize(4, 4));
    EXPECT_THROW(DecodePictureBytes(pngBytes(std::nullopt), "bmp"), EPictureError);
    EXPECT_THROW(DecodePictureBytes(QByteArray("garbage")), EPictureError);
}
