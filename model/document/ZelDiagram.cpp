/*
 * Records the values that elements report during a simulation and draws them as stacked curves
 * over a time axis. A band binds to one shape and receives its values by callback; the diagram
 * stamps the time on the bands before each step, and Paint later works out the visible time window
 * and has each band draw its part. Layout is kept in millimetres from the bottom left of the area
 * and turned into pixels at 96 per inch. The diagram owns the bands, but a band whose shape is
 * being freed takes itself out of the list and frees itself. SetBounds has to come before Paint,
 * as it sets the plot rectangle and the places of the bands.
 */
#include "model/document/ZelDiagram.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Colors.h"
#include "cad/widgets/Cad.h"
#include "cad/widgets/Draft.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ModelServices.h"
#include "model/settings/ZelSettings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The time scale of a new diagram when the program runs without settings, as the setting's default.
constexpr double defaultMMperSec = 6;

double newDiagramMMperSec() {
    const TZelSettingsFile* settings = ZelSettings();
    return settings ? settings->GetWidthPerSecond() : defaultMMperSec;
}

// Gives both band classes one function signature, so that the bandClasses table can hold a plain
// pointer to either.
template <class T> TLOwned<TLZelDiagramBand> createBand(TLZelDiagram* diagram) {
    return TLOwned<TLZelDiagramBand>(TLBase::Create<T>(diagram));
}

// The band classes that a drawing may name, with their constructors.
struct BandClass {
    const QMetaObject* metaObject;
    TLOwned<TLZelDiagramBand> (*create)(TLZelDiagram* diagram);
};

const BandClass bandClasses[] = {
    {&TLZelDigitalBand::staticMetaObject, &createBand<TLZelDigitalBand>},
    {&TLZelAnalogueBand::staticMetaObject, &createBand<TLZelAnalogueBand>},
};

// The fixed parts of the layout in millimetres. The band labels start 1 mm from the left in a column of
// 12 mm, and the plot starts 15 mm from the left; a column widened for longer labels moves the plot right
// by as much.
constexpr double plotLeftMM = 15;
constexpr double plotBottomMM = 10;
constexpr double bandGapMM = 4;
// With the 1 mm start and the 12 mm column, 2 mm remain before the plot at 15 mm.
constexpr double labelColumnMM = 12;
constexpr double labelLeftMM = 1;
// The label column takes at most half the area's width, so the plot keeps the other half.
constexpr int labelColumnAreaShare = 2;

// Saturating after the rounding keeps extreme curve values at the limits of int instead of
// overflowing.
int clampToInt(double value) {
    return saturateToInt32(roundHalfEven(value));
}

// Draws text so that (x, y) is the point of its box that alignment names: left, right or centre
// horizontally; top, bottom or centre vertically.
void drawAnchoredText(QPainter& canvas, int x, int y, Qt::Alignment alignment, const QString& text) {
    // The box reaches 2^20 pixels to each side of the point, and an edge flag pulls just that side
    // in. With AlignLeft at x = 50 it runs from 50 to the right; with a centre flag both sides
    // stay, so the point remains the middle.
    constexpr int reach = 1 << 20;
    QRect box(QPoint(x - reach, y - reach), QPoint(x + reach, y + reach));
    if (alignment & Qt::AlignLeft)
        box.setLeft(x);
    if (alignment & Qt::AlignRight)
        box.setRight(x);
    if (alignment & Qt::AlignTop)
        box.setTop(y);
    if (alignment & Qt::AlignBottom)
        box.setBottom(y);
    canvas.drawText(box, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, text);
}

QPen gridPen() {
    QPen pen(QColor(0xC0, 0xC0, 0xC0)); // silver
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    return pen;
}

QPen curvePen(const QColor& color) {
    QPen pen(color);
    pen.setStyle(Qt::SolidLine);
    // 0.1 mm is 0.38 pixels, which MMToPixel already raises to 1.
    pen.setWidth(std::max(1, TLZelDiagram::MMToPixel(0.1)));
    return pen;
}

