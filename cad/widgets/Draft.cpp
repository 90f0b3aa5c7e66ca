#include "cad/widgets/Draft.h"
#include "cad/widgets/CadServices.h"

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Colors.h"
#include "cad/utils/DrawingMemoryScope.h"
#include "cad/widgets/ExceptionGuard.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The largest grid or snap step, in display units (10 km in centimetres): far beyond any sheet, and small
// enough that a step in pixels at any zoom the editor offers stays a number the pixel arithmetic holds.
constexpr double kLargestStep = 1e6;

// A step as the setters keep it: one that is not positive or not valid becomes 1.0.
double acceptedStep(double value) {
    return value > 0.0 && TLDraft::IsValidStep(value) ? value : 1.0;
}

// The dashed pen of a line that starts at pixel start, its pattern shifted so that the dashes fall where
// they fall on the same line started at pixel 0.
QPen dashesFrom(const QPen& pen, int start) {
    const qreal width = std::max<qreal>(1, pen.widthF());
    qreal period = 0;
    for (qreal length : pen.dashPattern())
        period += length * width;
    if (period <= 0 || start <= 0)
        return pen;
    QPen shifted = pen;
    shifted.setDashOffset(std::fmod(static_cast<qreal>(start), period) / width);
    return shifted;
}

// A cursor value no layer answers with: GetCursorAtPoint hands it back when nothing is hit.
constexpr Qt::CursorShape NoCursorHit = Qt::BitmapCursor;

// The pixel of the paper's far edge along one axis: round(zoom x dpi x mm / 25.4) - scroll.
int64_t paperEdgePixel(double zoom, int dpi, int millimetres, int scroll) {
    return roundHalfEven(static_cast<long double>(zoom) * dpi * millimetres / kMillimetresPerInch) - scroll;
}

// The grid lines along one axis: at k x step display units (k = 0, 1, ...), column(k) is monotonic and
// column(0) = -scroll. Calls draw(pixel) once for every pixel from first to last (inclusive) on which at
// least one line falls, so a tiny step costs at most one call a pixel.
template <class Column, class Draw>
void forEachGridLine(long double pixelsPerStep, int scroll, int64_t first, int64_t last, Column column,
                     Draw draw) {
    if (first > last)
        return;
    if (pixelsPerStep < 1) {
        // Neighbouring lines are at most one pixel apart: every pixel from the paper's zero on has one.
        for (int64_t pixel = std::max<int64_t>(first, -static_cast<int64_t>(scroll)); pixel <= last; ++pixel)
            draw(static_cast<int>(pixel));
        return;
    }
    // The smallest k whose column is at least target (the estimate is off by rounding only).
    auto firstStepAtOrAfter = [&](int64_t target) -> int64_t {
        const long double estimate = std::ceil((target - 0.5L + scroll) / pixelsPerStep);
        int64_t k = estimate <= 0 ? 0 : static_cast<int64_t>(estimate);
        while (k > 0 && column(k - 1) >= target)
            --k;
        while (column(k) < target)
            ++k;
        return k;
    };
    for (int64_t k = firstStepAtOrAfter(first);;) {
        const int64_t pixel = column(k);
        if (pixel > last)
            break;
        draw(static_cast<int>(pixel));
        k = firstStepAtOrAfter(pixel + 1);
    }
}
} // namespace

TLDraft::TLDraft(QWidget* owner, int dpiX, int dpiY) : TLGraphicControl(owner, dpiX, dpiY) {
    m_paperSize = CreateOwned<TLPaperSize>(static_cast<ILDraft*>(this), dpiX, dpiY);
    m_paperSize->OnChange = [this](TLPaperSize* paperSize) { PaperSizeChanged(paperSize); };
    m_undoManager = std::make_unique<TLCadUndoManager>(this);
    setMouseTracking(true);
    setAcceptDrops(true);
}

TLDraft::~TLDraft() {
    m_destroying = true;
    {
        const TLDrawingMemoryScope memory;
        ClearLayers();
    }
    m_paperSize.reset();
    m_undoManager.reset();
}

// --- Published properties ---

void TLDraft::SetGridVisible(bool value) {
    m_gridVisible = value;
    update();
}

void TLDraft::SetGridSize(double value) {
    if (value == m_gridSize)
        return;
    m_gridSize = acceptedStep(value);
    fitSnapSize();
    update();
}

void TLDraft::SetSnapToGrid(bool value) {
    m_snapToGrid = value;
}

