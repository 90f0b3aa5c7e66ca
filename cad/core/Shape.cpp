#include "cad/core/Shape.h"

#include "cad/core/ClassList.h"
#include "cad/core/Prefetch.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Geometry.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <optional>

TLShape::TLShape(TLShape* owner, ILDraft* draft, const QString& name)
    : TLBaseShape(owner), m_requestedName(name), m_draft(draft) {}

// --- Life cycle ---

void TLShape::AfterConstruction() {
    TLBaseShape::AfterConstruction();
    m_loading = false;
    m_name = TLShapeNameProvider::Instance().UniqueName(this, m_requestedName);
    m_nameGiven = true;
    m_requestedName.clear();
    m_hasUserData = true;
    if (TLShape* owner = GetOwner())
        owner->AddChild(this);
    if (!IsGrabHandle())
        ReportChange();
}

void TLShape::BeforeDestruction() {
    if (TLShape* owner = GetOwner())
        owner->RemoveChild(this);
    m_hasUserData = false;
    m_userData.reset();
    freeChildren();
    if (!IsGrabHandle())
        ReportChange();
    if (m_nameGiven)
        TLShapeNameProvider::Instance().ReleaseName(this, m_name);
    TLBaseShape::BeforeDestruction();
}

void TLShape::freeChildren() {
    while (!m_children.isEmpty()) {
        TLShape* child = m_children.constFirst();
        child->Free(); // takes itself out of the children
        if (!m_children.isEmpty() && m_children.constFirst() == child)
            m_children.removeFirst();
    }
}

void TLShape::ReportChange() {
    if (m_draft)
        m_draft->ShapeChanged(this);
}

TLUserData* TLShape::GetUserData() const {
    if (!m_userData && m_hasUserData)
        m_userData = CreateOwned<TLUserData>(const_cast<TLShape*>(this));
    return m_userData.get();
}

// --- Writing ---

void TLShape::ForEachChild(const TLChildProc& proc) {
    TLBaseShape::ForEachChild(proc);
    if (m_userData && m_userData->Count() > 0)
        proc(m_userData.get());
    visitChildren([&](TLShape* child) {
        if (!child->IsGrabHandle())
            proc(child);
    });
}

void TLShape::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Locked"));
    writer.WriteBoolean(GetLocked());
    writer.WritePropName(QStringLiteral("Visible"));
    writer.WriteBoolean(m_visible);
}

QString TLShape::SaveToString() {
    TLCadWriter writer;
    writer.WriteObject(this);
    return writer.GetText();
}

TLReaderClass TLShape::GetReaderClass() const {
    return readerClassOf<TLCadReader>();
}

// --- State ---

int TLShape::IndexOfChild(const TLShape* child) const {
    return static_cast<int>(m_children.indexOf(const_cast<TLShape*>(child)));
}

bool TLShape::GetLocked() const {
    if (m_locked)
        return true;
    const TLShape* owner = GetOwner();
    return owner && owner->GetLocked();
}

void TLShape::SetName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    ReportChange();
}

void TLShape::SetLocked(bool value) {
    if (value == m_locked)
        return;
    m_locked = value;
    ReportChange();
}

void TLShape::SetVisible(bool value) {
    if (value == m_visible)
        return;
    m_visible = value;
    UpdateBounds();
    ReportChange();
}

void TLShape::SetSelected(bool value) {
    if (value)
        Select();
    else
        Deselect();
}

void TLShape::Lock() {
    if (m_locked)
        return;
    SetLocked(true);
    if (m_selected) { // the grab handles follow the lock
        Deselect();
        Select();
    }
}

void TLShape::UnlockAll() {
    visitChildren([&](TLShape* child) { child->UnlockAll(); });
    if (!m_locked)
        return;
    SetLocked(false);
    if (m_selected) {
        Deselect();
        Select();
    }
}

TLLayer* TLShape::GetLayer() const {
    for (TLShape* shape = GetOwner(); shape; shape = shape->GetOwner()) {
        if (TLLayer* layer = shape->AsLayer())
            return layer;
    }
    return nullptr;
}

bool TLShape::IsGoingAway() const {
    if (m_draft && m_draft->IsClosing())
        return true;
    for (const TLShape* shape = this; shape; shape = shape->GetOwner()) {
        if (shape->IsDestroying())
            return true;
    }
    return false;
}

