#pragma once

// TLGraphicControl: the double-buffered control that the draft and the rulers share. It keeps the screen
// resolution, the zoom, the scroll offset (in pixels and, kept in step, in model units), the display unit
// and the background colour. Every paint draws into an off-screen image of the client size, first the
// normal pass and then the selection pass on the same surface (so raster pen modes work), and then copies
// the image to the screen. Painting is in logical pixels at the logical resolution given at construction;
// Qt scales the finished image for high-resolution screens.
//
// The control implements ILBase so that the drawing-text writer can write it: its class name, its object
// name as the object's name, its own properties and nested objects.

#include "cad/core/Base.h"
#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"
#include "cad/routines/Units.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

class TLGraphicControl : public QWidget, public ILBase {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(Cad::TScale Scale READ GetScale WRITE SetScale)
public:
    using TStatusTextEvent = std::function<void(TLGraphicControl* sender, const QString& text)>;

    // Zoom 1.0, no scroll, Color clWhite, scCM (the first unit); the resolution is fixed for the control's
    // life.
    TLGraphicControl(QWidget* owner, int dpiX, int dpiY);
    ~TLGraphicControl() override;

    int GetDPIX() const { return m_dpiX; }
    int GetDPIY() const { return m_dpiY; }
    double GetZoom() const { return m_zoom; }
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    // The scroll offset in model units.
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }
    Cad::TScale GetScale() const { return m_scale; }
    // Display units per inch: 2.54 for scCM, 25.4 for scMM.
    long double UnitsPerInch() const;
    TColor GetColor() const { return m_color; }
    void SetColor(TColor color);

    // A zoom of zero or less (or no finite number) is ignored: the conversions divide by it.
    virtual void SetZoom(double zoom);
    virtual void SetScrollX(int pixels);
    virtual void SetScrollY(int pixels);
    virtual void SetScale(Cad::TScale scale);

    // Model length to pixels and back at the zoom and resolution (no scroll).
    int LengthToPixelsXAt(int length) const;
    int LengthToPixelsYAt(int length) const;
    int PixelsToLengthXAt(int pixels) const;
    int PixelsToLengthYAt(int pixels) const;
    // Model positions as client pixels along X and Y: zoom, resolution and scroll offset applied.
    const TLPixelAxis& ScreenAxisX() const { return m_screenAxisX; }
    const TLPixelAxis& ScreenAxisY() const { return m_screenAxisY; }
    // A client pixel as display units (scroll included), and back.
    long double PixelXToDisplay(int pixel) const;
    long double PixelYToDisplay(int pixel) const;
    int DisplayToPixelX(long double value) const;
    int DisplayToPixelY(long double value) const;
    // A pixel count as display units in X / Y.
    long double PixelsToDisplayX(int pixels) const;
    long double PixelsToDisplayY(int pixels) const;
    // A model length as display units and back. Both divide or multiply by the whole number of model units
    // in a display unit, so a length that is an exact decimal of display units stays exact (3.75 mm is
    // 3.75, not 3.7499...), and snapping rounds a half-way point to the even step.
    long double ModelLengthToDisplay(int length) const;
    int DisplayToModelLength(long double value) const;
    // Model units per display unit: 10,000,000 for scCM, 1,000,000 for scMM.
    long double ModelUnitsPerDisplayUnit() const;

    // --- ILBase ---
    QString GetClassName() const override;
    // The control's object name.
    QString GetName() const override;
    QObject* GetObject() override { return this; }
    // "Color", "Scale".
    void WriteProperties(TLCadWriter& writer) override;
    // Nothing.
    void ForEachChild(const TLChildProc& proc) override;

    TStatusTextEvent OnStatusText;

    // The recent cost of a paint in milliseconds (a running average over the last few paints; 0 before the
    // first): what a caller that repaints on its own schedule weighs its rate against.
    double RecentPaintMilliseconds() const { return m_paintMilliseconds; }

protected:
    // Draws the normal pass, then the selection pass into a fresh image of the client size and copies it.
    void paintEvent(QPaintEvent* event) override;
    // The whole paint into canvas (normal pass, then selection pass); the clip rectangle limits the work.
    virtual void Paint(QPainter& canvas);
    // Fills the client area with Color; nothing when printing.
    virtual void PaintBackground(QPainter& canvas, bool printing);
    // The base draws the background in the normal pass.
    virtual void DrawContent(QPainter& canvas, bool selectionPass, bool printing);
    // Fires OnStatusText.
    void DoStatusText(const QString& text);

private:
    void updatePixelAxes();
    void notePaintCost(double milliseconds);

    int m_dpiX;
    int m_dpiY;
    double m_zoom = 1.0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_originX = 0;
    int m_originY = 0;
    Cad::TScale m_scale = Cad::scCM;
    TColor m_color = clWhite;
    // The conversions of the current zoom and scroll offset, worked out once for painting.
    TLPixelAxis m_lengthAxisX;
    TLPixelAxis m_lengthAxisY;
    TLPixelAxis m_screenAxisX;
    TLPixelAxis m_screenAxisY;
    // The off-screen image that paints are drawn into.
    QImage m_buffer;
    double m_paintMilliseconds = 0;
};

// The part of the control's client rectangle that a paint must cover: the canvas's clip rectangle, or the
// whole canvas without one.
QRect PaintClipRect(const QPainter& canvas);
