/*
 * Compares images from CreatePaintBuffer with plain QImage objects of the same size and format.
 * One parameterised test runs for sizes from empty to large and for three pixel formats. It checks
 * the layout first, then paints, reads pixels back and changes a copy.
 */
#include "cad/widgets/PaintBuffer.h"

#include "tests/support/NamedCases.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using NamedCases::PrintTo;

struct BufferCase {
    std::string name;
    QSize size;
    QImage::Format format;
};

class PaintBufferTest : public testing::TestWithParam<BufferCase> {};

// Small or large, the buffer behaves as the image Qt would make: its size, format and rows, painted pixels
// that read back, and a copy that changes on its own.
TEST_P(PaintBufferTest, BehavesAsQtsOwnImage) {
    const BufferCase& bufferCase = GetParam();
    QImage buffer = CreatePaintBuffer(bufferCase.size, bufferCase.format);
    const QImage reference(bufferCase.size, bufferCase.format);
    ASSERT_EQ(buffer.isNull(), reference.isNull());
    // The 0 x 0 case ends here, as a null image has no pixels to paint or read.
    if (buffer.isNull())
        return;
    EXPECT_EQ(buffer.size(), reference.size());
    EXPECT_EQ(buffer.format(), reference.format());
    // Rows are padded to 4 bytes: 2049 pixels of 2 bytes take 4098, rounded up to 4100.
    EXPECT_EQ(buffer.bytesPerLine(), reference.bytesPerLine());

    buffer.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read and the image is copied.
        QPainter painter(&buffer);
        // For 200 x 100 this covers 100 x 50, so (0, 0) turns red and (199, 99) stays white.
        painter.fillRect(QRect(QPoint(), bufferCase.size / 2), Qt::red);
    }
    const QPoint last(bufferCase.size.width() - 1, bufferCase.size.height() - 1);
    EXPECT_EQ(buffer.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(buffer.pixelColor(last), QColor(Qt::white));

    // QImage copies share their pixels until one is written, so setPixelColor must detach the
    // copy.
    QImage copy = buffer;
    copy.setPixelColor(last, Qt::blue);
    EXPECT_EQ(buffer.pixelColor(last), QColor(Qt::white));
    EXPECT_EQ(copy.pixelColor(last), QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PaintBufferTest,
    testing::Values(BufferCase{"Empty", QSize(0, 0), QImage::Format_RGB32},
                    BufferCase{"Small", QSize(200, 100), QImage::Format_RGB32},
                    BufferCase{"MaximisedDrawing", QSize(1600, 850), QImage::Format_RGB32},
                    BufferCase{"OddWidthLarge", QSize(1501, 999), QImage::Format_ARGB32_Premultiplied},
                    BufferCase{"LargeOfSmallPixels", QSize(2049, 1100), QImage::Format_RGB16}),
    NamedCases::CaseName());

} // namespace