void TLDraft::SetSnapSize(double value) {
    if (value == m_snapSize)
        return;
    m_snapSize = acceptedStep(value);
    fitSnapSize();
}

bool TLDraft::IsValidStep(double value) {
    return std::isfinite(value) && value <= kLargestStep;
}

bool TLDraft::WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) {
    const QLatin1StringView name(property.name());
    const bool isStep = name == QLatin1StringView("GridSize") || name == QLatin1StringView("GridSizeX") ||
                        name == QLatin1StringView("SnapSize");
    if (!isStep)
        return false;
    const double step = value.toDouble();
    if (!IsValidStep(step))
        throw EConvertError(tr("Ungültiger Wert für %1: %2").arg(name, QString::number(step)));
    property.write(this, value);
    return true;
}

void TLDraft::fitSnapSize() {
    const int64_t grid = roundHalfEven(static_cast<long double>(m_gridSize) * 100);
    const int64_t snap = roundHalfEven(static_cast<long double>(m_snapSize) * 100);
    if (m_snapSize == 0.0 || snap == 0 || grid % snap != 0)
        m_snapSize = m_gridSize / 4;
}

void TLDraft::SetRunning(int mode) {
    m_runMode = mode;
    m_changedRegion.Take();
    update();
}

int64_t TLDraft::PaperPixelWidth() const {
    return m_paperSize->GetPixelWidth();
}

int64_t TLDraft::PaperPixelHeight() const {
    return m_paperSize->GetPixelHeight();
}

void TLDraft::SetDragCursor(const QCursor& cursor) {
    m_dragCursor = cursor;
    if (m_mouseMode == mmInserting)
        setCursor(m_dragCursor);
}

// --- Scale, zoom and scroll ---

void TLDraft::SetScale(Cad::TScale scale) {
    TLGraphicControl::SetScale(scale);
    if (scale == Cad::scCM) {
        SetGridSize(1.0);
        SetSnapSize(0.25);
    } else {
        SetGridSize(10.0);
        SetSnapSize(2.5);
    }
    if (m_host)
        m_host->DraftScaleChanged(scale);
}

void TLDraft::SetZoom(double zoom) {
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return;
    const double oldZoom = GetZoom();
    TLGraphicControl::SetZoom(zoom);
    keepClickedPoints(oldZoom, GetScrollX(), GetScrollY());
    DoMousePosition();
    update();
}

void TLDraft::SetScrollX(int pixels) {
    const int oldScroll = GetScrollX();
    TLGraphicControl::SetScrollX(pixels);
    keepClickedPoints(GetZoom(), oldScroll, GetScrollY());
    update();
}

void TLDraft::SetScrollY(int pixels) {
    const int oldScroll = GetScrollY();
    TLGraphicControl::SetScrollY(pixels);
    keepClickedPoints(GetZoom(), GetScrollX(), oldScroll);
    update();
}

void TLDraft::keepClickedPoints(double oldZoom, int oldScrollX, int oldScrollY) {
    const long double zoom = GetZoom();
    for (QPoint& point : m_clickedPoints) {
        point.setX(static_cast<int>(
            roundHalfEven(zoom * ((oldScrollX + point.x()) / static_cast<long double>(oldZoom))) -
            GetScrollX()));
        point.setY(static_cast<int>(
            roundHalfEven(zoom * ((oldScrollY + point.y()) / static_cast<long double>(oldZoom))) -
            GetScrollY()));
    }
}

// --- Conversions and snapping ---

int TLDraft::ModelToScreenX(int value) const {
    return ScreenAxisX().ToPixels(value);
}

int TLDraft::ModelToScreenY(int value) const {
    return ScreenAxisY().ToPixels(value);
}

int TLDraft::ScreenToModelX(int value) const {
    return static_cast<int>(PixelsToModel(static_cast<long double>(value) + GetScrollX(),
                                          TLGraphicControl::GetDPIX(), GetZoom()));
}

int TLDraft::ScreenToModelY(int value) const {
    return static_cast<int>(PixelsToModel(static_cast<long double>(value) + GetScrollY(),
                                          TLGraphicControl::GetDPIY(), GetZoom()));
}

TRect TLDraft::ModelToScreenRect(const TRect& rect) const {
    const TLPixelAxis& x = ScreenAxisX();
    const TLPixelAxis& y = ScreenAxisY();
    return {x.ToPixels(rect.left), y.ToPixels(rect.top), x.ToPixels(rect.right), y.ToPixels(rect.bottom)};
}

