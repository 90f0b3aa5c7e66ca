#include "cad/widgets/GraphicControl.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Units.h"
#include "cad/widgets/PaintBuffer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

TLGraphicControl::TLGraphicControl(QWidget* owner, int dpiX, int dpiY)
    : QWidget(owner), m_dpiX(dpiX), m_dpiY(dpiY) {
    updatePixelAxes();
    // The paint covers the whole client area; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TLGraphicControl::~TLGraphicControl() = default;

long double TLGraphicControl::UnitsPerInch() const {
    return m_scale == Cad::scCM ? kCentimetresPerInch : kMillimetresPerInch;
}

void TLGraphicControl::SetColor(TColor color) {
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TLGraphicControl::SetZoom(double zoom) {
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return;
    m_zoom = zoom;
    // The origin stays the model position of the scroll offset at the new zoom.
    m_originX = PixelsToLengthXAt(m_scrollX);
    m_originY = PixelsToLengthYAt(m_scrollY);
    updatePixelAxes();
}

void TLGraphicControl::SetScrollX(int pixels) {
    m_scrollX = pixels;
    m_originX = PixelsToLengthXAt(pixels);
    updatePixelAxes();
}

void TLGraphicControl::SetScrollY(int pixels) {
    m_scrollY = pixels;
    m_originY = PixelsToLengthYAt(pixels);
    updatePixelAxes();
}

void TLGraphicControl::updatePixelAxes() {
    m_lengthAxisX = TLPixelAxis(m_dpiX, m_zoom, 0);
    m_lengthAxisY = TLPixelAxis(m_dpiY, m_zoom, 0);
    m_screenAxisX = TLPixelAxis(m_dpiX, m_zoom, m_originX);
    m_screenAxisY = TLPixelAxis(m_dpiY, m_zoom, m_originY);
}

void TLGraphicControl::SetScale(Cad::TScale scale) {
    m_scale = scale;
    update();
}

// --- Conversions ---

int TLGraphicControl::LengthToPixelsXAt(int length) const {
    return m_lengthAxisX.ToPixels(length);
}

int TLGraphicControl::LengthToPixelsYAt(int length) const {
    return m_lengthAxisY.ToPixels(length);
}

int TLGraphicControl::PixelsToLengthXAt(int pixels) const {
    return static_cast<int>(PixelsToModel(pixels, m_dpiX, m_zoom));
}

int TLGraphicControl::PixelsToLengthYAt(int pixels) const {
    return static_cast<int>(PixelsToModel(pixels, m_dpiY, m_zoom));
}

long double TLGraphicControl::PixelXToDisplay(int pixel) const {
    return (static_cast<long double>(pixel) + m_scrollX) / m_zoom / m_dpiX * UnitsPerInch();
}

long double TLGraphicControl::PixelYToDisplay(int pixel) const {
    return (static_cast<long double>(pixel) + m_scrollY) / m_zoom / m_dpiY * UnitsPerInch();
}

int TLGraphicControl::DisplayToPixelX(long double value) const {
    return static_cast<int>(roundHalfEven(value / UnitsPerInch() * m_dpiX * m_zoom) - m_scrollX);
}

int TLGraphicControl::DisplayToPixelY(long double value) const {
    return static_cast<int>(roundHalfEven(value / UnitsPerInch() * m_dpiY * m_zoom) - m_scrollY);
}

long double TLGraphicControl::PixelsToDisplayX(int pixels) const {
    return pixels / static_cast<long double>(m_zoom) / m_dpiX * UnitsPerInch();
}

long double TLGraphicControl::PixelsToDisplayY(int pixels) const {
    return pixels / static_cast<long double>(m_zoom) / m_dpiY * UnitsPerInch();
}

long double TLGraphicControl::ModelUnitsPerDisplayUnit() const {
    return m_scale == Cad::scCM ? kNanometresPerCentimetre : kNanometresPerMillimetre;
}

long double TLGraphicControl::ModelLengthToDisplay(int length) const {
    return length / ModelUnitsPerDisplayUnit();
}

int TLGraphicControl::DisplayToModelLength(long double value) const {
    return static_cast<int>(roundHalfEven(value * ModelUnitsPerDisplayUnit()));
}

// --- ILBase ---

QString TLGraphicControl::GetClassName() const {
    return QString::fromLatin1(metaObject()->className());
}

QString TLGraphicControl::GetName() const {
    return objectName();
}

void TLGraphicControl::WriteProperties(TLCadWriter& writer) {
    writer.WritePropName(QStringLiteral("Color"));
    writer.WriteColor(m_color);
    writer.WritePropName(QStringLiteral("Scale"));
    writer.WriteIdent(ScaleToStr(m_scale));
}

void TLGraphicControl::ForEachChild(const TLChildProc&) {}

// --- Painting ---

void TLGraphicControl::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    QElapsedTimer took;
    took.start();
    // A raster image of the client size in logical pixels: both passes and the raster pen modes work on
    // the same surface. It is kept between paints, so a paint of a small part touches only that part.
    if (m_buffer.size() != size()) {
        m_buffer = CreatePaintBuffer(size(), QImage::Format_RGB32);
        // Fonts given in points measure at the control's resolution.
        m_buffer.setDotsPerMeterX(DotsPerMetre(m_dpiX));
        m_buffer.setDotsPerMeterY(DotsPerMetre(m_dpiY));
    }
    // Each rectangle of the region is painted on its own, so the shapes between two far-apart changes are
    // passed over.
    for (const QRect& part : event->region()) {
        QPainter canvas(&m_buffer);
        canvas.fillRect(part, Qt::white);
        canvas.setClipRect(part);
        Paint(canvas);
    }
    QPainter screen(this);
    for (const QRect& part : event->region())
        screen.drawImage(part, m_buffer, part);
    notePaintCost(static_cast<double>(took.nsecsElapsed()) * 1e-6);
}

void TLGraphicControl::notePaintCost(double milliseconds) {
    // A quarter of each new paint: one slow paint (a font loaded, a window mapped) moves it little, a
    // drawing that grew moves it within a few paints.
    constexpr double newShare = 0.25;
    m_paintMilliseconds = m_paintMilliseconds <= 0
                              ? milliseconds
                              : (1 - newShare) * m_paintMilliseconds + newShare * milliseconds;
}

void TLGraphicControl::Paint(QPainter& canvas) {
    canvas.save();
    DrawContent(canvas, false, false);
    canvas.restore();
    canvas.save();
    DrawContent(canvas, true, false);
    canvas.restore();
}

void TLGraphicControl::PaintBackground(QPainter& canvas, bool printing) {
    if (printing)
        return;
    canvas.fillRect(rect(), ColorToQColor(m_color, ColorUse::Background));
}

void TLGraphicControl::DrawContent(QPainter& canvas, bool selectionPass, bool printing) {
    if (!selectionPass)
        PaintBackground(canvas, printing);
}

void TLGraphicControl::DoStatusText(const QString& text) {
    if (OnStatusText)
        OnStatusText(this, text);
}

QRect PaintClipRect(const QPainter& canvas) {
    if (canvas.hasClipping())
        return canvas.clipBoundingRect().toAlignedRect();
    return canvas.window();
}
