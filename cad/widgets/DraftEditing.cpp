// The mouse editing of the draft: what a press, a move, a release and a double click do in each mouse
// mode, the clicked points of the drawing tools, the rubber overlay, and the arrow-key moves. The commands
// on the selection live in DraftCommands.cpp.

#include "cad/widgets/Draft.h"

#include "cad/core/ShapeInterfaces.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/ExceptionGuard.h"
#include "cad/widgets/PanningCursor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The rubber overlay: a dotted green line, 1 pixel wide, in copy mode.
const QColor OverlayColor(0, 0xC0, 0);

// The name of the layer that holds the user's shapes.
const QString DrawingLayerName = QStringLiteral("Drawing");

// The arrow-key steps: 1 mm, 0.1 mm with Ctrl.
constexpr int KeyStep = 1000000;
// With 1000000 units to the millimetre, one model unit is a nanometre, so an int coordinate
// reaches about 2147 mm to either side of zero.
constexpr int FineKeyStep = 100000;

// Ctrl without Shift.
bool ctrlAlone(Qt::KeyboardModifiers shift) {
    // Alt needs no test here, because MouseDown returns on Alt before the modifiers get this far.
    return (shift & Qt::ControlModifier) && !(shift & Qt::ShiftModifier);
}

// A rectangle outline over the pixels from (left, top) to (right - 1, bottom - 1), corners in any order.
void drawPixelRectangle(QPainter& canvas, QPoint a, QPoint b) {
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    // A one-pixel pen makes the outline one pixel larger than the rectangle's size, hence the - 1.
    // From (10, 10) to (20, 20) the size is 9 by 9 and the outline covers pixels 10 to 19. The
    // lower limit of 0 keeps coinciding corners from giving a negative size.
    canvas.drawRect(QRect(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0)));
}

// The topmost text of exactly the class TLText at (x, y) in the layer, looked for inside groups too.
TLShape* findPlainTextAt(TLShape* shape, int x, int y) {
    // An invisible shape ends the search for its whole subtree, so a visible text inside a hidden
    // group is not found.
    if (!shape->GetVisible())
        return nullptr;
    const TLShapeList& children = shape->GetChildren();
    // Children are searched from last to first, and before the shape itself, so the result is the
    // hit lying furthest in front. The parent's own area is not tested before descending.
    for (qsizetype i = children.size() - 1; i >= 0; --i)
        if (TLShape* found = findPlainTextAt(children.at(i), x, y))
            return found;
    // Comparing the meta-objects instead of casting leaves out classes derived from TLText.
    if (shape->metaObject() == &TLText::staticMetaObject && shape->HitTest(x, y))
        return shape;
    return nullptr;
}

} // namespace

Qt::CursorShape PanningCursor() {
    return Qt::ClosedHandCursor;
}

// --- Modes and kinds ---

void TLDraft::SetMouseMode(int mode) {
    // Leaving a mode drops the state that belongs to it: the clicked points and the mouse grab of
    // an insertion, the handle of a resize. Entering mmResizing keeps m_grabHandle, so a caller
    // can set the handle first and then switch the mode.
    m_mouseMode = mode;
    if (mode != mmInserting) {
        m_clickedPoints.clear();
        keepMouseGrab(false);
    }
    if (mode != mmResizing)
        m_grabHandle = nullptr;
    update();
}

void TLDraft::SetInsertKind(int kind) {
    m_insertKind = kind;
    m_clickedPoints.clear();
    // The last entry of m_clickedPoints is the rubber point that follows the mouse; the entries
    // before it are fixed clicks. A multi-click kind therefore starts with one entry, at the last
    // known mouse position.
    if (IsMultiClickKind(kind))
        m_clickedPoints.append(m_lastPoint);
    update();
}

