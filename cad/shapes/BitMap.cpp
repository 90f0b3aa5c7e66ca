/*
 * Shows a picture in a two-node box and carries its pixels into the drawing text. The image and
 * the BMP bytes it was read from are held side by side; replacing the image through SetPicture
 * drops the bytes, and GetBitmapData then encodes afresh. For painting, PictureRects pairs a
 * target rectangle in the box with a source rectangle in picture pixels, and DrawShape clips the
 * source to the picture. Mirroring and turning change the pixels themselves, after the inherited
 * call has dealt with the nodes.
 */
#include "cad/shapes/BitMap.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Geometry.h"
#include "cad/routines/PictureRoutines.h"
#include "cad/routines/Units.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

// The picture pixels by which the source rectangle grows on each side so that a box of boxLength model
// units shows the picture at its own resolution (negative: the box is smaller than the picture).
int naturalSizeMargin(int boxLength, int pictureLength, int dpi) {
    // A picture of 96 pixels at 96 dpi is 25,400,000 nm long. In a box of 50,800,000 the rest
    // halves to 12,700,000, a margin of 48 pixels; in one of 12,700,000 the margin is -24. dpi
    // must not be 0.
    const int64_t pictureModelLength = PixelsToModel(pictureLength, dpi);
    return static_cast<int>(ModelToPixels((boxLength - pictureModelLength) / 2.0L, dpi));
}

// Whether a scaling about origin from from to to mirrors the axis.
bool scalingMirrors(int64_t origin, int64_t from, int64_t to) {
    return (from - origin) * (to - origin) < 0;
}

} // namespace

TLBitMap* TLBitMap::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2,
                             const QString& fileName) {
    return TLBase::CreateWith<TLBitMap>(
        [&](TLBitMap* bitmap) {
            bitmap->m_stretch = true;
            bitmap->m_proportional = true;
            bitmap->AddNodeAt({x1, y1});
            bitmap->AddNodeAt({x2, y2});
            bitmap->LoadFromFile(fileName); // a failure frees the half-made shape
            bitmap->UpdateBounds();
        },
        owner, draft, QString());
}

void TLBitMap::LoadFromFile(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    QImage picture;
    int dpiX = kDefaultPictureDPI;
    int dpiY = kDefaultPictureDPI;
    // Loaded into locals, so that a raised error leaves picture and resolution as they were.
    LoadPictureAsBitmap(fileName, picture, dpiX, dpiY);
    picture.setDotsPerMeterX(DotsPerMetre(dpiX));
    picture.setDotsPerMeterY(DotsPerMetre(dpiY));
    SetPicture(picture);
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void TLBitMap::SetPicture(const QImage& picture) {
    m_picture = picture;
    pictureChanged();
}

void TLBitMap::pictureChanged() {
    // Otherwise GetBitmapData would go on returning the bytes of the former picture.
    m_pictureBytes.clear();
}

// --- Properties ---

void TLBitMap::SetStretch(bool value) {
    if (value == m_stretch)
        return;
    m_stretch = value;
    ReportChange();
}

void TLBitMap::SetProportional(bool value) {
    if (value == m_proportional)
        return;
    m_proportional = value;
    ReportChange();
}

void TLBitMap::SetAlphaformat(Cad::TAlphaFormat value) {
    if (value == m_alphaFormat)
        return;
    m_alphaFormat = value;
    ReportChange();
}

TColor TLBitMap::GetTransparentColor() const {
    if (m_transparentMode == Cad::tmFixed)
        return m_transparentColor;
    if (m_picture.isNull())
        return clDefault;
    const QColor pixel = m_picture.pixelColor(0, m_picture.height() - 1);
    // Red takes the lowest byte: red 255, green 128, blue 0 gives 0x020080FF.
    return TColor(0x02000000u | uint32_t(pixel.red()) | uint32_t(pixel.green()) << 8 |
                  uint32_t(pixel.blue()) << 16);
}

void TLBitMap::SetTransparentColor(TColor value) {
    if (value == m_transparentColor)
        return;
    m_transparentMode = value == clDefault ? Cad::tmAuto : Cad::tmFixed;
    m_transparentColor = value;
    ReportChange();
}

void TLBitMap::SetTransparentMode(Cad::TTransparentMode value) {
    if (value == m_transparentMode)
        return;
    // The colour comes first: GetTransparentColor must still see the old mode to pick up the
    // corner pixel when tmAuto turns fixed.
    m_transparentColor = value == Cad::tmAuto ? clDefault : GetTransparentColor();
    m_transparentMode = value;
    ReportChange();
}

QByteArray TLBitMap::GetBitmapData() const {
    // Kept bytes win over encoding. Newly encoded bytes are not stored, so a changed picture is
    // encoded at each call; a failed write gives empty bytes.
    if (!m_pictureBytes.isEmpty() || m_picture.isNull())
        return m_pictureBytes;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(m_picture))
        return {};
    return bytes;
}

