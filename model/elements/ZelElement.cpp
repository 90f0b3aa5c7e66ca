/*
 * Implements the common behaviour of circuit elements: links in pairs, a run state handed down to
 * child elements, a reference point that moves with the nodes, and a part number that spreads
 * along the links. A link is made or broken by both elements calling each other, and flags in each
 * element end that exchange. When a link comes or goes, the cached I/O channel is looked up again,
 * and the cursor shown during a run depends on it.
 */
#include "model/elements/ZelElement.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Enumerations.h"
#include "cad/shapes/Text.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ElementReader.h"

#include <QMetaProperty>
#include <algorithm>

namespace {

// Sets flag for the duration of a call and clears it again, also when an exception passes.
class FlagScope {
public:
    // The destructor sets false, not the earlier value, so callers return when the flag is already
    // set before they make a scope; a nested scope would clear it too early.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

TPoint pointOf(int64_t x, int64_t y) {
    return {saturateToInt32(x), saturateToInt32(y)};
}

// round((to - origin) * (value - origin) / (from - origin)) + origin, halves to even.
int64_t scaleReference(int64_t value, int64_t origin, int64_t from, int64_t to) {
    // The factors become long double first because their product could pass the int64_t range.
    // With origin 0, from 4 and to 6, a value of 3 gives 6 * 3 / 4 = 4.5, rounded to the even 4.
    // The caller must make sure that from differs from origin.
    const long double scaled = static_cast<long double>(to - origin) *
                               static_cast<long double>(value - origin) /
                               static_cast<long double>(from - origin);
    return roundHalfEven(scaled) + origin;
}

} // namespace

// --- TOperationObject ---

TOperationObject::TOperationObject(TLZelElement* owner, TLZelElement* partner, TOperateEvent onOperate)
    : m_owner(owner), m_partner(partner), m_toIOChannel(dynamic_cast<IOChannelPartner*>(partner) != nullptr),
      m_onOperate(std::move(onOperate)) {}

int TOperationObjectComparer::Compare(const TOperationObject& left, const TOperationObject& right) {
    const std::less<const TLZelElement*> before;
    if (before(left.GetPartner(), right.GetPartner()))
        return -1;
    return before(right.GetPartner(), left.GetPartner()) ? 1 : 0;
}

// --- TLZelElement: life cycle ---

TLZelElement::TLZelElement(TLShape* owner, ILDraft* draft, const QString& name)
    : TLRectangle(owner, draft, name) {
    AddNodeAt({0, 0});
    AddNodeAt({0, 0});
}

void TLZelElement::AfterConstruction() {
    TLRectangle::AfterConstruction();
    SetPenColor(clNone);
}

void TLZelElement::BeforeDestruction() {
    // The partners drop their links to this element while its own calls back are ignored.
    m_unlinking = true;
    // The flag stays set because the element is going away. The partners fire their own OnDetach
    // in this loop, while this side's links are cleared afterwards without one.
    const QList<TLZelElement*> partners = GetPartners();
    for (TLZelElement* partner : partners)
        partner->DetachFrom(this);
    m_partners.clear();
    m_ioBlockPart = nullptr;
    TLRectangle::BeforeDestruction();
}

// --- Published properties ---

void TLZelElement::SetIdentification(const QString& value) {
    if (value == m_identification)
        return;
    m_identification = value;
    ReportChange();
}

// --- Partner links ---

void TLZelElement::AttachTo(TLBaseShape* partner) {
    if (m_linking)
        return;
    // In A.AttachTo(B), A is marked and calls B.AttachTo(A). B's call back to A ends at the test
    // above, so B stores its link and fires OnAttach first, then A does. The flag covers the whole
    // element: an AttachTo for a third element is ignored meanwhile.
    const FlagScope linking(m_linking);
    Attach(partner);
}

void TLZelElement::Attach(TLBaseShape* partner) {
    auto* element = qobject_cast<TLZelElement*>(partner);
    if (!element || element == this || HasPartner(element))
        return;
    element->AttachTo(this);
    // Entered directly rather than through AttachTo, the partner's call back has made this side's link.
    if (HasPartner(element))
        return;
    // A partner that is still linking has not stored its link yet, so its flag counts instead.
    // Without that case each side would take the other for a refusal and no link would be made.
    if (!element->HasPartner(this) && !element->m_linking)
        return; // the partner refused
    // The callback keeps a bare pointer to the partner, so the link must be gone before the
    // partner is freed; the partner's BeforeDestruction asks for that.
    m_partners.push_back(std::make_unique<TOperationObject>(
        this, element, [element](TLBase* sender, bool value) { element->Operate(sender, value); }));
    findIOBlockPart();
    if (OnAttach)
        OnAttach(this);
}

void TLZelElement::DetachFrom(TLBaseShape* partner) {
    if (m_unlinking)
        return;
    const FlagScope unlinking(m_unlinking);
    Detach(partner);
}

void TLZelElement::Detach() {
    Detach(nullptr);
}

void TLZelElement::Detach(TLBaseShape* partner) {
    // The partner's side may call back and change the list, so each link is looked up again afterwards.
    for (auto i = static_cast<qsizetype>(m_partners.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<qsizetype>(m_partners.size()))
            continue;
        const TOperationObject* link = m_partners[i].get();
        if (partner && link->GetPartner() != partner)
            continue;
        // After DetachFrom, this element is marked and the partner's call back ends at once. After
        // a direct Detach, the call back removes the link and fires OnDetach itself, so link may
        // already be freed; removeLink only compares its address and returns false, which prevents
        // a second OnDetach.
        link->GetPartner()->DetachFrom(this);
        if (removeLink(link) && OnDetach)
            OnDetach(this);
    }
}

bool TLZelElement::removeLink(const TOperationObject* link) {
    const auto found = std::find_if(m_partners.begin(), m_partners.end(),
                                    [link](const auto& entry) { return entry.get() == link; });
    if (found == m_partners.end())
        return false;
    // Erasing frees the link object, so link must not be followed after this. The channel is
    // looked up again before the caller fires OnDetach.
    m_partners.erase(found);
    findIOBlockPart();
    return true;
}

QList<TLZelElement*> TLZelElement::GetPartners() const {
    QList<TLZelElement*> partners;
    for (const auto& link : m_partners)
        partners.append(link->GetPartner());
    return partners;
}

bool TLZelElement::HasPartner(const TLBaseShape* element) const {
    return std::any_of(m_partners.begin(), m_partners.end(),
                       [element](const auto& link) { return link->GetPartner() == element; });
}

TLZelElement* TLZelElement::FindPartner(const QMetaObject* partnerClass) const {
    for (const auto& link : m_partners) {
        if (link->GetPartner()->metaObject()->inherits(partnerClass))
            return link->GetPartner();
    }
    return nullptr;
}

void TLZelElement::DetachPartnersOfClass(const QMetaObject* partnerClass) {
    for (auto i = static_cast<qsizetype>(m_partners.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<qsizetype>(m_partners.size()))
            continue;
        // The partner's Detach calls DetachFrom on this element, and that call removes the link
        // here. The pointer is read beforehand because the link object is freed on the way.
        TLZelElement* partner = m_partners[i]->GetPartner();
        if (partner->metaObject()->inherits(partnerClass))
            partner->DetachFrom(this);
    }
}

void TLZelElement::findIOBlockPart() {
    // The earliest link to a channel wins: with C and D linked in that order C is used, and once C
    // is detached D takes over.
    m_ioBlockPart = nullptr;
    for (const auto& link : m_partners) {
        if (link->IsIOChannelLink()) {
            m_ioBlockPart = link->GetPartner();
            return;
        }
    }
}

bool TLZelElement::IsDrivenByIOInput() const {
    const auto* channel = dynamic_cast<const IOChannelPartner*>(GetIOBlockPart());
    return channel && channel->IsInputChannel();
}

// --- Element protocol ---

void TLZelElement::Operate(TLBase*, bool) {}

void TLZelElement::ResetSimulation() {}

void TLZelElement::BeginSimulation() {
    m_running = true;
    ForEachChildElement([](TLZelElement* child) { child->BeginSimulation(); });
}

void TLZelElement::SimulationMouseDown(int, int, Qt::KeyboardModifiers) {}

void TLZelElement::SimulationMouseUp() {}

void TLZelElement::EndSimulation() {
    m_running = false;
    ForEachChildElement([](TLZelElement* child) { child->EndSimulation(); });
}

void TLZelElement::ForEachChildElement(const std::function<void(TLZelElement*)>& operation) const {
    const TLShapeList children = GetChildren(); // an operation may change the children
    // Only direct children are visited; deeper elements depend on the child passing the call on,
    // so those below a child of another class are not reached from here.
    for (TLShape* child : children) {
        if (auto* element = qobject_cast<TLZelElement*>(child))
            operation(element);
    }
}

TLText* TLZelElement::FirstTextChild() const {
    for (TLShape* child : GetChildren()) {
        if (auto* text = qobject_cast<TLText*>(child))
            return text;
    }
    return nullptr;
}

// --- Shape protocol ---

QString TLZelElement::GetDescription() const {
    return m_identification;
}

TLReaderClass TLZelElement::GetReaderClass() const {
    return ZelReaderClass();
}

void TLZelElement::IncrementVersion() {
    TLRectangle::IncrementVersion();
    DoIncrementVersion();
}

void TLZelElement::RestoreVersion() {
    TLRectangle::RestoreVersion();
    DoRestoreVersion();
}

void TLZelElement::DoIncrementVersion() {
    // Only one earlier version is kept: 3 becomes 4, and a restore gives 3 again. After two
    // increments, from 3 to 5, a restore goes back to 4.
    m_savedVersion = m_version;
    ++m_version;
}

void TLZelElement::DoRestoreVersion() {
    m_version = m_savedVersion;
}

void TLZelElement::UpdateBounds() {
    SetBoundsWithoutChildren(GetOwnRect());
}

void TLZelElement::MoveGrabHandle(TLShape*, TPoint from, TPoint to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const TLShapeList children = GetChildren();
    for (TLShape* child : children)
        child->MoveBy(dx, dy);
    // The virtual OffsetNodes also takes the reference point along unless the element is locked.
    // The bounds follow afterwards because they come from the element's own rectangle.
    OffsetNodes(dx, dy);
    UpdateBounds();
    ReportChange();
}

void TLZelElement::moveReference(const std::function<TPoint(TPoint)>& move) {
    if (!NodesMovable())
        return;
    const TPoint moved = move(GetReference());
    m_referenceX = moved.x;
    m_referenceY = moved.y;
}

void TLZelElement::OffsetNodes(int dx, int dy) {
    TLRectangle::OffsetNodes(dx, dy);
    moveReference([dx, dy](TPoint r) { return pointOf(int64_t(r.x) + dx, int64_t(r.y) + dy); });
}

void TLZelElement::SetAllNodes(int x, int y) {
    TLRectangle::SetAllNodes(x, y);
    moveReference([x, y](TPoint) { return TPoint{x, y}; });
}

void TLZelElement::ScaleNodes(TPoint origin, TPoint from, TPoint to) {
    TLRectangle::ScaleNodes(origin, from, to);
    // Either axis would divide by zero in scaleReference. The reference then stays put on both
    // axes, although the inherited call has already run.
    if (from.x == origin.x || from.y == origin.y)
        return;
    moveReference([&](TPoint r) {
        return pointOf(scaleReference(r.x, origin.x, from.x, to.x),
                       scaleReference(r.y, origin.y, from.y, to.y));
    });
}

void TLZelElement::MirrorNodesX(int axis) {
    TLRectangle::MirrorNodesX(axis);
    // With the axis at 100, x = 130 becomes 200 - 130 = 70. The doubling needs int64_t because it
    // can pass the int range.
    moveReference([axis](TPoint r) { return pointOf(2 * int64_t(axis) - r.x, r.y); });
}

void TLZelElement::MirrorNodesY(int axis) {
    TLRectangle::MirrorNodesY(axis);
    moveReference([axis](TPoint r) { return pointOf(r.x, 2 * int64_t(axis) - r.y); });
}

void TLZelElement::RotateNodesLeft(int cx, int cy) {
    TLRectangle::RotateNodesLeft(cx, cy);
    // An offset (dx, dy) from the centre becomes (dy, -dx): about (10, 10), the point (14, 10)
    // goes to (10, 6).
    moveReference([cx, cy](TPoint r) { return pointOf(int64_t(cx) + r.y - cy, int64_t(cx) + cy - r.x); });
}

void TLZelElement::RotateNodesRight(int cx, int cy) {
    TLRectangle::RotateNodesRight(cx, cy);
    // The inverse of the left turn: about (10, 10), the point (10, 6) goes back to (14, 10).
    moveReference([cx, cy](TPoint r) { return pointOf(int64_t(cx) - r.y + cy, int64_t(cy) - cx + r.x); });
}

void TLZelElement::WriteCustomProperties(TLCadWriter& writer) {
    TLRectangle::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Identification"));
    writer.WriteString(m_identification);
    writer.WritePropName(QStringLiteral("ReferenceX"));
    writer.WriteInteger(m_referenceX);
    writer.WritePropName(QStringLiteral("ReferenceY"));
    writer.WriteInteger(m_referenceY);
    writer.WritePropName(QStringLiteral("Version"));
    writer.WriteInteger(m_version);
}

// --- TLTypedZelElement ---

void TLTypedZelElement::WriteCustomProperties(TLCadWriter& writer) {
    TLZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ElementType"));
    writer.WriteIdent(ElementTypeToStr(m_elementType));
}

// --- TLSimulatableElement ---

QString TLSimulatableElement::GetPartNumber() const {
    const TLText* label = GetPartNumberLabel();
    return label ? label->GetText() : QString();
}

void TLSimulatableElement::SetPartNumber(const QString& value) {
    // Linked elements can set each other's number, so A would call B and B call A without end; the
    // second call on A returns here.
    if (m_settingPartNumber)
        return;
    const FlagScope setting(m_settingPartNumber);
    // The number has no field of its own here: without a label this element does not keep it, yet
    // the partners still get it.
    if (TLText* label = GetPartNumberLabel())
        label->SetText(value);
    const QList<TLZelElement*> partners = GetPartners(); // a partner may change the links meanwhile
    for (TLZelElement* partner : partners)
        passPartNumberTo(partner, value);
}

void TLSimulatableElement::passPartNumberTo(TLZelElement* partner, const QString& value) const {
    if (auto* channel = dynamic_cast<IOChannelPartner*>(partner)) {
        channel->SetLinkLabel(value);
        return;
    }
    const QMetaObject* meta = partner->metaObject();
    const int index = meta->indexOfProperty("PartNumber");
    if (index < 0)
        return;
    const QMetaProperty property = meta->property(index);
    // The write runs the partner's setter, which may pass the number on, so one change can travel
    // along a chain of links.
    if (property.metaType().id() == QMetaType::QString && property.isWritable())
        property.write(partner, value);
}

void TLSimulatableElement::SetPartNumberFramed(bool value) {
    if (value == m_partNumberFramed)
        return;
    m_partNumberFramed = value;
    if (TLText* label = GetPartNumberLabel())
        label->SetFramed(value);
    ReportChange();
}

void TLSimulatableElement::Simulate() {}

void TLSimulatableElement::SimulateAt(int time) {
    // Stored before Simulate, so that the step reads its own time through GetTime and not that of
    // the step before.
    m_time = time;
    Simulate();
}

void TLSimulatableElement::StopSimulation() {
    // Unlike ResetSimulation, this does not reach the children.
    m_stepState = false;
}

void TLSimulatableElement::ResetSimulation() {
    m_stepState = false;
    ForEachChildElement([](TLZelElement* child) { child->ResetSimulation(); });
}

Qt::CursorShape TLSimulatableElement::GetCursorAt(int x, int y) const {
    if (!GetRunning())
        return TLTypedZelElement::GetCursorAt(x, y);
    // The point plays no part in this test. An element driven by an input channel goes on to its
    // children, where an operable shape may still set the cursor.
    if (SupportsInterface<IManualOperable>() && !IsDrivenByIOInput())
        return Qt::PointingHandCursor;
    const TLInterfaceId operable = TLInterfaceId::Of<IManualOperable>();
    for (TLShape* child : GetChildren()) {
        if (child->FindShapeWithInterfaceAt(operable, x, y))
            return child->GetCursorAt(x, y);
    }
    return TLTypedZelElement::GetCursorAt(x, y);
}

void TLSimulatableElement::WriteCustomProperties(TLCadWriter& writer) {
    TLTypedZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("PartNumber"));
    writer.WriteString(GetPartNumber());
    writer.WritePropName(QStringLiteral("PartNumberFramed"));
    writer.WriteBoolean(m_partNumberFramed);
    writer.WritePropName(QStringLiteral("PictureID"));
    writer.WriteInteger(m_pictureID);
    writer.WritePropName(QStringLiteral("SectionalDrawingID"));
    writer.WriteInteger(m_sectionalDrawingID);
}