TLShape* TLShape::GetTopShape() {
    TLShape* shape = this;
    while (shape->GetOwner() && !shape->GetOwner()->AsLayer())
        shape = shape->GetOwner();
    return shape;
}

Qt::CursorShape TLShape::GetCursorAt(int, int) const {
    return Qt::ArrowCursor;
}

// --- Tree ---

void TLShape::InsertChild(int index, TLShape* child) {
    if (!child || index < -1 || index > m_children.size())
        return;
    // A child that moves here from another owner leaves that one first, so no owner keeps it twice.
    if (TLShape* former = child->GetOwner(); former && former != this)
        former->RemoveChild(child);
    if (index == -1)
        m_children.append(child);
    else
        m_children.insert(index, child);
    child->OnBoundsChanged = [this](TLShape* sender) { ChildBoundsChanged(sender); };
    child->SetOwner(this);
    if (HasPlainBounds() && !m_boundsStale)
        uniteChildBounds(child->GetBoundsRect());
    else
        UpdateBounds();
    if (!child->IsGrabHandle())
        ReportChange();
}

void TLShape::RemoveChild(TLShape* child) {
    if (!m_children.removeOne(child))
        return;
    // The next bounds change recomputes in full. The child keeps no link here: it may outlive this shape
    // or join another owner. A child that is being freed keeps its owner for the rest of its teardown,
    // which still asks for its root.
    m_boundsStale = true;
    child->OnBoundsChanged = nullptr;
    if (!child->IsDestroying())
        child->SetOwner(nullptr);
}

void TLShape::DeleteChild(int index) {
    if (index < 0 || index >= m_children.size())
        return;
    m_children.at(index)->Free();
    UpdateBounds();
}

void TLShape::ClearChildren() {
    freeChildren();
    m_boundsRect = {};
    m_hasChildrenBounds = false;
    ReportChange();
}

void TLShape::ChildBoundsChanged(TLShape* sender) {
    // A shape being freed has left its owner, so nobody reads its bounds any more; recomputing them for
    // every child that changes while its siblings go (a contact relabelled as its relay is freed) would
    // make freeing a layer quadratic in its shapes.
    if (IsDestroying())
        return;
    if (canUniteChild(sender))
        uniteChildBounds(sender->m_boundsRect);
    else
        UpdateBounds();
}

bool TLShape::canUniteChild(const TLShape* child) const {
    if (!child || !HasPlainBounds() || m_boundsStale || child->GetOwner() != this)
        return false;
    const TRect before = child->m_previousBounds;
    if (IsEmptyRect(before)) // a single point added nothing to these bounds
        return true;
    const TRect after = NormalizeRect(child->m_boundsRect);
    const TRect old = NormalizeRect(before);
    const bool grew = after.left <= old.left && after.top <= old.top && after.right >= old.right &&
                      after.bottom >= old.bottom;
    // A child that lay strictly inside the union defined none of its edges: other children hold every
    // edge, so taking its old rectangle out changes nothing and its new one can be united in. This keeps
    // a moving piston or ball from walking every shape of its layer.
    const TRect& all = m_childrenBounds;
    const bool wasInside = m_hasChildrenBounds && old.left > all.left && old.top > all.top &&
                           old.right < all.right && old.bottom < all.bottom;
    return grew || wasInside;
}

void TLShape::uniteChildBounds(const TRect& childBounds) {
    addToChildrenBounds(childBounds);
    setBounds(ownAndChildrenBounds());
}

void TLShape::UpdateBounds() {
    m_hasChildrenBounds = false;
    visitChildren([&](TLShape* child) { addToChildrenBounds(child->GetBoundsRect()); });
    m_boundsStale = false;
    setBounds(ownAndChildrenBounds());
}

void TLShape::SetBoundsWithoutChildren(const TRect& rect) {
    m_hasChildrenBounds = false;
    m_boundsStale = false;
    setBounds(NormalizeRect(rect));
}

void TLShape::addToChildrenBounds(const TRect& childBounds) {
    if (IsEmptyRect(childBounds)) // a child that is a single point adds nothing
        return;
    m_childrenBounds =
        m_hasChildrenBounds ? UnionRects(m_childrenBounds, childBounds) : NormalizeRect(childBounds);
    m_hasChildrenBounds = true;
}