void TLBitMap::SetBitmapData(const QByteArray& bytes) {
    // Decoding comes first: if it raises, the old picture and its bytes still belong together.
    m_picture = bytes.isEmpty() ? QImage() : DecodePictureBytes(bytes, "bmp");
    m_pictureBytes = bytes;
}

bool TLBitMap::WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) {
    if (qstrcmp(property.name(), "BitmapData") != 0)
        return false;
    SetBitmapData(value.toByteArray());
    return true;
}

// --- Shape ---

QString TLBitMap::GetDescription() const {
    return tr("Bild");
}

bool TLBitMap::PictureRects(const TRect& box, QRect& target, QRect& source) const {
    if (m_picture.isNull())
        return false;
    const int pictureWidth = m_picture.width();
    const int pictureHeight = m_picture.height();
    TRect b{box.left, box.top, box.right + 1, box.bottom + 1}; // right and bottom one pixel further out
    source = QRect(0, 0, pictureWidth, pictureHeight);
    // Without a resolution (a text that lacks DPIX or DPIY) the natural size is unknown: stretch.
    const bool stretch = m_stretch || m_dpiX == 0 || m_dpiY == 0;
    if (stretch && m_proportional && b.width() > 0 && b.height() > 0) {
        const double aspect = double(pictureWidth) / pictureHeight;
        // The box is wider in proportion than the picture, so the height rules. A 200 x 100
        // picture in a 300 x 100 box from 0 gets the width 2 x 100 = 200 around centre 150, thus
        // 50 to 250.
        if (double(b.width()) / b.height() >= aspect) {
            const int width = static_cast<int>(roundHalfEven(aspect * b.height()));
            const int center = b.left / 2 + b.right / 2;
            b.left = center - width / 2;
            b.right = center + width / 2;
        } else {
            const int height = static_cast<int>(roundHalfEven(b.width() / aspect));
            const int center = b.top / 2 + b.bottom / 2;
            b.top = center - height / 2;
            b.bottom = center + height / 2;
        }
    }
    // Neither resolution is 0 here, as naturalSizeMargin needs.
    if (!stretch && NodeCount() >= 2) {
        const TPoint p0 = NodePoint(0);
        const TPoint p1 = NodePoint(1);
        // Counted in picture pixels at zoom 1; the zoom comes in only through the target
        // rectangle.
        const int dx = naturalSizeMargin(std::abs(p0.x - p1.x), pictureWidth, m_dpiX);
        const int dy = naturalSizeMargin(std::abs(p0.y - p1.y), pictureHeight, m_dpiY);
        // QRect from two points includes the second, hence the -1: the width is pictureWidth + 2 *
        // dx, and a negative dx crops both sides alike.
        source = QRect(QPoint(-dx, -dy), QPoint(pictureWidth + dx - 1, pictureHeight + dy - 1));
    }
    target = QRect(b.left, b.top, b.width(), b.height());
    return target.width() > 0 && target.height() > 0 && source.width() > 0 && source.height() > 0;
}

void TLBitMap::DrawShape(QPainter& canvas, bool selectionPass) {
    const TRect box = PixelBoxOfNodes();
    if (selectionPass) {
        canvas.drawRect(PaintRect(box));
        return;
    }
    QRect target;
    QRect source;
    if (!PictureRects(box, target, source))
        return;
    // Only the part of the source that lies on the picture is copied; the rest of the box stays as it is.
    const QRectF onPicture = QRectF(source).intersected(QRectF(m_picture.rect()));
    if (onPicture.isEmpty())
        return;
    // Scaled by the whole source, not the clipped part, so that the picture keeps its place. A
    // source from -48 of width 192 in a target 384 wide from 0 scales by 2: 96 picture pixels land
    // at 96, 192 wide.
    const double scaleX = double(target.width()) / source.width();
    const double scaleY = double(target.height()) / source.height();
    const QRectF drawn(target.x() + (onPicture.x() - source.x()) * scaleX,
                       target.y() + (onPicture.y() - source.y()) * scaleY, onPicture.width() * scaleX,
                       onPicture.height() * scaleY);
    // Format_RGB32 has no alpha, so the picture is painted opaque.
    const bool ignoreAlpha = m_alphaFormat == Cad::afIgnored && m_picture.hasAlphaChannel();
    canvas.drawImage(drawn, ignoreAlpha ? m_picture.convertToFormat(QImage::Format_RGB32) : m_picture,
                     onPicture);
}