TPoint TLDraft::ModelToScreenPoint(TPoint point) const {
    return {ScreenAxisX().ToPixels(point.x), ScreenAxisY().ToPixels(point.y)};
}

TRect TLDraft::ScreenToModelRect(const TRect& rect) const {
    return {ScreenToModelX(rect.left), ScreenToModelY(rect.top), ScreenToModelX(rect.right),
            ScreenToModelY(rect.bottom)};
}

long double TLDraft::snapDisplay(long double value) const {
    return roundHalfEven(value / m_snapSize) * static_cast<long double>(m_snapSize);
}

TPoint TLDraft::ScreenToModelSnapped(TPoint point) const {
    if (!m_snapToGrid)
        return {ScreenToModelX(point.x), ScreenToModelY(point.y)};
    return {DisplayToModelLength(snapDisplay(PixelXToDisplay(point.x))),
            DisplayToModelLength(snapDisplay(PixelYToDisplay(point.y)))};
}

QPoint TLDraft::SnapScreenPoint(QPoint point) const {
    if (!m_snapToGrid)
        return point;
    return {DisplayToPixelX(snapDisplay(PixelXToDisplay(point.x()))),
            DisplayToPixelY(snapDisplay(PixelYToDisplay(point.y())))};
}

TPoint TLDraft::SnapModelPoint(TPoint point) const {
    if (!m_snapToGrid)
        return point;
    return {DisplayToModelLength(snapDisplay(ModelLengthToDisplay(point.x))),
            DisplayToModelLength(snapDisplay(ModelLengthToDisplay(point.y)))};
}

int TLDraft::GetPaperWidth() const {
    return m_paperSize->GetWidth();
}

int TLDraft::GetPaperHeight() const {
    return m_paperSize->GetHeight();
}

// --- Reports ---

void TLDraft::ShapeChanged(TLBase* object) {
    if (m_destroying)
        return;
    if (m_runMode == ILDraft::Simulating)
        m_changedRegion.AddChange(object);
    if (OnChange)
        OnChange(object);
}

void TLDraft::ShapeBoundsChanged(TLShape* shape, const TRect& oldBounds) {
    if (!m_destroying && m_runMode == ILDraft::Simulating)
        m_changedRegion.AddMove(shape, oldBounds);
}

void TLDraft::UpdateChangedShapes() {
    const std::optional<QRegion> region = m_changedRegion.Take();
    if (m_runMode == ILDraft::Simulating && region)
        update(*region);
    else
        update();
}

void TLDraft::ShapeLoaded(TLShape* shape) {
    if (OnShapeLoaded)
        OnShapeLoaded(shape);
}

// --- Layers ---

TLLayer* TLDraft::AddLayer(const TLClass& layerClass, const QString& name) {
    TLShape* shape = layerClass.createShape ? layerClass.createShape(nullptr, this, name) : nullptr;
    auto* layer = qobject_cast<TLLayer*>(shape);
    if (!layer) {
        FreeAndNil(shape);
        return nullptr;
    }
    layer->SetName(name);
    m_layers.append(layer);
    return layer;
}

void TLDraft::DeleteLayer(int index) {
    if (index < 0 || index >= m_layers.size())
        return;
    m_layers.takeAt(index)->Free();
    update();
}

TLLayer* TLDraft::GetLayer(int index) const {
    return index >= 0 && index < m_layers.size() ? m_layers.at(index) : nullptr;
}

TLLayer* TLDraft::FindLayer(const QString& name) const {
    for (TLLayer* layer : m_layers)
        if (layer->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return layer;
    return nullptr;
}

void TLDraft::ClearLayers() {
    while (!m_layers.isEmpty())
        m_layers.takeFirst()->Free();
}

// --- Searches ---

TLShape* TLDraft::FindShapeAtScreen(const QMetaObject* shapeClass, int x, int y, bool deep) const {
    const int mx = ScreenToModelX(x), my = ScreenToModelY(y);
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i)
        if (TLShape* shape = m_layers.at(i)->FindShapeAt(shapeClass, mx, my, deep))
            return shape;
    return nullptr;
}

TLShape* TLDraft::FindShapeWithInterfaceAtScreen(const TLInterfaceId& iid, int x, int y) const {
    const int mx = ScreenToModelX(x), my = ScreenToModelY(y);
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i)
        if (TLShape* shape = m_layers.at(i)->FindShapeWithInterfaceAt(iid, mx, my))
            return shape;
    return nullptr;
}