// text shortened to fit width pixels: characters go from its end until it fits with "..".
QString shortenedToFit(QPainter& canvas, const QString& text, int width) {
    if (TLZelDiagram::TextWidth(canvas, text) <= width)
        return text;
    QString shortened = text;
    const QString ellipsis = QStringLiteral("..");
    // At least one character goes before the dots are tried. When nothing fits, the result is just
    // "..", even if that is wider than width.
    do
        shortened.chop(1);
    while (!shortened.isEmpty() && TLZelDiagram::TextWidth(canvas, shortened + ellipsis) > width);
    return shortened + ellipsis;
}

// A divisor that is 0 counts as 1, so an empty range puts everything on the band's bottom.
double spanOrOne(double span) {
    return span == 0 ? 1 : span;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLZelDiagramBand

void TLZelDiagramBand::SetShape(TLShape* shape) {
    if (shape == m_shape)
        return;
    auto* recordable = Supports<IStateDiagram>(shape);
    // A second band for one shape would take over the shape's one callback and leave the first band
    // recording nothing, so the band that came first keeps the shape.
    if (!recordable || (m_diagram && m_diagram->FindBand(shape)))
        return;
    // The old shape must lose its callback and its notification first, or it would go on feeding
    // this band.
    unbind();
    bind(shape, recordable);
}

// Labels, value range and kind are read once here; a later change in the element does not reach
// the band until it is bound again. The callback captures this, so unbind has to clear it before
// the band goes. The short labels start out as the full texts until SetBounds has a painter to
// measure with.
void TLZelDiagramBand::bind(TLShape* shape, IStateDiagram* recordable) {
    m_shape = shape;
    shape->FreeNotification(this);
    recordable->SetOnStateChange([this](TLBase* sender, double value) { AddValue(sender, value); });
    m_identification = recordable->GetIdentification();
    m_partNumber = recordable->GetPartNumber();
    m_shortIdentification = m_identification;
    m_shortPartNumber = m_partNumber;
    m_maxValue = recordable->GetMaxValue();
    m_minValue = recordable->GetMinValue();
    m_stateCount = recordable->GetStateCount();
    m_digital = recordable->IsDigital();
}

void TLZelDiagramBand::unbind() {
    // m_shape is emptied first, so a second call finds nothing to do.
    TLShape* shape = std::exchange(m_shape, nullptr);
    if (!shape)
        return;
    shape->RemoveFreeNotification(this);
    if (auto* recordable = Supports<IStateDiagram>(shape))
        recordable->SetOnStateChange(nullptr);
}

void TLZelDiagramBand::Clear() {
    m_points.clear();
    m_currentTime = 0;
    m_drawCursor = 0;
    // A last value of 0 does not swallow a first reported 0, because AddValue asks HasPoints
    // before it compares.
    m_lastValue = 0;
}

void TLZelDiagramBand::SetBounds(const TRect& rect, QPainter* canvas, int labelWidth) {
    m_rect = rect;
    // The edges are halved separately, so the sum cannot overflow; two odd edges lose a pixel, for
    // example 11 and 21 give 5 + 10 = 15.
    m_middleLine = rect.top / 2 + rect.bottom / 2;
    // Without a painter the text cannot be measured, and the labels keep their earlier shortening.
    if (!canvas)
        return;
    m_shortPartNumber = shortenedToFit(*canvas, m_partNumber, labelWidth);
    m_shortIdentification = shortenedToFit(*canvas, m_identification, labelWidth);
}

// Measures the full texts, not the shortened ones; otherwise a column that was once narrow could
// not widen again.
int TLZelDiagramBand::LabelWidth(QPainter& canvas) const {
    return std::max(TLZelDiagram::TextWidth(canvas, m_partNumber),
                    TLZelDiagram::TextWidth(canvas, m_identification));
}

void TLZelDiagramBand::DrawGrid(QPainter& canvas) {
    canvas.setPen(gridPen());
    canvas.drawLine(m_rect.left, m_rect.bottom, m_rect.right, m_rect.bottom);
    canvas.drawLine(m_rect.left, m_rect.top, m_rect.right, m_rect.top);
    canvas.setPen(QPen(Qt::black));
    const int labelLeft = m_diagram ? m_diagram->XToPixel(labelLeftMM) : m_rect.left;
    // The part number stands on the middle line and the identification hangs below it, so the two
    // never share a row.
    drawAnchoredText(canvas, labelLeft, m_middleLine, Qt::AlignLeft | Qt::AlignBottom, m_shortPartNumber);
    drawAnchoredText(canvas, labelLeft, m_middleLine, Qt::AlignLeft | Qt::AlignTop, m_shortIdentification);
    DrawValueScale(canvas);
}

void TLZelDiagramBand::DrawValueLabel(QPainter& canvas, int value, int y) {
    drawAnchoredText(canvas, m_rect.left - TLZelDiagram::MMToPixel(1), y, Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(value));
}

// The minimum lies on the bottom edge and the maximum on the top edge. With bottom 200, top 100
// and a range of 0 to 5, the value 2 gives 200 - 40 = 160. Values outside the range are not
// clipped and land outside the band.
int TLZelDiagramBand::ValueToPixel(double value) const {
    const double height = m_rect.bottom - m_rect.top;
    return m_rect.bottom - clampToInt((value - m_minValue) * height / spanOrOne(m_maxValue - m_minValue));
}

// Returns the index of the first point at or after start and sets value to what held just before
// it, or to the first point's value if none is earlier. With points at 0, 100 and 250 and start
// 200 it returns 2 and the value from 100. Points must exist and be in rising time order.
int TLZelDiagramBand::FindStart(int start, double& value) {
    const int count = static_cast<int>(m_points.size());
    // The search begins where the last one ended, so a window that moves a little costs a few
    // steps and not a pass over the whole recording.
    int index = m_drawCursor;
    while (index > 0 && (index >= count || m_points[index].time >= start))
        --index;
    value = m_points[index].value;
    while (index < count && m_points[index].time < start)
        value = m_points[index++].value;
    m_drawCursor = index;
    return index;
}

void TLZelDiagramBand::DrawCurve(QPainter& canvas, int start, double pixelsPerSecond, int end) {
    if (m_points.empty())
        return;
    const auto timeToPixel = [&](int time) {
        // Subtracting as double avoids an int overflow. At 22.68 pixels per second a point 2 s
        // after start lies 45 pixels right of the band's left edge.
        return clampToInt(pixelsPerSecond * (double(time) - start) / 1000) + m_rect.left;
    };
    double value = 0;
    const int count = static_cast<int>(m_points.size());
    int index = FindStart(start, value);
    QPolygon curve;
    // The curve enters at the left edge with the value that held before the window, so a quiet
    // stretch is still drawn.
    curve << QPoint(timeToPixel(start), ValueToPixel(value));
    for (; index < count && m_points[index].time <= end; ++index) {
        const TLDiagramPoint& point = m_points[index];
        const int x = timeToPixel(point.time);
        // The extra corner holds the old value up to the new time, which makes the change a
        // vertical edge; without it the line slants from point to point.
        if (DrawsSteps())
            curve << QPoint(x, ValueToPixel(value));
        curve << QPoint(x, ValueToPixel(point.value));
        value = point.value;
    }
    // The last value is carried on to the end of the drawn time.
    curve << QPoint(timeToPixel(end), ValueToPixel(value));
    canvas.setPen(curvePen(ColorToQColor(m_color)));
    canvas.drawPolyline(curve);
}

// Takes its time from m_currentTime, so SetTime must have run for the step already. FindStart
// depends on these times not falling.
void TLZelDiagramBand::AppendPoint(double value) {
    m_points.push_back({m_currentTime, value});
    m_lastValue = value;
}

void TLZelDiagramBand::WriteCustomProperties(TLCadWriter& writer) {
    TLBase::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Color"));
    writer.WriteColor(m_color);
    // The shape goes out as a reference, and none is written for a band without one. Labels and
    // range are left out because bind fetches them from the shape.
    if (m_shape) {
        writer.WritePropName(QStringLiteral("#Shape"));
        writer.WriteReference(m_shape);
    }
}

void TLZelDiagramBand::Notification(TLBase* object) {
    TLBase::Notification(object);
    // The second test keeps a null object from matching a band that has no shape.
    if (object != m_shape || !m_shape)
        return;
    // The shape is going: its callback goes with it, so the band only forgets it.
    m_shape = nullptr;
    m_beingRemoved = true;
    if (m_diagram)
        m_diagram->RemoveBand(this);
    Free();
}

// Without the unbind a living shape would keep a callback into a freed band.
void TLZelDiagramBand::BeforeDestruction() {
    unbind();
    TLBase::BeforeDestruction();
}

// ---------------------------------------------------------------------------------------------------------
// TLZelDigitalBand

void TLZelDigitalBand::AddValue(TLBase*, double value) {
    // Only changes are stored: 0, 0, 1, 1, 0 gives three points.
    if (!HasPoints() || value != GetLastValue())
        AppendPoint(value);
}

void TLZelDigitalBand::DrawValueScale(QPainter& canvas) {
    const TRect rect = GetBounds();
    // With three states from 0 to 2 in a band from 200 up to 100, the step is 100 / 2 = 50 and the
    // labels stand at 200, 150 and 100. A single state would divide by 0, which spanOrOne turns
    // into 1.
    const double stateHeight = (rect.bottom - rect.top) / spanOrOne(GetStateCount() - 1);
    // The 64-bit counter lets the loop end even when the maximum is the largest int.
    for (int64_t value = GetMinValue(); value <= GetMaxValue(); ++value)
        DrawValueLabel(canvas, static_cast<int>(value),
                       clampToInt(rect.bottom - stateHeight * double(value - GetMinValue())));
}

// ---------------------------------------------------------------------------------------------------------
// TLZelAnalogueBand

void TLZelAnalogueBand::AddValue(TLBase*, double value) {
    // An unchanged value keeps two points, the first and the latest. The value 5 at times 10, 20,
    // 30 and 40 leaves points at 10 and 40, so a following 7 at 50 draws its slope from 40 and not
    // from 10.
    if (!HasPoints() || value != GetLastValue()) {
        AppendPoint(value);
        m_repeatCount = 1;
    } else if (m_repeatCount < 2) {
        AppendPoint(value);
        ++m_repeatCount;
    } else {
        MoveLastPointToCurrentTime();
    }
}

void TLZelAnalogueBand::DrawValueScale(QPainter& canvas) {
    DrawValueLabel(canvas, GetMinValue(), GetBounds().bottom);
    DrawValueLabel(canvas, GetMaxValue(), GetBounds().top);
}

// ---------------------------------------------------------------------------------------------------------
// TLZelDiagram

TLZelDiagram::TLZelDiagram(TLDraft* draft)
    : m_draft(draft), m_mmPerSec(newDiagramMMperSec()), m_plotLeftMM(plotLeftMM),
      m_labelColumnWidth(MMToPixel(labelColumnMM)) {}

// Tells the listener only of a real change, so a handler that sets the same value again does not
// loop.
void TLZelDiagram::SetAutoFeed(bool value) {
    if (value == m_autoFeed)
        return;
    m_autoFeed = value;
    if (OnAutoFeedChange)
        OnAutoFeedChange(this);
}

// Returns null when the shape cannot record, already has a band, or records the same as a shape
// with a band. The returned pointer stays owned by the diagram.
TLZelDiagramBand* TLZelDiagram::AddBand(TLShape* shape, TColor color) {
    auto* recordable = Supports<IStateDiagram>(shape);
    if (!recordable || FindBand(shape) || recordsLikeBandedShape(shape))
        return nullptr;
    TLOwned<TLZelDiagramBand> band =
        recordable->IsDigital() ? createBand<TLZelDigitalBand>(this) : createBand<TLZelAnalogueBand>(this);
    // Shape and colour are set before the change is reported, so whoever listens finds a finished
    // band.
    band->SetShape(shape);
    band->SetColor(color);
    m_bands.push_back(std::move(band));
    reportChange();
    return m_bands.back().get();
}

bool TLZelDiagram::recordsLikeBandedShape(const TLShape* shape) const {
    // The module of such shapes says which record alike (ModelServices().SameRecording).
    const TSameRecordingRule& rule = ModelServices().SameRecording;
    if (!rule)
        return false;
    return std::any_of(m_bands.begin(), m_bands.end(), [&](const TLOwned<TLZelDiagramBand>& band) {
        return band->GetShape() && rule(shape, band->GetShape());
    });
}

// The band may come without a shape; EndLoad drops those that still have none when loading is
// over.
void TLZelDiagram::AddLoadedBand(TLOwned<TLZelDiagramBand> band) {
    m_bands.push_back(std::move(band));
    reportChange();
}

// Reports the change, unlike freeBands, which also serves destruction, where no report is sent.
void TLZelDiagram::ClearBands() {
    freeBands();
    reportChange();
}

void TLZelDiagram::freeBands() {
    // Taken out first, so a band that is being freed is no longer found in the list.
    const std::vector<TLOwned<TLZelDiagramBand>> bands = std::exchange(m_bands, {});
}

// Looks only at the direct children of the layer named "Drawing"; without a draft or that layer
// the list is empty.
TLShapeList TLZelDiagram::GetStateDiagramShapes() const {
    TLShapeList shapes;
    const TLLayer* drawing = m_draft ? m_draft->FindLayer(QStringLiteral("Drawing")) : nullptr;
    if (!drawing)
        return shapes;
    for (TLShape* child : drawing->GetChildren())
        if (Supports<IStateDiagram>(child))
            shapes.append(child);
    return shapes;
}

// A null shape matches the first band that has no shape.
TLZelDiagramBand* TLZelDiagram::FindBand(const TLShape* shape) const {
    const auto it =
        std::find_if(m_bands.begin(), m_bands.end(),
                     [shape](const TLOwned<TLZelDiagramBand>& band) { return band->GetShape() == shape; });
    return it == m_bands.end() ? nullptr : it->get();
}

void TLZelDiagram::RemoveBand(TLZelDiagramBand* band) {
    const auto it =
        std::find_if(m_bands.begin(), m_bands.end(),
                     [band](const TLOwned<TLZelDiagramBand>& owned) { return owned.get() == band; });
    if (it == m_bands.end())
        return;
    // Release and not reset: the band is calling from its own Notification and frees itself
    // afterwards. Any other caller has to free the band too.
    static_cast<void>(it->release());
    m_bands.erase(it);
    // No painter is at hand, so the remaining bands get new heights but keep their label texts and
    // the column width.
    layOutBands(nullptr);
    Changed();
    reportChange();
}

void TLZelDiagram::EndLoad() {
    // The partition is stable, so the bands that have a shape keep their order in the diagram.
    const auto unbound =
        std::stable_partition(m_bands.begin(), m_bands.end(),
                              [](const TLOwned<TLZelDiagramBand>& band) { return band->GetShape(); });
    if (unbound == m_bands.end())
        return;
    // The bands are moved out and the list is trimmed first; they are freed only when this vector
    // goes at the end of the function.
    const std::vector<TLOwned<TLZelDiagramBand>> dropped(std::make_move_iterator(unbound),
                                                         std::make_move_iterator(m_bands.end()));
    m_bands.erase(unbound, m_bands.end());
    reportChange();
}

// Starts a new recording at time 0: old points go, and the window returns to the beginning even if
// it was scrolled.
void TLZelDiagram::SimulationPrepared(TLSimulationManager*) {
    m_newestTime = 0;
    m_visibleStart = 0;
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        band->Clear();
}

void TLZelDiagram::BeforeSimulationStep(TLSimulationManager*, int time) {
    m_newestTime = time;
    // The time has to be set before the step runs, since AppendPoint stamps with it the values
    // reported during the step.
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        band->SetTime(time);
    Changed();
}

double TLZelDiagram::GetEffectiveMMperSec() const {
    // std::clamp would let a NaN through, so a scale that is not finite becomes the default first.
    if (!std::isfinite(m_mmPerSec))
        return defaultMMperSec;
    return std::clamp(m_mmPerSec, MinMMperSec, MaxMMperSec);
}

// Converts at 96 pixels per 25.4 mm, so 10 mm becomes 38 pixels. The result is at least 1, also
// for 0 or a negative length.
int TLZelDiagram::MMToPixel(double mm) {
    return std::max(1, clampToInt(mm / 25.4 * 96));
}

double TLZelDiagram::PixelToMM(int pixels) {
    return pixels / 96.0 * 25.4;
}

int TLZelDiagram::XToPixel(double mm) const {
    return m_area.left + MMToPixel(mm);
}

// Millimetres count upwards from the bottom of the area: with top 0 and height 400, 10 mm lies at
// 400 - 38 = 362.
int TLZelDiagram::YToPixel(double mm) const {
    return m_area.top + m_area.height - MMToPixel(mm);
}

int TLZelDiagram::TextWidth(QPainter& canvas, const QString& text) {
    return canvas.fontMetrics().horizontalAdvance(text);
}

void TLZelDiagram::SetBounds(QPainter* canvas, int left, int top, int width, int height) {
    m_area = {left, top, width, height};
    // Comes first because it may move m_plotLeftMM, from which the plot rectangle and then the
    // bands are worked out. Without a painter the column keeps its width.
    if (canvas)
        fitLabelColumn(*canvas);
    m_plotRightMM = PixelToMM(width) - 2;
    m_plotTopMM = PixelToMM(height) - 5;
    m_plot = {XToPixel(m_plotLeftMM), YToPixel(m_plotTopMM), XToPixel(m_plotRightMM), YToPixel(plotBottomMM)};
    layOutBands(canvas);
}

// A cut label ("Dopp..") does not tell which element a band records, so the column widens to the labels
// as far as the plot can spare.
void TLZelDiagram::fitLabelColumn(QPainter& canvas) {
    int labelWidth = 0;
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        labelWidth = std::max(labelWidth, band->LabelWidth(canvas));
    const int narrowest = MMToPixel(labelColumnMM);
    // The lower bound matters in a very narrow area, because std::clamp needs its low limit not to
    // exceed the high one.
    const int widest = std::max(narrowest, m_area.width / labelColumnAreaShare);
    m_labelColumnWidth = std::clamp(labelWidth, narrowest, widest);
    // The plot moves by the extra width only. Labels of 80 pixels against the narrowest 45 add 35
    // pixels, or 9.26 mm, and the plot starts at 24.26 mm.
    m_plotLeftMM = plotLeftMM + PixelToMM(m_labelColumnWidth - narrowest);
}

// The bands are stacked from the top with 4 mm between them and at the plot's edges.
void TLZelDiagram::layOutBands(QPainter* canvas) {
    const int count = GetBandCount();
    if (count == 0)
        return;
    // With the plot from 10 to 100 mm and two bands, three gaps take 12 mm and each band gets (90
    // - 12) / 2 = 39 mm: the first from 96 down to 57, the second from 53 down to 14.
    const double bandHeight = (m_plotTopMM - plotBottomMM - bandGapMM * (count + 1)) / count;
    for (int index = 0; index < count; ++index) {
        const double bandTop = m_plotTopMM - bandGapMM - index * (bandHeight + bandGapMM);
        const TRect rect{m_plot.left + 1, YToPixel(bandTop), m_plot.right - 1,
                         YToPixel(bandTop - bandHeight)};
        m_bands[index]->SetBounds(rect, canvas, m_labelColumnWidth);
    }
}

void TLZelDiagram::Paint(QPainter& canvas) {
    // Has to run first, as the axis and the curves read the window, the draw end and the pixel
    // scale it sets.
    updateVisibleWindow();
    drawTimeAxis(canvas);
    drawCaptions(canvas);
    drawBands(canvas);
}

// With AutoFeed the window ends at the newest time once the run has filled it.
void TLZelDiagram::updateVisibleWindow() {
    const double scale = GetEffectiveMMperSec();
    // The span is cut to whole seconds: 185 mm at 6 mm per second gives 30.8 s, so 30000 ms. With
    // the newest time at 42000 the window then starts at 12000.
    const int64_t span = int64_t(std::max(0.0, std::trunc((m_plotRightMM - m_plotLeftMM) / scale))) * 1000;
    if (m_autoFeed && m_visibleStart + span < m_newestTime)
        m_visibleStart = static_cast<int>(m_newestTime - span);
    m_visibleEnd = saturateToInt32(m_visibleStart + span);
    // Curves stop at the newest time, so the part of the window still to come stays empty.
    m_drawEnd = std::min(m_newestTime, m_visibleEnd);
    m_pixelsPerSecond = scale / 25.4 * 96;
}

// Doubles the step until a label fits with 1 mm to spare. At 6 mm per second a 30 pixel label does
// not fit into 5 mm (19 pixels) but does into 11 mm (42 pixels), so every second number is
// written. The limit of 2^30 keeps the doubling from overflowing.
int TLZelDiagram::LabelStep(int labelWidth) const {
    const double scale = GetEffectiveMMperSec();
    int step = 1;
    while (step < (1 << 30) && MMToPixel(step * scale - 1) < labelWidth)
        step *= 2;
    return step;
}

void TLZelDiagram::drawTimeAxis(QPainter& canvas) {
    QPen axisPen(Qt::black);
    axisPen.setWidth(std::max(1, MMToPixel(0.1)));
    canvas.setPen(axisPen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(m_plot.left, m_plot.top, m_plot.right - m_plot.left, m_plot.bottom - m_plot.top));
    const double scale = GetEffectiveMMperSec();
    // Measured on the last visible second, as no number in the window has more digits.
    const int labelWidth = TextWidth(canvas, QString::number(m_visibleEnd / 1000));
    const int step = LabelStep(labelWidth);
    for (int64_t second = m_visibleStart / 1000;; ++second) {
        const double x = double(second * 1000 - m_visibleStart) / 1000 * scale + m_plotLeftMM;
        if (x >= m_plotRightMM)
            break;
        // The division above rounds down, so the first second can lie before the window: with a
        // start of 2500 ms, second 2 is skipped and second 3 is the first drawn.
        if (x < m_plotLeftMM)
            continue;
        const int pixelX = XToPixel(x);
        canvas.setPen(axisPen);
        canvas.drawLine(pixelX, YToPixel(9), pixelX, YToPixel(10));
        // A grid line on the frame itself would overdraw it.
        if (pixelX > m_plot.left && pixelX < m_plot.right) {
            canvas.setPen(gridPen());
            canvas.drawLine(pixelX, m_plot.bottom - 1, pixelX, m_plot.top + 1);
        }
        // Counts from second 0 and not from the window's edge, so a label stays with its second
        // while the diagram scrolls.
        if (second % step == 0) {
            canvas.setPen(QPen(Qt::black));
            drawAnchoredText(canvas, pixelX - labelWidth / 2, YToPixel(8), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(second));
        }
    }
}

void TLZelDiagram::drawCaptions(QPainter& canvas) {
    canvas.setPen(QPen(Qt::black));
    const int centre = m_area.left + m_area.width / 2;
    drawAnchoredText(canvas, centre, m_plot.top / 2, Qt::AlignHCenter | Qt::AlignVCenter, documentFileName());
    drawAnchoredText(canvas, centre, m_area.top + m_area.height - MMToPixel(1),
                     Qt::AlignHCenter | Qt::AlignBottom, tr("Zeit [s]"));
}

QString TLZelDiagram::documentFileName() const {
    // Climbs from the draft to the enclosing document widget; without one the caption is empty.
    for (QWidget* widget = m_draft; widget; widget = widget->parentWidget())
        if (auto* cad = qobject_cast<TLCad*>(widget))
            return cad->GetFileNameOnly();
    return {};
}

void TLZelDiagram::drawBands(QPainter& canvas) {
    for (const TLOwned<TLZelDiagramBand>& band : m_bands) {
        band->DrawGrid(canvas);
        // Grid and labels appear even before a run. The curve needs a stretch of time to draw and
        // a point, since FindStart reads one unconditionally.
        if (m_visibleStart < m_drawEnd && !band->GetPoints().empty())
            band->DrawCurve(canvas, m_visibleStart, m_pixelsPerSecond, m_drawEnd);
    }
}

void TLZelDiagram::ScrollBy(int deltaX) {
    // Left on, AutoFeed would pull the window back to the newest time at the next paint.
    SetAutoFeed(false);
    // A drag to the right goes back in time. At 6 mm per second, 48 pixels are 12.7 mm or 2117 ms,
    // so a start of 5000 becomes 2883; it stops at 0.
    const int64_t shift = roundHalfEven(PixelToMM(deltaX) / GetEffectiveMMperSec() * 1000);
    m_visibleStart = saturateToInt32(std::max<int64_t>(0, int64_t(m_visibleStart) - shift));
    Changed();
}

// Tells the view that the picture is out of date, while reportChange tells the draft that the
// diagram itself has changed.
void TLZelDiagram::Changed() {
    if (OnChange)
        OnChange(this);
}

void TLZelDiagram::reportChange() {
    if (m_draft)
        m_draft->ShapeChanged(this);
}

void TLZelDiagram::WriteCustomProperties(TLCadWriter& writer) {
    TLBase::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("MMperSec"));
    // Writes the scale as it was set, not the limited one from GetEffectiveMMperSec.
    writer.WriteFloat(m_mmPerSec);
}

void TLZelDiagram::ForEachChild(const TLChildProc& proc) {
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        proc(band.get());
}

void TLZelDiagram::BeforeDestruction() {
    // The bands go while the diagram is still whole, because freeing them also detaches their
    // shapes.
    freeBands();
    TLBase::BeforeDestruction();
}

// ---------------------------------------------------------------------------------------------------------

TLOwned<TLZelDiagramBand> CreateBandOfClass(const TLClass& bandClass, TLZelDiagram* diagram) {
    // Compares the address of the meta object, not the class name; a class outside the table gives
    // null.
    const auto it = std::find_if(std::begin(bandClasses), std::end(bandClasses), [&](const BandClass& known) {
        return known.metaObject == bandClass.metaObject;
    });
    return it == std::end(bandClasses) ? nullptr : it->create(diagram);
}

// A new band class needs an entry both here and in bandClasses, or CreateBandOfClass cannot make
// it.
void RegisterDiagramClasses() {
    TLClassList::RegisterModule("diagram", {&TLClass::Of<TLZelDiagram>(), &TLClass::Of<TLZelDigitalBand>(),
                                            &TLClass::Of<TLZelAnalogueBand>()});
}
