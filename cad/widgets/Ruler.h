#pragma once

// The scales along the top and the left of the editor: TLRuler with its two kinds TLHorizontalRuler and
// TLVerticalRuler, and TLRulerCorner between them. They draw ticks and numbers in the display unit (cm or
// mm) at the editor's zoom and scroll offset, and a marker that follows the mouse over the draft.
//
// The mouse marker is state drawn by the paint: ShowMouseMarker sets or clears it and asks for a repaint;
// any other repaint (scrolling, zooming, resizing, exposure) clears it first, so a repaint removes the
// marker as it did when the marker was drawn on the screen directly.

#include "cad/routines/TextRoutines.h"
#include "cad/widgets/GraphicControl.h"

#include <QPoint>
#include <QString>

class TLRuler : public TLGraphicControl {
    Q_OBJECT
public:
    // The font size of the labels and of the corner's unit, in points.
    static constexpr int LabelFontSize = 7;
    // The text whose width sets the smallest distance between two labels.
    static constexpr const char* WidestLabel = "1189";

    TLRuler(QWidget* owner, int dpiX, int dpiY);

    // The pixels between the ruler's start and the paper's zero.
    int GetOffset() const { return m_offset; }
    void SetOffset(int pixels);

    // Along the ruler / across it.
    virtual int GetLength() const = 0;
    virtual int GetThickness() const = 0;
    // A pixel along the ruler as display units (scroll included), and back.
    virtual long double PixelToDisplay(int pixel) const = 0;
    virtual int DisplayToPixel(long double value) const = 0;
    // A pixel count along the ruler as display units.
    virtual long double PixelsToDisplay(long double pixels) const = 0;
    // A line from the tick start to the short or long tick's end at pos.
    virtual void DrawTick(QPainter& canvas, int pos, bool shortTick) = 0;
    // Moves to the edge next to the paper at pos.
    virtual void MoveToTickStart(QPainter& canvas, int pos) = 0;
    // The label centred on pos.
    virtual void DrawLabel(QPainter& canvas, int pos, const QString& text) = 0;
    // Removes a shown marker; unless hide, shows a long tick at pos + offset as the new marker.
    virtual void ShowMouseMarker(QObject* sender, int pos, bool hide);

    // Any change of the view repaints the ruler without its marker.
    void SetZoom(double zoom) override;
    void SetScrollX(int pixels) override;
    void SetScrollY(int pixels) override;
    void SetScale(Cad::TScale scale) override;

    // Whether a mouse marker is shown, and at which pixel along the ruler (offset included).
    bool IsMarkerShown() const { return m_markerShown; }
    int GetMarkerPos() const { return m_markerPos; }

    // The label font and the one routine that measures a label in pixels (drawing uses both).
    TRotatedFont LabelFont() const;
    int LabelWidth(const QString& text) const;
    // The distance between two labels in display units: the first of 0.1, 0.2, 0.5, 1, ... 100 larger
    // than one and a half widths of WidestLabel; 100 when none is.
    long double MajorStep() const;
    // A label's text: v in the general number format of the user's locale.
    static QString LabelText(long double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Background, then ticks and labels in the normal pass; the marker in the selection pass.
    void DrawContent(QPainter& canvas, bool selectionPass, bool printing) override;
    // The start of the next line (DrawTick draws from it).
    QPoint m_penPos;

private:
    void drawScale(QPainter& canvas);
    void drawMarker(QPainter& canvas);
    void clearMarker();

    int m_offset = 0;
    bool m_markerShown = false;
    int m_markerPos = 0;
    // The next paint is the marker's own and keeps it.
    bool m_markerRepaint = false;
};

class TLHorizontalRuler : public TLRuler {
    Q_OBJECT
public:
    using TLRuler::TLRuler;

    int GetLength() const override { return width(); }
    int GetThickness() const override { return height(); }
    long double PixelToDisplay(int pixel) const override { return PixelXToDisplay(pixel); }
    int DisplayToPixel(long double value) const override { return DisplayToPixelX(value); }
    long double PixelsToDisplay(long double pixels) const override {
        return pixels / GetZoom() / GetDPIX() * UnitsPerInch();
    }
    void DrawTick(QPainter& canvas, int pos, bool shortTick) override;
    void MoveToTickStart(QPainter& canvas, int pos) override;
    void DrawLabel(QPainter& canvas, int pos, const QString& text) override;
};

class TLVerticalRuler : public TLRuler {
    Q_OBJECT
public:
    using TLRuler::TLRuler;

    int GetLength() const override { return height(); }
    int GetThickness() const override { return width(); }
    long double PixelToDisplay(int pixel) const override { return PixelYToDisplay(pixel); }
    int DisplayToPixel(long double value) const override { return DisplayToPixelY(value); }
    long double PixelsToDisplay(long double pixels) const override {
        return pixels / GetZoom() / GetDPIY() * UnitsPerInch();
    }
    void DrawTick(QPainter& canvas, int pos, bool shortTick) override;
    void MoveToTickStart(QPainter& canvas, int pos) override;
    void DrawLabel(QPainter& canvas, int pos, const QString& text) override;
};

// The piece between the two rulers: the display unit ("cm" or "mm") centred.
class TLRulerCorner : public TLGraphicControl {
    Q_OBJECT
public:
    using TLGraphicControl::TLGraphicControl;

protected:
    void DrawContent(QPainter& canvas, bool selectionPass, bool printing) override;
};