TRect TLShape::ownAndChildrenBounds() const {
    const TRect own = NormalizeRect(GetOwnRect()); // always counts, also the empty rectangle at the origin
    return m_hasChildrenBounds ? UnionRects(own, m_childrenBounds) : own;
}

void TLShape::setBounds(const TRect& bounds) {
    m_previousBounds = m_boundsRect;
    m_boundsRect = bounds;
    if (m_draft && bounds != m_previousBounds)
        m_draft->ShapeBoundsChanged(this, m_previousBounds);
    if (OnBoundsChanged)
        OnBoundsChanged(this);
}

TLShape* TLShape::Clone(TLShape* owner, bool deep) {
    const TLClass::ShapeFactory create = ClassType().createShape;
    if (!create)
        return nullptr;
    TLShape* clone = create(owner, m_draft, QString());
    if (deep) {
        const TLShapeList children = m_children; // the clone may be inserted among them
        try {
            for (TLShape* child : children)
                child->Clone(clone, true);
        } catch (...) {
            clone->Free();
            throw;
        }
    }
    return clone;
}

// --- Loading ---

void TLShape::BeginLoad() {
    m_loading = true;
}

void TLShape::EndLoad() {
    m_loading = false;
    UpdateBounds();
    if (m_draft)
        m_draft->ShapeLoaded(this);
}

void TLShape::Loaded() {
    visitChildren([&](TLShape* child) { child->Loaded(); });
    EndLoad();
}

// --- Geometry ---

void TLShape::DoMoveBy(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    visitChildren([&](TLShape* child) { child->DoMoveBy(dx, dy); });
    ReportChange();
}

void TLShape::DoMoveTo(int x, int y) {
    DoMoveBy(x - GetLeft(), y - GetTop());
}

void TLShape::MoveBy(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    DoMoveBy(dx, dy);
    PositionChanged(0);
}

void TLShape::MoveTo(int x, int y) {
    DoMoveTo(x, y);
    PositionChanged(0);
}

void TLShape::PositionChanged(int reroute) {
    visitChildren([&](TLShape* child) { child->PositionChanged(reroute); });
}

void TLShape::MoveSelected(int dx, int dy) {
    visitChildren([&](TLShape* child) {
        if (child->GetSelected())
            child->DoMoveBy(dx, dy);
        else
            child->MoveSelected(dx, dy);
    });
}

void TLShape::DoResize(TPoint origin, TPoint from, TPoint to) {
    visitChildren([&](TLShape* child) { child->DoResize(origin, from, to); });
    ReportChange();
}

void TLShape::Resize(TPoint origin, TPoint from, TPoint to) {
    if (from == to)
        return;
    DoResize(origin, from, to);
    PositionChanged(0);
}

void TLShape::FlipHorizontal(int axis) {
    if (GetLocked())
        return;
    visitChildren([&](TLShape* child) { child->FlipHorizontal(axis); });
    ReportChange();
}

void TLShape::FlipVertical(int axis) {
    if (GetLocked())
        return;
    visitChildren([&](TLShape* child) { child->FlipVertical(axis); });
    ReportChange();
}

void TLShape::RotateLeft(int cx, int cy) {
    if (GetLocked())
        return;
    visitChildren([&](TLShape* child) { child->RotateLeft(cx, cy); });
    ReportChange();
}

void TLShape::RotateRight(int cx, int cy) {
    if (GetLocked())
        return;
    visitChildren([&](TLShape* child) { child->RotateRight(cx, cy); });
    ReportChange();
}

void TLShape::RotateRightAroundCenter() {
    RotateRight(GetLeft() + GetWidth() / 2, GetTop() + GetHeight() / 2);
}

void TLShape::SetBoundsRect(const TRect&) {
    ReportChange();
}

void TLShape::MoveGrabHandle(TLShape*, TPoint, TPoint) {
    ReportChange();
}

void TLShape::ConnectLinkPoints() {
    visitChildren([&](TLShape* child) { child->ConnectLinkPoints(); });
}

void TLShape::ConnectLinkPointsInRect(const TRect& rect) {
    visitChildren([&](TLShape* child) { child->ConnectLinkPointsInRect(rect); });
}

