#pragma once

// TLBitMap: a picture in the box of node 0 and node 1, stretched (optionally keeping its aspect ratio) or at
// its natural size (pixels / DPI). The picture is written into the drawing text as BMP bytes. A picture
// read from a text keeps the bytes it was read with until it changes, so a read drawing writes back the
// same "BitmapData".

#include "cad/drawingtext/CadReader.h"
#include "cad/shapes/RectangularShape.h"

#include <QByteArray>
#include <QImage>

class TLBitMap : public TLRectangularDrawingShape, public ILCheckedPropertyWriter {
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ GetStretch WRITE SetStretch)
    Q_PROPERTY(bool Proportional READ GetProportional WRITE SetProportional)
    Q_PROPERTY(int DPIX READ GetDPIX WRITE SetDPIX)
    Q_PROPERTY(int DPIY READ GetDPIY WRITE SetDPIY)
    Q_PROPERTY(Cad::TAlphaFormat Alphaformat READ GetAlphaformat WRITE SetAlphaformat)
    Q_PROPERTY(TColor TransparentColor READ GetTransparentColor WRITE SetTransparentColor)
    Q_PROPERTY(Cad::TTransparentMode TransparentMode READ GetTransparentMode WRITE SetTransparentMode)
    Q_PROPERTY(QByteArray BitmapData READ GetBitmapData WRITE SetBitmapData)
public:
    // The common constructor: Stretch and Proportional, an empty picture, DPIX and DPIY 0.
    using TLRectangularDrawingShape::TLRectangularDrawingShape;

    // CreateAt: the box nodes, then the picture file (when fileName is not empty) with its resolution.
    // A file that cannot be loaded raises EPictureError and leaves no shape behind.
    static TLBitMap* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2,
                              const QString& fileName);

    // Loads the picture and its resolution from a BMP, JPEG or PNG file; nothing for an empty name.
    // Raises EPictureError; the picture stays as it was then.
    void LoadFromFile(const QString& fileName);

    const QImage& GetPicture() const { return m_picture; }
    // Replaces the picture (the kept bytes go).
    void SetPicture(const QImage& picture);
    // Always empty: the picture lives in the drawing text.
    QString GetFileName() const { return {}; }

    bool GetStretch() const { return m_stretch; }
    void SetStretch(bool value);
    bool GetProportional() const { return m_proportional; }
    void SetProportional(bool value);
    int GetDPIX() const { return m_dpiX; }
    void SetDPIX(int value) { m_dpiX = value; }
    int GetDPIY() const { return m_dpiY; }
    void SetDPIY(int value) { m_dpiY = value; }
    Cad::TAlphaFormat GetAlphaformat() const { return m_alphaFormat; }
    void SetAlphaformat(Cad::TAlphaFormat value);
    // In tmAuto the colour of the bottom-left pixel (with the $02000000 flag of a palette-relative colour),
    // clDefault for an empty picture; in tmFixed the colour that was set.
    TColor GetTransparentColor() const;
    // clDefault switches to tmAuto, any other colour to tmFixed.
    void SetTransparentColor(TColor value);
    Cad::TTransparentMode GetTransparentMode() const { return m_transparentMode; }
    // tmAuto forgets the fixed colour.
    void SetTransparentMode(Cad::TTransparentMode value);
    // The picture as BMP bytes: the bytes it was read with while it is unchanged.
    QByteArray GetBitmapData() const;
    // Loads the picture from BMP bytes (empty bytes: an empty picture) and keeps them.
    void SetBitmapData(const QByteArray& bytes);

    // Reads "BitmapData" so that a damaged picture fails the read with its message.
    bool WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) override;

    // "Bild".
    QString GetDescription() const override;
    // Selection pass: the pixel box when selected. First pass: the picture (see the class comment).
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // Inherited, then the picture is mirrored left-right / top-bottom.
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    // Inherited, then the picture turns a quarter the same way and DPIX and DPIY swap.
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    // Inherited, then the picture is mirrored on each axis that the scaling mirrors.
    void ScaleNodes(TPoint origin, TPoint from, TPoint to) override;
    // Inherited, then "FileName" (always empty), "AlphaFormat", "DPIX", "DPIY", "Proportional",
    // "TransparentColor", "TransparentMode", "Stretch", "BitmapData".
    void WriteCustomProperties(TLCadWriter& writer) override;

    // The picture mirrored (horizontal: left-right).
    void MirrorPicture(bool horizontal, bool vertical);
    // The picture turned a quarter: halfTurns -0.5 counter-clockwise, +0.5 clockwise on the screen.
    void RotatePicture(double halfTurns);

    // The pixel rectangle the picture is drawn into and the part of the picture drawn there, for box
    // (normalised pixel box, right and bottom included); false when nothing is drawn.
    bool PictureRects(const TRect& box, QRect& target, QRect& source) const;

private:
    void pictureChanged();

    QImage m_picture;
    QByteArray m_pictureBytes; // as read, until the picture changes
    bool m_stretch = true;
    bool m_proportional = true;
    int m_dpiX = 0;
    int m_dpiY = 0;
    Cad::TAlphaFormat m_alphaFormat = Cad::afIgnored;
    TColor m_transparentColor = clDefault;
    Cad::TTransparentMode m_transparentMode = Cad::tmAuto;
};
