/*
 * Draws the rulers' ticks, labels and mouse marker, and the unit in the corner between them.
 * TLRuler works out the positions along the ruler and leaves the drawing across it to its
 * horizontal and vertical kinds. A tick takes two calls in order: MoveToTickStart sets m_penPos,
 * and DrawTick draws from there. The scale belongs to the normal pass and the marker to the
 * selection pass; m_markerRepaint tells paintEvent whether the marker survives.
 */
#include "cad/widgets/Ruler.h"

#include "cad/core/Types.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <array>
#include <cmath>

namespace {
// The steps between two labels, in display units.
constexpr std::array<long double, 10> LabelSteps = {0.1L, 0.2L,  0.5L,  1.0L,  2.0L,
                                                    5.0L, 10.0L, 20.0L, 50.0L, 100.0L};
// Every fifth tick is a long one with a label.
constexpr int TicksPerLabel = 5;

// A line from `from` to `to` without the end pixel, as the platform's line drawing leaves it out.
void lineToExclusive(QPainter& canvas, QPoint from, QPoint to) {
    // With equal ends the step would be zero and drawLine would still paint one pixel.
    if (from == to)
        return;
    // One pixel along the line's direction: from (10, 19) to (10, 6) it is (0, -1), so the last
    // pixel drawn is (10, 7).
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    canvas.drawLine(from, to - step);
}

// The font of the labels: the face the controls use, LabelFontSize points at the resolution.
QFont labelQFont(int dpiY) {
    InstallFontSubstitutes();
    QFont font(QStringLiteral("Tahoma"));
    // 7 points at 96 dpi are 9.33, so 9 pixels. Qt rejects a pixel size of zero or less, hence the
    // minimum of 1.
    font.setPixelSize(std::max(1, static_cast<int>(roundHalfEven(TLRuler::LabelFontSize * dpiY / 72.0L))));
    font.setKerning(false);
    return font;
}
} // namespace

// --- TLRuler ---

TLRuler::TLRuler(QWidget* owner, int dpiX, int dpiY) : TLGraphicControl(owner, dpiX, dpiY) {}

void TLRuler::SetOffset(int pixels) {
    m_offset = pixels;
    clearMarker();
}

TRotatedFont TLRuler::LabelFont() const {
    return {labelQFont(TLGraphicControl::GetDPIY()), 1.0, 0};
}

int TLRuler::LabelWidth(const QString& text) const {
    return static_cast<int>(roundHalfEven(TextAdvance(LabelFont(), text)));
}

long double TLRuler::MajorStep() const {
    const long double distance = PixelsToDisplay(1.5L * LabelWidth(QString::fromLatin1(WidestLabel)));
    // The steps ascend, so the first larger one is the closest spacing that fits; a distance of
    // exactly 0.5 selects 1.0.
    for (long double step : LabelSteps)
        if (step > distance)
            return step;
    return LabelSteps.back();
}

void TLRuler::SetZoom(double zoom) {
    TLGraphicControl::SetZoom(zoom);
    // Runs even when the base ignores the zoom, so the marker goes either way.
    clearMarker();
}

void TLRuler::SetScrollX(int pixels) {
    TLGraphicControl::SetScrollX(pixels);
    clearMarker();
}

void TLRuler::SetScrollY(int pixels) {
    TLGraphicControl::SetScrollY(pixels);
    clearMarker();
}

void TLRuler::SetScale(Cad::TScale scale) {
    TLGraphicControl::SetScale(scale);
    clearMarker();
}

void TLRuler::clearMarker() {
    m_markerShown = false;
    update();
}

QString TLRuler::LabelText(long double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary rounding noise, and 'g' drops trailing zeros.
    return locale.toString(static_cast<double>(value), 'g', 15);
}

void TLRuler::ShowMouseMarker(QObject*, int pos, bool hide) {
    m_markerShown = false;
    if (!hide) {
        m_markerShown = true;
        m_markerPos = pos + m_offset;
    }
    // update() only queues a paint, so this flag has to last until paintEvent reads it.
    m_markerRepaint = true;
    update();
}

void TLRuler::paintEvent(QPaintEvent* event) {
    // Only the marker's own repaint keeps the marker.
    if (!m_markerRepaint)
        m_markerShown = false;
    // Used up by one paint, so the next exposure or resize removes the marker.
    m_markerRepaint = false;
    TLGraphicControl::paintEvent(event);
}