bool TLDraft::multiClickInProgress() const {
    // One entry is just the rubber point. The first click fixes it and appends a new one, so a
    // size of 2 or more means that at least one click has been made.
    return m_mouseMode == mmInserting && IsMultiClickKind(m_insertKind) && m_clickedPoints.size() > 1;
}

void TLDraft::keepMouseGrab(bool keep) {
    // Between the clicks of a multi-click insertion the draft keeps the mouse, so moves outside it still
    // scroll the view and the next click always reaches it.
    if (keep && isVisible() && QWidget::mouseGrabber() != this)
        grabMouse();
    else if (!keep && QWidget::mouseGrabber() == this)
        releaseMouse();
}

// --- Mouse handlers ---

void TLDraft::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool doubleClick) {
    if (m_host)
        m_host->FocusEditor();
    else
        setFocus(Qt::MouseFocusReason);
    if ((shift & Qt::AltModifier) || button != Qt::LeftButton)
        return;
    // The three points start out equal and then part: m_pressPoint stays for the axis lock,
    // m_startPoint advances as a drag is carried out, and m_lastPoint follows the mouse.
    m_pressPoint = m_startPoint = m_lastPoint = QPoint(x, y);
    // The guard runs on each exit below, including the early return for a double click, so the
    // layers record the selection as the press has left it. ForgetSelection is the counterpart at
    // the release or on an abort.
    const auto finish = qScopeGuard([this] {
        RecordSelection();
        update();
    });
    // m_buttonDown stays false for a double click, so the release that follows it skips the
    // mode-specific steps in MouseUp.
    if (doubleClick)
        return;
    m_buttonDown = true;
    switch (m_mouseMode) {
    case mmPanning:
        setCursor(PanningCursor());
        break;
    case mmInserting:
        DeselectAll();
        if (IsMultiClickKind(m_insertKind)) {
            AddClickedPoint(m_pressPoint);
            // The click just fixed is now the point before the rubber point, so the rubber point
            // is constrained once more, against this new predecessor.
            UpdateLastClickedPoint(m_pressPoint);
        }
        break;
    case mmIdle:
        pressInIdleMode(shift);
        break;
    default:
        break;
    }
}

void TLDraft::pressInIdleMode(Qt::KeyboardModifiers shift) {
    const int x = m_pressPoint.x(), y = m_pressPoint.y();
    // Handles are tried first, then link points, then shapes, so a handle lying over a shape
    // resizes it instead of starting a move.
    if (auto* handle =
            qobject_cast<TLGrabHandle*>(FindShapeAtScreen(&TLGrabHandle::staticMetaObject, x, y, false))) {
        m_grabHandle = handle;
        SetMouseMode(mmResizing);
        // The resize step is pushed at the press, before the handle has been dragged; a move waits
        // for its first real displacement in dragSelection. The handle's position is kept as the
        // origin for the axis lock.
        GetUndoManager()->Push(TUndoObject::Create<TUndoResize>(this, handle->GetOwner()));
        m_moveOrigin = handle->GetPosition();
        return;
    }
    auto* linkPoint =
        qobject_cast<TLLinkPoint*>(FindShapeAtScreen(&TLLinkPoint::staticMetaObject, x, y, true));
    if (linkPoint && !linkPoint->IsAttached() && linkPoint->HitTestPixels(x, y)) {
        m_linkStartPoint = linkPoint;
        DeselectAll();
        SetMouseMode(mmLinking);
        return;
    }

    const bool selectOnly = ctrlAlone(shift);
    TLShape* selectedAtPoint = nullptr;
    // The search also reports through selectedAtPoint, which stays null unless the call sets it.
    // With Ctrl alone its result is the shape to select; otherwise the plain search at the point
    // decides.
    TLShape* const next = FindNextShapeAtScreen(x, y, selectedAtPoint);
    TLShape* clicked = selectOnly ? next : FindDrawingShapeAtScreen(x, y, false);
    if (selectOnly) {
        DeselectAll();
        if (clicked)
            clicked->Select();
    } else if (shift & Qt::ShiftModifier) {
        DeselectNested();
        if (clicked)
            clicked->SetSelected(!clicked->GetSelected());
    } else if (selectedAtPoint) {
        // Pressing on a shape that is already selected keeps the rest of the selection, so several
        // shapes can be dragged together. Pressing on an unselected one replaces the selection.
        clicked = selectedAtPoint;
        clicked->Select();
    } else if (clicked) {
        if (!clicked->GetSelected())
            DeselectAll();
        clicked->Select();
    } else {
        DeselectAll();
    }

    // Without a shape, or with Ctrl alone, the mode stays mmIdle and dragging draws the rubber
    // band. Shift may just have deselected the clicked shape; the move mode still starts, and
    // dragSelection returns early if nothing is selected.
    if (!selectOnly && clicked) {
        SetMouseMode(mmMoving);
        m_firstMove = true;
        m_moveOrigin = GetSelectionOrigin();
    }
}