TLShape* TLDraft::FindDrawingShapeAtScreen(int x, int y, bool deep) const {
    const int mx = ScreenToModelX(x), my = ScreenToModelY(y);
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i)
        if (TLShape* shape = m_layers.at(i)->FindDrawingShapeAt(mx, my, deep))
            return shape;
    return nullptr;
}

TLShape* TLDraft::FindNextShapeAtScreen(int x, int y, TLShape*& selected) const {
    const int mx = ScreenToModelX(x), my = ScreenToModelY(y);
    selected = nullptr;
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i)
        if (TLShape* shape = m_layers.at(i)->FindNextShapeAt(mx, my, selected))
            return shape;
    return nullptr;
}

TLShape* TLDraft::GetShapeUnderMouse() const {
    const QPoint point = mapFromGlobal(QCursor::pos());
    return FindDrawingShapeAtScreen(point.x(), point.y(), false);
}

Qt::CursorShape TLDraft::GetCursorAt(int x, int y) const {
    const int mx = ScreenToModelX(x), my = ScreenToModelY(y);
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i) {
        const Qt::CursorShape cursor = m_layers.at(i)->GetCursorAtPoint(NoCursorHit, mx, my);
        if (cursor != NoCursorHit)
            return cursor;
    }
    return Qt::CrossCursor;
}

// --- Other operations ---

void TLDraft::PaperSizeChanged(TLPaperSize* paperSize) {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->PaperSizeChanged(paperSize);
    if (OnLayoutChanged)
        OnLayoutChanged(this);
    update();
}

void TLDraft::ClearErrorMarks() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->ClearErrorMarks();
    update();
}

void TLDraft::RestoreSelectionVersion() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->RestoreVersionOfSelection();
}

void TLDraft::IncrementSelectionVersion() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->IncrementVersionOfSelection();
}

TLHelpShapeClass TLDraft::GetHelpShapeClass() const {
    return helpShapeClassOf<TLHelpShape>();
}

// --- Writing ---

void TLDraft::WriteProperties(TLCadWriter& writer) {
    TLGraphicControl::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("GridVisible"));
    writer.WriteBoolean(m_gridVisible);
    writer.WritePropName(QStringLiteral("GridSize"));
    writer.WriteFloat(m_gridSize);
    writer.WritePropName(QStringLiteral("SnapToGrid"));
    writer.WriteBoolean(m_snapToGrid);
    writer.WritePropName(QStringLiteral("SnapSize"));
    writer.WriteFloat(m_snapSize);
}

void TLDraft::ForEachChild(const TLChildProc& proc) {
    proc(m_paperSize.get());
    // The first two layers are the document's own fixed layers; the document creates them.
    for (qsizetype i = 2; i < m_layers.size(); ++i)
        proc(m_layers.at(i));
}

// --- Painting ---

void TLDraft::DrawContent(QPainter& canvas, bool selectionPass, bool printing) {
    TLGraphicControl::DrawContent(canvas, selectionPass, printing);
    if (!printing && m_mouseMode == mmInserting)
        setCursor(m_dragCursor);
    if (!selectionPass)
        DrawGrid(canvas, printing);
    for (TLLayer* layer : std::as_const(m_layers)) {
        canvas.save();
        layer->Draw(canvas, selectionPass);
        canvas.restore();
    }
    if (selectionPass)
        PaintOverlay(canvas);
}

void TLDraft::PaintBackground(QPainter& canvas, bool printing) {
    if (printing)
        return;
    const int64_t paperWidth = PaperPixelWidth(), paperHeight = PaperPixelHeight();
    // Only the client area can be seen; the paper beyond it needs no filling.
    canvas.fillRect(
        QRect(0, 0, static_cast<int>(std::min<int64_t>(std::max<int64_t>(paperWidth, width()), width())),
              static_cast<int>(std::min<int64_t>(std::max<int64_t>(paperHeight, height()), height()))),
        ColorToQColor(GetColor(), ColorUse::Background));
    const QColor outside = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                          : palette().color(QPalette::Window);
    const int64_t zoomedWidth = roundHalfEven(GetZoom() * static_cast<long double>(paperWidth));
    const int64_t zoomedHeight = roundHalfEven(GetZoom() * static_cast<long double>(paperHeight));
    if (zoomedWidth < width())
        canvas.fillRect(
            QRect(static_cast<int>(zoomedWidth), 0, width() - static_cast<int>(zoomedWidth), height()),
            outside);
    if (zoomedHeight < height())
        canvas.fillRect(
            QRect(0, static_cast<int>(zoomedHeight), width(), height() - static_cast<int>(zoomedHeight)),
            outside);
}

