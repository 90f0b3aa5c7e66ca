// The picture shape: loading from files (and failing without leaving a shape), the drawing-text keys and the
// kept BMP bytes, transparency, transforms of the picture, and the three ways of drawing it.

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/PictureRoutines.h"
#include "cad/shapes/BitMap.h"
#include "tests/support/cad/PaintProbe.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// A picture of the size, red with a blue top-left pixel.
QImage redPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(red);
    // The one blue corner makes the orientation traceable: after a mirror or a turn its position
    // tells which corner went where, while a plain red picture would look the same after each of
    // them.
    picture.setPixelColor(0, 0, blue);
    return picture;
}

QByteArray bmpBytes(const QImage& picture) {
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes has to be declared first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(picture);
    return bytes;
}

class BitMapTest : public testing::Test {
protected:
    // A picture shape in the box (10, 10) .. (50, 30) pixels.
    TLBitMap* bitmap(const QImage& picture) {
        // The empty file name creates the shape without loading anything; the picture is put in
        // afterwards. At 100000 units a pixel the box covers pixels 10 .. 50 by 10 .. 30, which is
        // 41 x 21 with both edges counted.
        TLBitMap* shape = TLBitMap::CreateAt(root, &draft, 1000000, 1000000, 5000000, 3000000, QString());
        shape->SetPicture(picture);
        return shape;
    }

    // Members are destroyed in reverse order, so the root and its shapes go before the draft they
    // were created with. Keep draft declared first.
    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// Reads a shape text under a fresh help shape and writes its shapes back.
QString roundTrip(const QString& text) {
    const TLOwned<TLHelpShape> help = CreateOwned<TLHelpShape>();
    help->GetReaderClass()(false)->ReadFromText(help.get(), text);
    TLCadWriter writer;
    // The shapes belong to the help shape, which is destroyed on return, so their text has to be
    // collected here. Differences between input and result therefore come from the reader or the
    // writer.
    for (TLShape* shape : help->GetChildren())
        writer.WriteObject(shape);
    return writer.GetText();
}

} // namespace

TEST_F(BitMapTest, ConstructorsAndDescription) {
    TLBitMap* empty = TLBitMap::CreateAt(root, &draft, 0, 0, 100, 50, QString());
    EXPECT_TRUE(empty->GetStretch());
    EXPECT_TRUE(empty->GetProportional());
    EXPECT_TRUE(empty->GetPicture().isNull());
    EXPECT_EQ(empty->GetDPIX(), 0);
    EXPECT_EQ(empty->GetBoundsRect(), (TRect{0, 0, 100, 50}));
    EXPECT_EQ(empty->GetDescription(), "Bild");
    EXPECT_EQ(empty->GetAlphaformat(), Cad::afIgnored);
    EXPECT_EQ(empty->GetTransparentMode(), Cad::tmAuto);
    // The point is the bottom-right corner itself: the edges of the box count as a hit.
    EXPECT_TRUE(empty->HitTest(100, 50));
}