void TLDraft::MouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    QPoint point(x, y);
    // The view scrolls along during a drag and between the clicks of a multi-click insertion;
    // plain hovering leaves the point as it came.
    if (m_buttonDown || multiClickInProgress())
        point = autoScroll(point);
    DoPlatformMouseMove(shift, point.x(), point.y());
    m_lastPoint = point;

    if (m_buttonDown) {
        switch (m_mouseMode) {
        case mmPanning:
            if (m_host)
                m_host->ScrollBy(m_startPoint, m_lastPoint);
            // The start point catches up after each step, so the next ScrollBy covers just the new
            // distance.
            m_startPoint = m_lastPoint;
            break;
        case mmMoving:
            dragSelection(shift);
            break;
        case mmResizing:
            dragGrabHandle(shift);
            break;
        case mmInserting:
            setCursor(m_dragCursor);
            break;
        case mmLinking:
            setCursor(GetCursorAt(point.x(), point.y()));
            break;
        default:
            break;
        }
        update();
        clearHint();
    } else if (m_mouseMode == mmInserting) {
        setCursor(m_dragCursor);
        if (IsMultiClickKind(m_insertKind)) {
            UpdateLastClickedPoint(m_lastPoint);
            update();
        }
        clearHint();
    } else {
        setCursor(GetCursorAt(point.x(), point.y()));
        showHintOf(FindDrawingShapeAtScreen(point.x(), point.y(), false));
    }
    DoMousePosition();
}

QPoint TLDraft::autoScroll(QPoint point) {
    // The inner std::max keeps the upper limit from falling below 0 in a draft of zero size, which
    // std::clamp does not allow.
    const QPoint clamped(std::clamp(point.x(), 0, std::max(width() - 1, 0)),
                         std::clamp(point.y(), 0, std::max(height() - 1, 0)));
    if (clamped == point || !m_host)
        return clamped;
    // The view scrolls by the overshoot; the start point keeps its model position.
    const int oldScrollX = GetScrollX(), oldScrollY = GetScrollY();
    QPoint from = point;
    m_host->ScrollBy(from, clamped);
    // The correction uses the scroll change actually reached, which may be less than the
    // overshoot. In a draft 400 pixels wide, x = 415 is clamped to 399; if the scroll position
    // grows by 16, the start point moves 16 pixels to the left.
    m_startPoint -= QPoint(GetScrollX() - oldScrollX, GetScrollY() - oldScrollY);
    return clamped;
}

TPoint TLDraft::applyAxisLock(Qt::KeyboardModifiers shift, TPoint point) const {
    if (!(shift & Qt::ControlModifier))
        return point;
    const QPoint distance = m_lastPoint - m_pressPoint;
    // The axis is chosen by the pixel distance since the press, while the locked coordinate comes
    // from the model origin. A press at (100, 100) and a mouse at (130, 110) give 10 < 30, so Y is
    // held and the drag runs horizontally. Equal distances hold X.
    if (std::abs(distance.y()) < std::abs(distance.x()))
        point.y = m_moveOrigin.y;
    else
        point.x = m_moveOrigin.x;
    return point;
}