void TLShape::IncrementVersion() {
    visitChildren([&](TLShape* child) { child->IncrementVersion(); });
}

void TLShape::RestoreVersion() {
    visitChildren([&](TLShape* child) { child->RestoreVersion(); });
}

// --- Style appliers ---

bool TLShape::skipsStyle(bool fixedMatters) const {
    return GetLocked() || (fixedMatters && SupportsInterface<ILFixedShape>());
}

void TLShape::ApplyArrowStyle(Cad::TArrowStyle value) {
    if (skipsStyle(true))
        return;
    visitChildren([&](TLShape* child) { child->ApplyArrowStyle(value); });
    ReportChange();
}

void TLShape::ApplyBrushColor(TColor value) {
    if (skipsStyle(true))
        return;
    visitChildren([&](TLShape* child) { child->ApplyBrushColor(value); });
}

void TLShape::ApplyPenColor(TColor value) {
    if (skipsStyle(true))
        return;
    visitChildren([&](TLShape* child) { child->ApplyPenColor(value); });
}

void TLShape::ApplyPenStyle(Cad::TPenStyle value) {
    if (skipsStyle(true))
        return;
    visitChildren([&](TLShape* child) { child->ApplyPenStyle(value); });
}

void TLShape::ApplyPenWidth(int value) {
    if (skipsStyle(true))
        return;
    visitChildren([&](TLShape* child) { child->ApplyPenWidth(value); });
}

void TLShape::ApplyFontName(const QString& value) {
    if (skipsStyle(false))
        return;
    visitChildren([&](TLShape* child) { child->ApplyFontName(value); });
}

void TLShape::ApplyTextColor(TColor value) {
    if (skipsStyle(false))
        return;
    visitChildren([&](TLShape* child) { child->ApplyTextColor(value); });
}

void TLShape::ApplyTextHeight(int value) {
    if (skipsStyle(false))
        return;
    visitChildren([&](TLShape* child) { child->ApplyTextHeight(value); });
}

// --- Painting and selection ---