// --- Transforms ---

void TLBitMap::MirrorPicture(bool horizontal, bool vertical) {
    // Returning early also keeps the read bytes, which SetPicture would drop.
    if (m_picture.isNull() || (!horizontal && !vertical))
        return;
    SetPicture(m_picture.mirrored(horizontal, vertical));
}

void TLBitMap::RotatePicture(double halfTurns) {
    if (m_picture.isNull())
        return;
    // QTransform turns clockwise on the screen for positive angles (Y down); a quarter turn copies the
    // pixels exactly into a picture of the turned size.
    SetPicture(m_picture.transformed(QTransform().rotate(halfTurns * 180.0)));
}

void TLBitMap::MirrorNodesX(int axis) {
    TLRectangularDrawingShape::MirrorNodesX(axis);
    // The mirrored box looks the same as before, so the mirroring has to go into the pixels.
    if (NodesMovable())
        MirrorPicture(true, false);
}

void TLBitMap::MirrorNodesY(int axis) {
    TLRectangularDrawingShape::MirrorNodesY(axis);
    if (NodesMovable())
        MirrorPicture(false, true);
}

void TLBitMap::RotateNodesLeft(int cx, int cy) {
    TLRectangularDrawingShape::RotateNodesLeft(cx, cy);
    if (!NodesMovable())
        return;
    RotatePicture(-0.5);
    // Each resolution belongs to a picture axis and the axes changed places: 300 by 150 dpi
    // becomes 150 by 300.
    std::swap(m_dpiX, m_dpiY);
}

void TLBitMap::RotateNodesRight(int cx, int cy) {
    TLRectangularDrawingShape::RotateNodesRight(cx, cy);
    if (!NodesMovable())
        return;
    RotatePicture(0.5);
    std::swap(m_dpiX, m_dpiY);
}

void TLBitMap::ScaleNodes(TPoint origin, TPoint from, TPoint to) {
    TLRectangularDrawingShape::ScaleNodes(origin, from, to);
    if (!NodesMovable() || from.x == origin.x || from.y == origin.y)
        return;
    // A mere change of size leaves the pixels alone; it lives in the box nodes, so repeated
    // scaling loses no detail.
    MirrorPicture(scalingMirrors(origin.x, from.x, to.x), scalingMirrors(origin.y, from.y, to.y));
}

void TLBitMap::WriteCustomProperties(TLCadWriter& writer) {
    TLRectangularDrawingShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("FileName"));
    writer.WriteString(GetFileName());
    writer.WritePropName(QStringLiteral("AlphaFormat"));
    writer.WriteIdent(AlphaFormatToStr(m_alphaFormat));
    writer.WritePropName(QStringLiteral("DPIX"));
    writer.WriteInteger(m_dpiX);
    writer.WritePropName(QStringLiteral("DPIY"));
    writer.WriteInteger(m_dpiY);
    writer.WritePropName(QStringLiteral("Proportional"));
    writer.WriteBoolean(m_proportional);
    // The colour goes before the mode. Setting a colour turns tmFixed on, and the mode set after
    // it brings tmAuto back; the other way round, the automatic colour would end up fixed.
    writer.WritePropName(QStringLiteral("TransparentColor"));
    writer.WriteColor(GetTransparentColor());
    writer.WritePropName(QStringLiteral("TransparentMode"));
    writer.WriteIdent(TransparentModeToStr(m_transparentMode));
    writer.WritePropName(QStringLiteral("Stretch"));
    writer.WriteBoolean(m_stretch);
    writer.WritePropName(QStringLiteral("BitmapData"));
    writer.WriteBinary(GetBitmapData());
}