void TLDraft::dragSelection(Qt::KeyboardModifiers shift) {
    const TPoint origin = GetSelectionOrigin();
    if (origin.x == INT_MAX || origin.y == INT_MAX)
        return; // nothing selected to move
    const TPoint moved{origin.x + PixelsToLengthX(m_lastPoint.x() - m_startPoint.x()),
                       origin.y + PixelsToLengthY(m_lastPoint.y() - m_startPoint.y())};
    // Snapping comes before the lock, so the held coordinate returns exactly to its origin even if
    // that lies off the grid.
    const TPoint target = applyAxisLock(shift, SnapModelPoint(moved));
    // m_startPoint is left alone here, so movements too small to change the snapped position add
    // up until they do.
    if (target == origin)
        return;
    if (m_firstMove) {
        // Only a real move leaves an undo step; a click without movement records nothing.
        GetUndoManager()->Push(TUndoObject::Create<TUndoMove>(this));
        m_firstMove = false;
    }
    const int dx = target.x - origin.x, dy = target.y - origin.y;
    MoveSelection(dx, dy);
    // The start point advances by the distance the shapes moved, not by that of the mouse. If the
    // mouse went 14 pixels and snapping allowed 10, the remaining 4 count towards the next move.
    m_startPoint += QPoint(LengthToPixelsX(dx), LengthToPixelsY(dy));
}

void TLDraft::dragGrabHandle(Qt::KeyboardModifiers shift) {
    auto* handle = qobject_cast<TLGrabHandle*>(m_grabHandle.data());
    TLLayer* drawing = FindLayer(DrawingLayerName);
    TLShapeList handles;
    if (drawing)
        drawing->CollectShapesOfClass(handles, &TLGrabHandle::staticMetaObject, true);
    // The handle is used only while it is still among those collected from the drawing layer. If
    // the handle or the layer is gone, the pointer is dropped and further moves do nothing.
    if (!handle || !handles.contains(handle)) {
        m_grabHandle = nullptr;
        return;
    }
    const TPoint point = SnapModelPoint({ScreenToModelX(m_lastPoint.x()), ScreenToModelY(m_lastPoint.y())});
    handle->DragTo(applyAxisLock(shift, point));
}

void TLDraft::showHintOf(TLShape* shape) {
    // Moving within the same shape leaves the tooltip as it is. clearHint resets m_hintShape, so
    // hovering over that shape later shows the hint again.
    if (shape == m_hintShape)
        return;
    m_hintShape = shape;
    if (shape)
        QToolTip::showText(mapToGlobal(m_lastPoint), shape->GetHint(), this);
    else
        QToolTip::hideText();
}

void TLDraft::clearHint() {
    m_hintShape = nullptr;
    QToolTip::hideText();
}

void TLDraft::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y) {
    m_lastPoint = QPoint(x, y);
    if (m_buttonDown) {
        switch (m_mouseMode) {
        case mmIdle:
            // With Shift or Ctrl the band adds to the existing selection; otherwise it replaces
            // it.
            if (!(shift & (Qt::ShiftModifier | Qt::ControlModifier)))
                DeselectAll();
            SelectInScreenRect(m_startPoint, m_lastPoint);
            break;
        case mmInserting:
            // A multi-click kind goes on after the release and keeps the mouse; the other kinds
            // are finished by this one drag from m_startPoint to m_lastPoint.
            if (IsMultiClickKind(m_insertKind))
                keepMouseGrab(true);
            else
                EndInsertion();
            break;
        case mmLinking:
            m_linkEndPoint =
                qobject_cast<TLLinkPoint*>(FindShapeAtScreen(&TLLinkPoint::staticMetaObject, x, y, true));
            if (m_linkStartPoint && m_linkEndPoint && m_linkEndPoint->CanLinkTo(m_linkStartPoint))
                DoCreateLinkLine();
            break;
        default:
            break;
        }
        // The mode must stay mmInserting here, since leaving it would clear the points clicked so
        // far.
        if (multiClickInProgress()) {
            m_buttonDown = false;
            ForgetSelection();
            update();
        } else {
            if (m_mouseMode == mmMoving || m_mouseMode == mmResizing || m_mouseMode == mmLinking)
                SetMouseMode(mmIdle);
            m_buttonDown = false;
        }
    }
    ForgetSelection();
    update();
}