namespace {

// The run mode while the paper is printed: any mode but editing leaves the editing aids out.
constexpr int printingRunMode = 2;

// The grid's lines are 0.1 mm wide on the screen.
constexpr int GridLineWidth = 100000;

// A pen of width pixels: dotted when one pixel wide, otherwise a geometric pen with flat ends, dashed
// 2 x width on, 2 x width off.
QPen gridPen(const QColor& color, int width) {
    if (width <= 1)
        return QPen(color, 1, Qt::DotLine);
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.0, 2.0});
    return pen;
}

// A model length in pixels of the device the canvas paints on.
int printerPixelsOf(const QPainter& canvas, int length) {
    const int dpi = canvas.device() ? canvas.device()->logicalDpiY() : 96;
    return static_cast<int>(roundHalfEven(static_cast<long double>(length) * dpi / 25400000.0L));
}

} // namespace

void TLDraft::DrawGrid(QPainter& canvas, bool printing) {
    if (!m_gridVisible)
        return;
    // The printed grid's width is measured in the printer's pixels, whatever the scale the page is drawn
    // at; the shape of its lines follows from it alone.
    int penWidth = 0;
    QPen pen;
    if (printing) {
        const int printerPixels = std::max(1, printerPixelsOf(canvas, GridLineWidth) / 2);
        pen = gridPen(Qt::black, printerPixels);
        const qreal scale = canvas.worldTransform().m22();
        pen.setWidthF(printerPixels / (scale > 0 ? scale : 1.0));
        penWidth = 1; // the dashes need no lining up with a partial paint
    } else {
        penWidth = std::max(1, LengthToPixelsY(GridLineWidth));
        pen = gridPen(ColorToQColor(TColor(0xC0C0C0)), penWidth); // clSilver
    }
    canvas.save();
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);

    const QRect clip = PaintClipRect(canvas);
    const int64_t paperRight =
        paperEdgePixel(GetZoom(), TLGraphicControl::GetDPIX(), m_paperSize->GetWidth(), GetScrollX());
    const int64_t paperBottom =
        paperEdgePixel(GetZoom(), TLGraphicControl::GetDPIY(), m_paperSize->GetHeight(), GetScrollY());
    const long double step = m_gridSize;
    // A line runs to the paper's far edge or the clip rectangle's, whichever comes first (exclusive).
    const int columnEnd = static_cast<int>(std::min<int64_t>(paperBottom, clip.top() + clip.height())) - 1;
    const int rowEnd = static_cast<int>(std::min<int64_t>(paperRight, clip.left() + clip.width())) - 1;

    // A wide pen's flat end leaves out the last pixel that a longer line covers: short of the paper's edge
    // the line runs on past the clip, which cuts it where a paint of the whole control would.
    const auto wideEnd = [&](int end, int64_t paperEdge) {
        return penWidth > 1 ? static_cast<int>(std::min<int64_t>(paperEdge - 1, int64_t(end) + 4 * penWidth))
                            : end;
    };
    if (columnEnd >= clip.top()) {
        // The columns start at the clip rectangle's top; their dots keep the places they have in a paint of
        // the whole control, so a partial paint matches it pixel for pixel.
        // A wide pen's dashes are laid out along the whole line, so its columns start on a whole period.
        const int period = 4 * penWidth;
        const int columnStart =
            penWidth > 1 ? clip.top() - ((clip.top() % period) + period) % period : clip.top();
        if (penWidth == 1)
            canvas.setPen(dashesFrom(pen, clip.top()));
        const long double pixelsPerStep = step / UnitsPerInch() * TLGraphicControl::GetDPIX() * GetZoom();
        forEachGridLine(
            pixelsPerStep, GetScrollX(), clip.left(), std::min<int64_t>(paperRight, clip.right()),
            [&](int64_t k) { return static_cast<int64_t>(DisplayToPixelX(k * step)); },
            [&](int x) { canvas.drawLine(x, columnStart, x, wideEnd(columnEnd, paperBottom)); });
    }
    if (rowEnd >= 0) {
        canvas.setPen(pen);
        const long double pixelsPerStep = step / UnitsPerInch() * TLGraphicControl::GetDPIY() * GetZoom();
        forEachGridLine(
            pixelsPerStep, GetScrollY(), clip.top(), std::min<int64_t>(paperBottom, clip.bottom()),
            [&](int64_t k) { return static_cast<int64_t>(DisplayToPixelY(k * step)); },
            [&](int y) { canvas.drawLine(0, y, wideEnd(rowEnd, paperRight), y); });
    }
    canvas.restore();
}