namespace {

TRect canvasClipRect(const QPainter& canvas) {
    QRect rect;
    if (canvas.hasClipping()) {
        rect = canvas.clipBoundingRect().toAlignedRect();
    } else {
        const QPaintDevice* device = canvas.device();
        const QRect deviceRect = device ? QRect(0, 0, device->width(), device->height()) : QRect();
        rect = canvas.worldTransform().inverted().mapRect(deviceRect);
    }
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The outermost Draw in progress on this thread: its canvas and, once asked for, its clip rectangle and
// the model area inside the clip for one draft.
struct DrawInProgress {
    const QPainter* canvas = nullptr;
    int depth = 0;
    std::optional<TRect> clip;
    const ILDraft* insideDraft = nullptr;
    std::optional<TRect> inside;
};
thread_local DrawInProgress t_draw;

// Whether normalised pixel bounds meet the clip rectangle (both edges of each counted in).
bool pixelsMeetClip(const TRect& bounds, const TRect& clip) {
    return std::max(bounds.left, clip.left) <= std::min(bounds.right, clip.right) &&
           std::max(bounds.top, clip.top) <= std::min(bounds.bottom, clip.bottom);
}

// Whether two normalised rectangles share a point (both edges of each counted in).
bool overlaps(const TRect& a, const TRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A model rectangle whose corners the draft converts to pixels within the clip. The conversion never
// turns the order of two positions round, so any rectangle that overlaps this one reaches from at most
// the clip's right (bottom) edge to at least its left (top) edge and so meets the clip. Empty when the
// clip is too small or the conversion does not bear it out.
std::optional<TRect> modelInsideClip(const ILDraft& draft, const TRect& clip) {
    if (int64_t(clip.right) - clip.left < 3 || int64_t(clip.bottom) - clip.top < 3)
        return std::nullopt;
    const TRect inside = NormalizeRect(
        draft.ScreenToModelRect({clip.left + 1, clip.top + 1, clip.right - 1, clip.bottom - 1}));
    const TRect pixels = draft.ModelToScreenRect(inside);
    const bool within = clip.left <= pixels.left && pixels.left <= pixels.right &&
                        pixels.right <= clip.right && clip.top <= pixels.top && pixels.top <= pixels.bottom &&
                        pixels.bottom <= clip.bottom;
    return within ? std::optional(inside) : std::nullopt;
}

// The leading bytes of a shape object, which hold every field that Draw and the figures' painting read.
constexpr std::size_t kDrawnShapeBytes = 512;
// How many shapes ahead of the one that draws its object is fetched; its lists and their items follow one
// shape apart, so that each has a shape's painting time to arrive.
constexpr qsizetype kDrawPrefetchDistance = 3;

// The hints for the children that follow child i: the object of the third, the lists of the second and
// the items of the next one.
void prefetchChildrenAhead(const TLShape* const* children, qsizetype count, qsizetype i) {
    if (i + kDrawPrefetchDistance < count)
        PrefetchMemory(children[i + kDrawPrefetchDistance], kDrawnShapeBytes);
    if (i + 2 < count)
        children[i + 2]->PrefetchForDraw(TLShape::TDrawData::Lists);
    if (i + 1 < count)
        children[i + 1]->PrefetchForDraw(TLShape::TDrawData::Items);
}

class DrawScope {
public:
    explicit DrawScope(const QPainter& canvas) {
        if (t_draw.depth++ == 0) {
            t_draw.canvas = &canvas;
            t_draw.clip.reset();
            t_draw.insideDraft = nullptr;
            t_draw.inside.reset();
        }
    }
    ~DrawScope() {
        if (--t_draw.depth == 0) {
            t_draw.canvas = nullptr;
            t_draw.insideDraft = nullptr;
        }
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
};

} // namespace

void TLShape::Draw(QPainter& canvas, bool secondPass) {
    if (!m_visible)
        return;
    const DrawScope scope(canvas);
    Paint(canvas, secondPass);
    // Painting leaves the tree as it is, so the children are walked in place, without the copy of the list
    // (and its reference counting) that a walk which may free shapes needs; a paint that changed the list
    // all the same ends the walk rather than hand out a freed child.
    const TLShape* const* children = m_children.constData();
    const qsizetype count = m_children.size();
    for (qsizetype i = 0; i < count; ++i) {
        prefetchChildrenAhead(children, count, i);
        m_children.at(i)->Draw(canvas, secondPass);
        if (m_children.constData() != children || m_children.size() != count)
            break;
    }
}

TRect TLShape::DrawClipRect(const QPainter& canvas) {
    if (t_draw.canvas != &canvas)
        return canvasClipRect(canvas);
    if (!t_draw.clip)
        t_draw.clip = canvasClipRect(canvas);
    return *t_draw.clip;
}

bool TLShape::MeetsDrawClip(const QPainter& canvas, const ILDraft& draft, const TRect& modelRect) {
    const TRect clip = DrawClipRect(canvas);
    if (t_draw.canvas == &canvas) {
        if (t_draw.insideDraft != &draft) {
            t_draw.insideDraft = &draft;
            t_draw.inside = modelInsideClip(draft, clip);
        }
        if (t_draw.inside && overlaps(NormalizeRect(modelRect), *t_draw.inside))
            return true;
    }
    return pixelsMeetClip(NormalizeRect(draft.ModelToScreenRect(modelRect)), clip);
}

void TLShape::Paint(QPainter&, bool) {}

void TLShape::PrefetchForDraw(TDrawData data) const {
    if (data == TDrawData::Lists) {
        PrefetchMemory(m_children.constData(), m_children.size() * sizeof(TLShape*));
        return;
    }
    const qsizetype count = std::min<qsizetype>(m_children.size(), kDrawPrefetchDistance);
    for (qsizetype i = 0; i < count; ++i)
        PrefetchMemory(m_children.at(i), kDrawnShapeBytes);
}

void TLShape::Select() {
    m_selected = true;
}

void TLShape::Deselect() {
    m_selected = false;
    for (qsizetype i = m_children.size() - 1; i >= 0; --i) {
        if (i < m_children.size() && m_children.at(i)->IsGrabHandle())
            m_children.at(i)->Free();
    }
    visitChildren([&](TLShape* child) { child->Deselect(); });
}

void TLShape::SelectInRect(const TRect& rect) {
    if (PointInRect(m_boundsRect.topLeft(), rect) && PointInRect(m_boundsRect.bottomRight(), rect))
        Select();
}

bool TLShape::HitTest(int x, int y) const {
    return PointInRect({x, y}, m_boundsRect);
}