void TLDraft::DblClick() {
    if (m_mouseMode == mmInserting && IsMultiClickKind(m_insertKind)) {
        EndInsertion();
        return;
    }
    if (m_mouseMode == mmIdle || m_mouseMode == mmPanning) {
        const int mx = ScreenToModelX(m_lastPoint.x()), my = ScreenToModelY(m_lastPoint.y());
        TLShape* shape = nullptr;
        // Texts come first, from the last layer to the first and without the locked ones, so a
        // text inside a group is preferred to the shape that the general search would return.
        for (qsizetype i = m_layers.size() - 1; i >= 0 && !shape; --i)
            if (!m_layers.at(i)->GetLocked())
                shape = findPlainTextAt(m_layers.at(i), mx, my);
        if (!shape)
            shape = FindDrawingShapeAtScreen(m_lastPoint.x(), m_lastPoint.y(), false);
        // OnDblClick is the fallback when no shape was hit, no shape handler is set, or the mode
        // is another one.
        if (shape && OnShapeDblClick) {
            OnShapeDblClick(this, shape);
            return;
        }
    }
    if (OnDblClick)
        OnDblClick(this);
}

// --- Qt's mouse events ---

// Each runs guarded: a failing step (an event handler of the program, an edit) is reported and the mouse
// action is abandoned, so the next one starts afresh.

void TLDraft::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    GuardEvent([&] { MouseDown(event->button(), event->modifiers(), point.x(), point.y()); },
               [this] { AbortMouseAction(); });
}

void TLDraft::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    GuardEvent([&] { MouseMove(event->modifiers(), point.x(), point.y()); }, [this] { AbortMouseAction(); });
}

void TLDraft::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    GuardEvent([&] { MouseUp(event->button(), event->modifiers(), point.x(), point.y()); },
               [this] { AbortMouseAction(); });
}

void TLDraft::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here instead of as a press: it runs the press steps
    // that a double click keeps, then the double-click step.
    const QPoint point = event->position().toPoint();
    GuardEvent(
        [&] {
            // MouseDown runs for whichever button was pressed, but it sets m_lastPoint, which
            // DblClick depends on, only for the left button without Alt.
            MouseDown(event->button(), event->modifiers(), point.x(), point.y(), true);
            if (event->button() == Qt::LeftButton)
                DblClick();
        },
        [this] { AbortMouseAction(); });
}

void TLDraft::AbortMouseAction() {
    m_buttonDown = false;
    m_linkStartPoint = nullptr;
    m_linkEndPoint = nullptr;
    if (m_mouseMode == mmMoving || m_mouseMode == mmResizing || m_mouseMode == mmLinking)
        SetMouseMode(mmIdle);
    else if (m_mouseMode == mmInserting)
        SetInsertKind(m_insertKind); // the drawing tool starts over
    // An insertion keeps its mode after an abort, so SetMouseMode is not there to release the
    // mouse; it is done here for all modes.
    keepMouseGrab(false);
    ForgetSelection();
    update();
}

// --- Insertion ---