void TLDraft::SetUpPrinterPage(QPagedPaintDevice& printer) const {
    const QPageLayout page = m_paperSize->PageLayout();
    printer.setPageSize(page.pageSize());
    printer.setPageOrientation(page.orientation());
    // A printer that cannot print up to the paper's edge keeps the least margins it can.
    if (!printer.setPageMargins(page.margins(), page.units()))
        printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
}

void TLDraft::Print(QPagedPaintDevice& printer) {
    QPainter canvas(&printer);
    if (!canvas.isActive())
        return;
    // The shapes convert through the draft: print at zoom 1 without scroll, scaled to the printer.
    // The paper shows the circuit as it looks, without the marks for editing it: the link points leave out
    // their circles and crosses while the run mode is not editing.
    const double zoom = GetZoom();
    const int scrollX = GetScrollX(), scrollY = GetScrollY();
    TLGraphicControl::SetZoom(1.0);
    TLGraphicControl::SetScrollX(0);
    TLGraphicControl::SetScrollY(0);
    struct Restore {
        TLDraft* draft;
        double zoom;
        int scrollX, scrollY;
        int runMode;
        ~Restore() {
            draft->TLGraphicControl::SetZoom(zoom);
            draft->TLGraphicControl::SetScrollX(scrollX);
            draft->TLGraphicControl::SetScrollY(scrollY);
            draft->m_runMode = runMode;
        }
    } restore{this, zoom, scrollX, scrollY, m_runMode};
    m_runMode = printingRunMode;

    const QRect page = canvas.viewport();
    const qreal paperWidth = static_cast<qreal>(std::max<int64_t>(PaperPixelWidth(), 1));
    const qreal paperHeight = static_cast<qreal>(std::max<int64_t>(PaperPixelHeight(), 1));
    const qreal factor = std::min(page.width() / paperWidth, page.height() / paperHeight);
    // The side with room to spare is centred on the page.
    canvas.translate((page.width() - factor * paperWidth) / 2, (page.height() - factor * paperHeight) / 2);
    canvas.scale(factor, factor);
    canvas.setClipRect(QRectF(0, 0, paperWidth, paperHeight));
    // Only the first pass: the second draws the selection marks and grab handles, which are for the screen.
    DrawContent(canvas, false, true);
}

// --- Platform events ---

void TLDraft::enterEvent(QEnterEvent* event) {
    m_mouseInside = true;
    GuardEvent([&] { TLGraphicControl::enterEvent(event); });
}

void TLDraft::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    GuardEvent([&] {
        TLGraphicControl::leaveEvent(event);
        if (m_host)
            m_host->DraftMouseLeft();
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TLDraft::DoPlatformMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    if (m_host)
        m_host->DraftMouseMoved(x, y);
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

bool TLDraft::acceptsDrag(QDropEvent* event) {
    const QPoint point = event->position().toPoint();
    return OnDragOver && OnDragOver(this, event->source(), event->mimeData(), point.x(), point.y());
}

void TLDraft::answerDrag(QDropEvent* event) {
    // A failed answer refuses the drop.
    GuardEvent(
        [&] {
            if (acceptsDrag(event))
                event->acceptProposedAction();
            else
                event->ignore();
        },
        [event] { event->ignore(); });
}

void TLDraft::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void TLDraft::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void TLDraft::dropEvent(QDropEvent* event) {
    if (!OnDragDrop) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    GuardEvent(
        [&] {
            OnDragDrop(this, event->source(), event->mimeData(), point.x(), point.y());
            event->acceptProposedAction();
        },
        [event] { event->ignore(); });
}

Qt::DropAction TLDraft::BeginDrag(QMimeData* mimeData) {
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData);
    const QPixmap cursor = m_dragCursor.pixmap();
    if (!cursor.isNull()) {
        drag->setDragCursor(cursor, Qt::CopyAction);
        drag->setDragCursor(cursor, Qt::MoveAction);
        drag->setHotSpot(m_dragCursor.hotSpot());
    }
    const TDraftDragRunner& runner = CadServices().DraftDragRunner;
    const Qt::DropAction action =
        runner ? runner(drag) : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    QObject* target = drag->target();
    if (runner)
        drag->deleteLater();
    if (OnEndDrag)
        OnEndDrag(this, target);
    return action;
}