void TLRuler::DrawContent(QPainter& canvas, bool selectionPass, bool printing) {
    TLGraphicControl::DrawContent(canvas, selectionPass, printing);
    if (!selectionPass)
        drawScale(canvas);
    else if (m_markerShown)
        drawMarker(canvas);
}

void TLRuler::drawScale(QPainter& canvas) {
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setFont(LabelFont().font);
    const long double step = MajorStep();
    const long double tickStep = step / TicksPerLabel;
    const long double endValue = PixelToDisplay(GetLength());
    // Ticks before the ruler's visible start are skipped; k stays counted from the paper's zero.
    const long double startValue = PixelToDisplay(m_offset);
    int64_t first = startValue > 0 ? static_cast<int64_t>(std::floor(startValue / tickStep)) - 1 : 0;
    // Back to a multiple of five, so the loop starts on a labelled tick: 14 becomes 10. A negative
    // index becomes 0, which leaves no ticks before the paper's zero.
    first = std::max<int64_t>(0, first - first % TicksPerLabel);
    for (int64_t k = first;; ++k) {
        // Computed from k each time instead of summed, so rounding errors do not build up: k = 7
        // with step 1 gives 1.4.
        const long double value = k * step / TicksPerLabel;
        if (value > endValue)
            break;
        const int pos = DisplayToPixel(value) + m_offset;
        // The strip before m_offset stays empty, and adding the offset can push a value below
        // endValue past the ruler's end.
        if (pos < m_offset || pos > GetLength())
            continue;
        const bool label = k % TicksPerLabel == 0;
        MoveToTickStart(canvas, pos);
        DrawTick(canvas, pos, !label);
        if (label)
            DrawLabel(canvas, pos, LabelText(value));
    }
}

void TLRuler::drawMarker(QPainter& canvas) {
    canvas.setPen(QPen(Qt::gray, 1));
    // m_markerPos already includes the offset, so it is not added again.
    MoveToTickStart(canvas, m_markerPos);
    DrawTick(canvas, m_markerPos, false);
}

// --- TLHorizontalRuler ---

void TLHorizontalRuler::DrawTick(QPainter& canvas, int pos, bool shortTick) {
    // At a thickness of 20 a third is 6: a long tick runs from y = 19 towards 6, a short one
    // towards 12.
    const int third = GetThickness() / 3;
    const QPoint end(pos, shortTick ? third * 2 : third);
    lineToExclusive(canvas, m_penPos, end);
    m_penPos = end;
}

void TLHorizontalRuler::MoveToTickStart(QPainter&, int pos) {
    // QPainter keeps no current line position, so m_penPos carries it to DrawTick.
    m_penPos = QPoint(pos, GetThickness() - 1);
}

void TLHorizontalRuler::DrawLabel(QPainter& canvas, int pos, const QString& text) {
    const QFontMetricsF metrics(canvas.font());
    // drawText expects the baseline, so adding the ascent puts the text's top at y = -1.
    canvas.drawText(QPointF(pos - LabelWidth(text) / 2, -1 + metrics.ascent()), text);
}

// --- TLVerticalRuler ---

void TLVerticalRuler::DrawTick(QPainter& canvas, int pos, bool shortTick) {
    const int third = GetThickness() / 3;
    const QPoint end(shortTick ? third * 2 : third, pos);
    lineToExclusive(canvas, m_penPos, end);
    m_penPos = end;
}

void TLVerticalRuler::MoveToTickStart(QPainter&, int pos) {
    m_penPos = QPoint(GetThickness() - 1, pos);
}

void TLVerticalRuler::DrawLabel(QPainter& canvas, int pos, const QString& text) {
    // Turned 90 degrees: the text runs upwards, its top edge on the left at x = -1.
    const QFontMetricsF metrics(canvas.font());
    canvas.save();
    // After the turn text advances upwards, so it starts half its width below pos: at pos 100, a
    // width of 20 covers y from 110 up to 90.
    canvas.translate(-1, pos + LabelWidth(text) / 2);
    canvas.rotate(-90);
    canvas.drawText(QPointF(0, metrics.ascent()), text);
    canvas.restore();
}

// --- TLRulerCorner ---

void TLRulerCorner::DrawContent(QPainter& canvas, bool selectionPass, bool printing) {
    TLGraphicControl::DrawContent(canvas, selectionPass, printing);
    if (selectionPass)
        return;
    canvas.setPen(Qt::black);
    canvas.setFont(labelQFont(GetDPIY()));
    canvas.drawText(rect(), Qt::AlignCenter, ScaleToDisplayStr(GetScale()));
}