void TLDraft::EndInsertion() {
    if (!OnInsertShape) {
        SetMouseMode(mmIdle);
        return;
    }
    const TPoint p1 = SnapModelPoint({ScreenToModelX(m_startPoint.x()), ScreenToModelY(m_startPoint.y())});
    const TPoint p2 = SnapModelPoint({ScreenToModelX(m_lastPoint.x()), ScreenToModelY(m_lastPoint.y())});
    DeselectAll();

    // The double click that ends an insertion leaves copies of its point at the end.
    QList<QPoint> clicked = m_clickedPoints;
    // Clicking A and double-clicking B leaves A, B, B; the last entry goes and A, B remain. At
    // least two points are kept, even if they coincide.
    while (clicked.size() > 2 && clicked.last() == clicked.at(clicked.size() - 2))
        clicked.removeLast();
    QList<TPoint> points;
    points.reserve(clicked.size());
    for (const QPoint& point : std::as_const(clicked))
        points.append(ScreenToModelSnapped({point.x(), point.y()}));

    // The handler may return null. Then nothing is selected or recorded, but the mode still ends
    // and OnInsertFinished is still called.
    if (TLShape* shape = OnInsertShape(this, p2.x, p2.y, m_insertKind, points)) {
        if (!Supports<ILFixedShape>(shape))
            shape->SetBoundsRect({p1.x, p1.y, p2.x, p2.y});
        shape->Select();
        // The record is created once the shape has its bounds and is selected, so it sees the
        // shape in its final state.
        GetUndoManager()->Push(TUndoObject::Create<TUndoInsert>(this));
    }
    SetMouseMode(mmIdle);
    // The mode is already idle when the handler runs, so a handler that starts another insertion
    // is not overruled afterwards.
    if (OnInsertFinished)
        OnInsertFinished(this);
}

void TLDraft::DoCreateLinkLine() {
    if (!OnCreateLinkLine)
        return;
    if (TLShape* line = OnCreateLinkLine(this, m_linkStartPoint, m_linkEndPoint)) {
        line->Select();
        GetUndoManager()->Push(TUndoObject::Create<TUndoInsert>(this));
    }
}

QPoint TLDraft::constrainClickedPoint(QPoint point) const {
    // A manual link line runs axis-parallel: the new point keeps the X (vertical segment) or the Y
    // (horizontal segment) of the point before the rubber point.
    if (m_insertKind == ikManualLinkLine && m_clickedPoints.size() >= 2) {
        const QPoint previous = m_clickedPoints.at(m_clickedPoints.size() - 2);
        // With the previous point at (0, 0), a mouse at (50, 20) gives 20 < 50, so Y is taken over
        // and the point becomes (50, 0) before snapping. Equal distances give a vertical segment.
        if (std::abs(point.y() - previous.y()) >= std::abs(point.x() - previous.x()))
            point.setX(previous.x());
        else
            point.setY(previous.y());
    }
    return SnapScreenPoint(point);
}

void TLDraft::AddClickedPoint(QPoint point) {
    const QPoint clicked = constrainClickedPoint(point);
    if (m_clickedPoints.isEmpty())
        m_clickedPoints.append(clicked);
    else
        m_clickedPoints.last() = clicked;
    // The former rubber point has become the fixed click, and its copy takes over the role of
    // following the mouse.
    m_clickedPoints.append(clicked); // the new rubber point
}

void TLDraft::UpdateLastClickedPoint(QPoint point) {
    const QPoint clicked = constrainClickedPoint(point);
    if (m_clickedPoints.isEmpty())
        m_clickedPoints.append(clicked);
    else
        m_clickedPoints.last() = clicked;
}

// --- Overlay ---