TEST_F(BitMapTest, LoadsAPictureFileWithItsResolution) {
    QTemporaryDir dir;
    QImage picture = redPicture(30, 20);
    picture.setDotsPerMeterX(11811); // 300 dpi
    picture.setDotsPerMeterY(5906);  // 150 dpi
    const QString path = dir.filePath("Bild.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    TLBitMap* shape = TLBitMap::CreateAt(root, &draft, 0, 0, 100, 50, path);
    EXPECT_EQ(shape->GetPicture().size(), QSize(30, 20));
    // PNG stores whole dots per metre, so the dpi is rounded on the way back: 11811 x 0.0254 =
    // 299.9994 gives 300 and 5906 x 0.0254 = 150.01 gives 150. Different values on the two axes
    // would show a mix-up of X and Y.
    EXPECT_EQ(shape->GetDPIX(), 300);
    EXPECT_EQ(shape->GetDPIY(), 150);
}

TEST_F(BitMapTest, AFileThatFailsToLoadLeavesNoShapeBehind) {
    QTemporaryDir dir;
    QFile damaged(dir.filePath("kaputt.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no picture at all");
    // Closing flushes the text to the disk, so the loader meets a file with content that is no
    // picture, not an empty one.
    damaged.close();
    for (const QString& name : {dir.filePath("fehlt.bmp"), damaged.fileName(), dir.filePath("Bild.gif")}) {
        EXPECT_THROW(TLBitMap::CreateAt(root, &draft, 0, 0, 100, 50, name), EPictureError)
            << name.toStdString();
        // Checked after each name, because a shape left under the root by one failed load would
        // otherwise be counted against the next.
        EXPECT_EQ(root->ChildCount(), 0);
    }
}

TEST_F(BitMapTest, WritesItsKeysInOrderAndTheBytesItWasReadWith) {
    // BMP bytes that a fresh encoding would not reproduce: two bytes of padding at the end.
    const QByteArray read = bmpBytes(redPicture(3, 2)) + QByteArray(2, '\0');
    TLBitMap* shape = TLBitMap::CreateAt(root, &draft, 0, 0, 100, 50, QString());
    shape->SetBitmapData(read);
    EXPECT_EQ(shape->GetPicture().size(), QSize(3, 2));
    EXPECT_EQ(shape->GetBitmapData(), read);
    const QString text = shape->SaveToString();
    QStringList keys;
    // Exactly two spaces of indentation mark the shape's own properties; deeper lines, such as
    // nested content, are passed over. The key is the text before the first " = ", so a value may
    // contain that sequence too.
    for (const QString& line : text.split("\r\n"))
        if (line.startsWith("  ") && !line.startsWith("    ") && line.contains(" = "))
            keys.append(line.trimmed().section(" = ", 0, 0));
    EXPECT_EQ(keys,
              (QStringList{"Locked", "Visible", "BrushColor", "BrushStyle", "PenColor", "PenMode", "PenStyle",
                           "PenWidth", "FileName", "AlphaFormat", "DPIX", "DPIY", "Proportional",
                           "TransparentColor", "TransparentMode", "Stretch", "BitmapData"}));
    EXPECT_TRUE(text.contains("  FileName = ''\r\n"));
    // Equal text also means that the two padding bytes survive reading and writing, since they are
    // part of the BitmapData block.
    EXPECT_EQ(roundTrip(text), text);

    // A changed picture is encoded anew.
    shape->MirrorPicture(true, false);
    EXPECT_NE(shape->GetBitmapData(), read);
    // The picture is 3 pixels wide, so mirroring X takes the blue pixel from column 0 to column 2.
    EXPECT_EQ(DecodePictureBytes(shape->GetBitmapData(), "bmp").pixelColor(2, 0), blue);
}

TEST_F(BitMapTest, ReadingIgnoresTheFileNameAndFindsAlphaFormatWhateverTheCase) {
    TLBitMap* shape = bitmap(redPicture(2, 2));
    shape->SetName("LPicture");
    shape->SetAlphaformat(Cad::afDefined);
    QString text = shape->SaveToString();
    // A reader that took over this name would bring it back in the written text, where the key has
    // to be empty again.
    text.replace("FileName = ''", "FileName = 'C:\\Bilder\\logo.bmp'");
    const QString written = roundTrip(text);
    EXPECT_TRUE(written.contains("  FileName = ''\r\n"));
    EXPECT_TRUE(written.contains("  AlphaFormat = afDefined\r\n"));
}

TEST_F(BitMapTest, DamagedPictureBytesFailTheRead) {
    TLBitMap* shape = bitmap(redPicture(2, 2));
    QString text = shape->SaveToString();
    // The searched text is 16 characters long with its line break, so block is the position right
    // after it, where the picture data begins.
    const qsizetype block = text.indexOf("BitmapData = {\r\n") + 16;
    text.replace(block, 4, "FFFF"); // no BMP signature any more
    EXPECT_THROW(roundTrip(text), EReadError);
}

TEST_F(BitMapTest, TransparentColorFollowsTheModeAndSurvivesTheText) {
    TLBitMap* shape = bitmap(redPicture(4, 4));
    // The low three bytes hold blue, green and red, so 0x0000FF is red. In automatic mode the
    // value also carries 0x02 in its top byte, which a colour set by hand does not have. The blue
    // top-left pixel would give a different value if the wrong corner were read.
    EXPECT_EQ(shape->GetTransparentColor(), TColor(0x020000FF)) << "the bottom-left pixel, red";
    shape->SetTransparentColor(TColor(0x00FF00));
    EXPECT_EQ(shape->GetTransparentMode(), Cad::tmFixed);
    EXPECT_EQ(shape->GetTransparentColor(), TColor(0x00FF00));
    const QString fixedText = shape->SaveToString();
    EXPECT_EQ(roundTrip(fixedText), fixedText);
    // Going back to automatic drops the fixed green: the colour is taken from the picture again.
    shape->SetTransparentMode(Cad::tmAuto);
    EXPECT_EQ(shape->GetTransparentColor(), TColor(0x020000FF));
    const QString autoText = shape->SaveToString();
    EXPECT_EQ(roundTrip(autoText), autoText);
    // Without a picture there is no pixel to take a colour from, so the automatic mode answers
    // clDefault.
    EXPECT_EQ(TLBitMap::CreateAt(root, &draft, 0, 0, 1, 1, QString())->GetTransparentColor(), clDefault);
}

TEST_F(BitMapTest, QuarterTurnsTurnThePictureAndSwapTheResolution) {
    TLBitMap* shape = TLBitMap::CreateAt(root, &draft, 0, 0, 100, 50, QString());
    shape->SetPicture(redPicture(100, 50));
    shape->SetDPIX(300);
    shape->SetDPIY(150);
    shape->RotateRight(0, 0);
    EXPECT_EQ(shape->GetPicture().size(), QSize(50, 100));
    EXPECT_EQ(shape->GetDPIX(), 150);
    EXPECT_EQ(shape->GetDPIY(), 300);
    EXPECT_EQ(shape->GetPicture().pixelColor(49, 0), blue) << "clockwise: top-left goes to top-right";
    shape->RotateLeft(0, 0);
    // The first left turn undoes the right turn and the second goes a quarter beyond the original,
    // so the blue pixel ends in the last row, 99, of a picture 50 wide and 100 high.
    shape->RotateLeft(0, 0);
    EXPECT_EQ(shape->GetPicture().pixelColor(0, 99), blue) << "counter-clockwise: top-left to bottom-left";
}

TEST_F(BitMapTest, MirrorsAndMirroringScalesMirrorThePicture) {
    TLBitMap* shape = bitmap(redPicture(4, 3));
    shape->FlipHorizontal(0);
    EXPECT_EQ(shape->GetPicture().pixelColor(3, 0), blue);
    shape->FlipVertical(0);
    EXPECT_EQ(shape->GetPicture().pixelColor(3, 2), blue);
    // The arguments are a fixed point and the old and new place of a second point. X goes from 10
    // to -10, a factor of -1, and Y from 10 to 20, a factor of 2. Only the negative factor
    // mirrors, so blue moves from column 3 to column 0 and stays in row 2.
    shape->ScaleNodes({0, 0}, {10, 10}, {-10, 20});
    EXPECT_EQ(shape->GetPicture().pixelColor(0, 2), blue) << "mirrors the X axis only";
    shape->Lock();
    shape->FlipHorizontal(0);
    EXPECT_EQ(shape->GetPicture().pixelColor(0, 2), blue);
}

TEST_F(BitMapTest, ProportionalPictureIsCentredWithBandsBeside) {
    TLBitMap* shape = bitmap(redPicture(20, 10)); // 2 : 1 in a box of 41 x 21 pixels
    QImage image = WhiteCanvas(60, 40);
    PaintPass(*shape, image, false);
    // Width round(2 x 21) = 42 about the centre 10 div 2 + 51 div 2 = 30: 9 .. 51, so the whole box.
    EXPECT_EQ(PixelAt(image, 30, 20), red);
    shape->SetBoundsRect({1000000, 1000000, 5000000, 1500000}); // 41 x 6 pixels: bands left and right
    image = WhiteCanvas(60, 40);
    PaintPass(*shape, image, false);
    EXPECT_EQ(PixelAt(image, 30, 12), red);
    EXPECT_EQ(PixelAt(image, 12, 12), QColor(Qt::white)) << "left band";
    EXPECT_EQ(PixelAt(image, 48, 12), QColor(Qt::white)) << "right band";
    // At a height of 6 pixels the 2 : 1 picture is 12 wide, about the centre 30. Blue is counted
    // as well because the marked corner lies in this top row.
    EXPECT_EQ(CountPixels(image, red, QRect(0, 10, 60, 1)) + CountPixels(image, blue, QRect(0, 10, 60, 1)),
              12);
}

TEST_F(BitMapTest, StretchedPictureFillsTheBox) {
    TLBitMap* shape = bitmap(redPicture(20, 10));
    shape->SetProportional(false);
    shape->SetBoundsRect({1000000, 1000000, 5000000, 1500000});
    QImage image = WhiteCanvas(60, 40);
    PaintPass(*shape, image, false);
    // The sum over both colours reaches the full 246 pixels only if the scaling produces no
    // blended colours between red and blue.
    EXPECT_EQ(CountPixels(image, red, QRect(10, 10, 41, 6)) + CountPixels(image, blue, QRect(10, 10, 41, 6)),
              41 * 6);
    EXPECT_EQ(CountInk(image, QRect(0, 16, 60, 24)), 0);
}

TEST_F(BitMapTest, UnstretchedPictureKeepsItsNaturalSizeCentred) {
    TLBitMap* shape = bitmap(redPicture(10, 10));
    shape->SetBoundsRect({1000000, 1000000, 5000000, 5000000}); // 4 mm: 41 pixels
    shape->SetStretch(false);
    shape->SetDPIX(254); // 10 pixels are 1 mm: 10 pixels at this zoom
    shape->SetDPIY(254);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*shape, image, false);
    EXPECT_EQ(PixelAt(image, 30, 30), red);
    EXPECT_EQ(PixelAt(image, 15, 15), QColor(Qt::white));
    const int drawn = CountInk(image, image.rect());
    // 10 x 10 = 100 up to 11 x 11 = 121 leaves room for one more pixel in each direction,
    // depending on how the edges round.
    EXPECT_GE(drawn, 100);
    EXPECT_LE(drawn, 121);
}

TEST_F(BitMapTest, UnstretchedPictureWithoutResolutionIsDrawnStretched) {
    TLBitMap* shape = bitmap(redPicture(10, 10));
    shape->SetBoundsRect({1000000, 1000000, 5000000, 5000000});
    shape->SetStretch(false);
    shape->SetProportional(false);
    // One missing axis is enough: without a horizontal resolution no natural width can be worked
    // out, although DPIY is set. The picture then fills the box of 41 x 41 pixels.
    shape->SetDPIX(0);
    shape->SetDPIY(96);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*shape, image, false);
    EXPECT_EQ(CountInk(image, QRect(10, 10, 41, 41)), 41 * 41);
}

TEST_F(BitMapTest, SelectedPictureIsFramedInTheSelectionPass) {
    TLBitMap* shape = bitmap(redPicture(10, 10));
    QImage image = WhiteCanvas(60, 40);
    PaintPass(*shape, image, true);
    // The selection pass does not draw the picture itself, so an unselected shape leaves the
    // canvas white and the same image can be used again below.
    EXPECT_EQ(CountInk(image, image.rect()), 0);
    shape->Select();
    PaintPass(*shape, image, true);
    // The bottom edge lies at 3000000 / 100000 = row 30. More than 3 of the 15 pixels are asked
    // for, so a broken line passes as well.
    EXPECT_GT(CountPixels(image, QColor(0, 255, 0), QRect(30, 30, 15, 1)), 3) << "bottom edge of the box";
}