void TLDraft::DrawOverlay(QPainter& canvas, int kind) {
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(OverlayColor, 1, Qt::DotLine);
    pen.setCosmetic(true);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    // The rubber band and the link line follow the raw mouse position; insertions are previewed at
    // the snapped points.
    const bool snapped = m_mouseMode != mmIdle && m_mouseMode != mmLinking;
    const QPoint from = snapped ? SnapScreenPoint(m_startPoint) : m_startPoint;
    const QPoint to = snapped ? SnapScreenPoint(m_lastPoint) : m_lastPoint;
    switch (kind) {
    case ikLine:
        canvas.drawLine(from, to);
        break;
    case ikLinkPoint:
        drawPixelRectangle(canvas, to, to + QPoint(10, 10));
        break;
    case ikPolyLine:
    case ikPolygon:
    case ikManualLinkLine:
        // The polyline includes the rubber point as its last vertex. A polygon is drawn open as
        // well, without the closing edge.
        if (!m_clickedPoints.isEmpty())
            canvas.drawPolyline(QPolygon(m_clickedPoints));
        break;
    default:
        drawPixelRectangle(canvas, from, to);
        break;
    }
    canvas.restore();
}

void TLDraft::PaintOverlay(QPainter& canvas) {
    // Between clicks no button is down, so a multi-click insertion needs its own condition to stay
    // visible. Moving, resizing and panning draw no overlay.
    if (!m_buttonDown && !multiClickInProgress())
        return;
    switch (m_mouseMode) {
    case mmIdle:
        DrawOverlay(canvas, ikRectangle); // the rubber band
        break;
    case mmInserting:
        DrawOverlay(canvas, m_insertKind);
        break;
    case mmLinking:
        DrawOverlay(canvas, ikLine);
        break;
    default:
        break;
    }
}

// --- Selection helpers of the mouse editing ---

void TLDraft::RecordSelection() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->RecordSelection();
}

void TLDraft::ForgetSelection() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->ForgetSelection();
}

void TLDraft::SelectInScreenRect(QPoint from, QPoint to) {
    // Sorting the corners lets the band be drawn in any direction: from (30, 40) to (10, 20) gives
    // left 10, top 20, right 30, bottom 40.
    const TRect pixels{std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                       std::max(from.y(), to.y())};
    const TRect rect = ScreenToModelRect(pixels);
    for (TLLayer* layer : std::as_const(m_layers))
        layer->SelectInRect(rect);
}

TPoint TLDraft::GetSelectionOrigin() const {
    // The bounds of the topmost selected shapes of every layer, so that a shape selected inside a group
    // counts too; (largest integer, largest integer) when nothing is selected.
    TPoint origin{INT_MAX, INT_MAX};
    for (TLLayer* layer : m_layers) {
        const TRect bounds = layer->GetSelectionBounds();
        // The two minima are independent, so the origin may combine two layers: bounds starting at
        // (5, 9) and (7, 3) give (5, 3).
        origin.x = std::min(origin.x, bounds.left);
        origin.y = std::min(origin.y, bounds.top);
    }
    return origin;
}

void TLDraft::DeselectNested() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->DeselectNested();
}

void TLDraft::MoveSelection(int dx, int dy) {
    // No undo step is recorded here; dragSelection and MoveSelectionByKey push theirs before
    // calling.
    for (TLLayer* layer : std::as_const(m_layers))
        layer->MoveSelected(dx, dy);
    update();
}

void TLDraft::MoveSelectionByKey(int key, Qt::KeyboardModifiers shift) {
    const int step = (shift & Qt::ControlModifier) ? FineKeyStep : KeyStep;
    QPoint delta;
    switch (key) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    default:
        // Returning before the push means that other keys leave no undo step. Each arrow key press
        // records its own step and moves by the fixed distance without snapping.
        return;
    }
    GetUndoManager()->Push(TUndoObject::Create<TUndoMove>(this));
    MoveSelection(delta.x(), delta.y());
}

void TLDraft::DoMousePosition() {
    if (m_mouseInside && OnMousePosition)
        OnMousePosition(this, static_cast<double>(PixelXToDisplay(m_lastPoint.x())),
                        static_cast<double>(PixelYToDisplay(m_lastPoint.y())));
}
