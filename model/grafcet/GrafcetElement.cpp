/*
 * Provides what the chart's elements have in common: comments, findings and the search for
 * neighbours along the link lines. Searches start at an element's connectors, step to the far end
 * of the attached line and use OwnerOf to get from the link point to the element there; a visited
 * set keeps them finite on loops. Link lines use the roles of the connectors at their ends to tell
 * which way the chart flows, and draw arrow heads where it runs upwards.
 */
#include "model/grafcet/GrafcetElement.h"

#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Geometry.h"

#include <optional>

namespace {

// The German pair: the low mark opens and U+201C closes, although English text uses that same
// character to open.
const QChar openingQuote(0x201E);
const QChar closingQuote(0x201C);
// The lowest byte holds the red part, so this is red and not blue.
constexpr TColor red{0x0000FFu};

// The link points at the ends of the line attached to connector, other than connector's own.
QList<TLLinkPoint*> farEnds(const TLGrafcetConnector* connector) {
    QList<TLLinkPoint*> ends;
    TLLinkLine* line = connector->GetConnectedLine();
    if (!line)
        return ends;
    for (bool atStart : {true, false}) {
        TLLinkPoint* end = line->GetLinkPoint(atStart);
        // Either end of the line may be the connector's own, so both are tried and that one is
        // dropped. Free ends are null and are left out too.
        if (end && end != connector->GetLinkPoint())
            ends.append(end);
    }
    return ends;
}

} // namespace

QString WithLetterInFront(const QString& text, QChar letter) {
    // For the letter X, the texts "", "x" and "*" all become "X*", while "12" and "x12" both
    // become "X12". The letter has to be passed in upper case, since the first character is raised
    // before it is compared.
    if (text.isEmpty() || text.compare(QString(letter), Qt::CaseInsensitive) == 0 ||
        text == QLatin1String("*"))
        return letter + QStringLiteral("*");
    QString stored = text;
    if (stored.front().toUpper() != letter)
        stored.prepend(letter);
    stored[0] = stored.front().toUpper();
    return stored;
}

QString WithoutLetterInFront(const QString& stored, QChar letter) {
    QString text = stored;
    // Undoes WithLetterInFront: "X12" gives "12" and "X*" gives an empty string. The comparison
    // minds the case, which suits stored texts because their first letter is upper case.
    if (text.startsWith(letter))
        text.remove(0, 1);
    return text == QLatin1String("*") ? QString() : text;
}

// --- TLGrafcetConnector ---

TLGrafcetConnector::TLGrafcetConnector(TLShape* owner, ILDraft* draft, const QString& name)
    : TLBaseConnector(owner, draft, name) {
    SetElementType(Cad::etGrafcet);
}

// --- TLGrafcetLinkLine ---

namespace {

constexpr int arrowHeadLength = 3 * GrafcetMillimetre;
// Half the head's length, so the head lies evenly about the middle of its segment. Multiplying
// before dividing keeps the half millimetre.
constexpr int arrowTipAboveMiddle = 3 * GrafcetMillimetre / 2;
constexpr int shortestArrowedClimb = 4 * GrafcetMillimetre;

// The role of the chart connector that the line's end is attached to; none for a free end or another
// connector.
std::optional<Elements::TLConnectIdent> endRole(const TLLinkLine& line, bool atStart) {
    const TLLinkPoint* end = line.GetLinkPoint(atStart);
    if (const auto* connector =
            qobject_cast<const TLGrafcetConnector*>(end ? GetLinkPointConnector(end) : nullptr))
        return connector->GetConnectIdent();
    return std::nullopt;
}

bool isInput(Elements::TLConnectIdent role) {
    return role == Elements::ciSI || role == Elements::ciTI;
}

bool isOutput(Elements::TLConnectIdent role) {
    return role == Elements::ciSO || role == Elements::ciTO;
}

} // namespace

// Returns 1 when the flow runs from the first node to the last, -1 when it runs the other way and
// 0 when it is unknown. A line from ciSO to ciTI gives 1, and drawn from ciTI to ciSO it gives -1.
// One telling end is enough if the other is a chart connector of another role; ciSA to ciAC gives
// 0.
int TLGrafcetLinkLine::flowDirection() const {
    const std::optional<Elements::TLConnectIdent> first = endRole(*this, true);
    const std::optional<Elements::TLConnectIdent> last = endRole(*this, false);
    if (!first || !last)
        return 0;
    if (isInput(*first) || isOutput(*last))
        return -1;
    if (isOutput(*first) || isInput(*last))
        return 1;
    return 0;
}

void TLGrafcetLinkLine::DrawShape(QPainter& canvas, bool selectionPass) {
    TLZELLinkLine::DrawShape(canvas, selectionPass);
    const int direction = selectionPass ? 0 : flowDirection();
    if (direction == 0)
        return;
    RestoreSavedPen(canvas);
    for (int index = 0; index + 1 < NodeCount(); ++index) {
        TPoint from = NodePoint(index);
        TPoint to = NodePoint(index + 1);
        // After the swap, from and to follow the flow and no longer the order in which the line
        // was drawn.
        if (direction < 0)
            std::swap(from, to);
        // Keeps only vertical segments that climb by more than 4 mm; y grows downwards, so
        // climbing means from.y is the larger. The 64-bit difference cannot overflow.
        if (from.x != to.x || int64_t(from.y) - to.y <= shortestArrowedClimb)
            continue;
        // For a climb from y = 20 mm to 10 mm the middle is 15 mm and the tip goes to 13.5 mm, so
        // the head reaches down to 16.5 mm.
        const int middle = static_cast<int>((int64_t(from.y) + to.y) / 2);
        DrawArrowHead(canvas, from, TPoint{from.x, middle - arrowTipAboveMiddle}, arrowHeadLength,
                      *GetDraft());
    }
}

TRect TLGrafcetLinkLine::PaintedBounds() const {
    TRect bounds = TLZELLinkLine::PaintedBounds();
    // Leaves room beside the line for the arrow heads. Top and bottom need none, because a 3 mm
    // head centred on a segment longer than 4 mm stays within it.
    bounds.left -= arrowHeadLength / 4;
    bounds.right += arrowHeadLength / 4;
    return bounds;
}

// --- TLGrafcetActionDisplay ---

void TLGrafcetActionDisplay::EndLoad() {
    TLEllipse::EndLoad();
    // Set after the inherited call, so these colours replace whatever was loaded.
    SetPenColor(red);
    SetBrushColor(red);
}

// --- TLGrafcetSimulatableElement ---

TLGrafcetSimulatableElement::TLGrafcetSimulatableElement(TLShape* owner, ILDraft* draft, const QString& name)
    : TLSimulatableElement(owner, draft, name) {
    SetElementType(Cad::etGrafcet);
}

TLGrafcetSimulatableElement* TLGrafcetSimulatableElement::OwnerOf(const TLShape* shape) {
    // The search begins at the shape's owner, so an element passed in gives the element around it
    // and not itself. Null gives null.
    for (TLShape* owner = shape ? shape->GetOwner() : nullptr; owner; owner = owner->GetOwner())
        if (auto* element = qobject_cast<TLGrafcetSimulatableElement*>(owner))
            return element;
    return nullptr;
}

TPoint TLGrafcetSimulatableElement::GetCommentPosition() const {
    return GetReference();
}

QString TLGrafcetSimulatableElement::GetComment() const {
    const TLGrafcetCommentText* text = ChildOfClass<TLGrafcetCommentText>();
    QString comment = text ? text->GetText() : QString();
    if (comment.startsWith(openingQuote))
        comment.remove(0, 1);
    if (comment.endsWith(closingQuote))
        comment.chop(1);
    return comment;
}

void TLGrafcetSimulatableElement::PlaceComment() {
    if (TLGrafcetCommentText* text = ChildOfClass<TLGrafcetCommentText>())
        PlaceTextLeftCentred(text, GetCommentPosition());
}

void TLGrafcetSimulatableElement::SetComment(const QString& value) {
    TLGrafcetCommentText* text = ChildOfClass<TLGrafcetCommentText>();
    if (!text)
        return;
    QString comment = value;
    // Marks are added only if neither is there, so a text that already has one of them is stored
    // without a second pair. An empty comment stays empty and gets no marks.
    if (!comment.isEmpty() && !comment.startsWith(openingQuote) && !comment.endsWith(closingQuote))
        comment = openingQuote + comment + closingQuote;
    text->SetText(comment.trimmed());
    PlaceComment();
}

void TLGrafcetSimulatableElement::PlaceTextLeftCentred(TLText* text, TPoint position) {
    // Half the height is taken off to get the top: for y = 100 and a height of 30 the text starts
    // at 85. Set the text first, as the height depends on it.
    text->MoveTo(position.x, position.y - text->GetHeight() / 2);
}

bool TLGrafcetSimulatableElement::CheckConnections() {
    // An element class that does not override this fails the connection check.
    return false;
}

bool TLGrafcetSimulatableElement::CheckStructure() {
    return true;
}

void TLGrafcetSimulatableElement::Prepare(TLGrafcetVariableList*) {
    ResetSimulation();
}

void TLGrafcetSimulatableElement::Commit() {
    CommitState();
}

void TLGrafcetSimulatableElement::CommitState() {}

void TLGrafcetSimulatableElement::AddError(const QString& message, bool& result) {
    SetErrorMarked(true);
    AddErrorText(message);
    // The flag is only ever cleared, so one result can be handed through several checks and a
    // later success cannot hide an earlier finding.
    result = false;
}

QList<TLGrafcetConnector*> TLGrafcetSimulatableElement::GetGrafcetConnectors() const {
    TLShapeList shapes;
    const_cast<TLGrafcetSimulatableElement*>(this)->CollectShapesOfClass(
        shapes, &TLGrafcetConnector::staticMetaObject, true);
    QList<TLGrafcetConnector*> connectors;
    for (TLShape* shape : std::as_const(shapes))
        connectors.append(static_cast<TLGrafcetConnector*>(shape));
    return connectors;
}

bool TLGrafcetSimulatableElement::AllConnectorsConnected(const QList<Elements::TLConnectIdent>& kinds) const {
    // An empty list of kinds means connectors of every role. If none matches, the result is true.
    for (const TLGrafcetConnector* connector : GetGrafcetConnectors())
        if ((kinds.isEmpty() || kinds.contains(connector->GetConnectIdent())) && !connector->IsConnected())
            return false;
    return true;
}

void TLGrafcetSimulatableElement::FindConnectedElements(QList<TLGrafcetSimulatableElement*>& list,
                                                        Elements::TLConnectIdent kind,
                                                        const QMetaObject* elementClass) {
    // Starting with this element keeps it out of its own results. The set is shared by all its
    // connectors, so an element reached along two lines is listed once.
    QSet<const TLShape*> visited{this};
    for (TLGrafcetConnector* connector : GetGrafcetConnectors())
        if (connector->GetConnectIdent() == kind)
            walkFrom(connector, list, elementClass, visited);
}

void TLGrafcetSimulatableElement::walkFrom(TLGrafcetConnector* connector,
                                           QList<TLGrafcetSimulatableElement*>& list,
                                           const QMetaObject* elementClass, QSet<const TLShape*>& visited) {
    for (TLLinkPoint* end : farEnds(connector)) {
        TLGrafcetSimulatableElement* element = OwnerOf(end);
        if (!element || visited.contains(element))
            continue;
        visited.insert(element);
        // A match ends its branch, so elements lying behind it are not found through it. The kind
        // limits only the first connector; further on, every connector of an element that passes
        // walks is followed.
        if (element->metaObject()->inherits(elementClass))
            list.append(element);
        else if (element->PassesWalks())
            for (TLGrafcetConnector* onward : element->GetGrafcetConnectors())
                walkFrom(onward, list, elementClass, visited);
    }
}

TLGrafcetSimulatableElement*
TLGrafcetSimulatableElement::FindConnectedElement(Elements::TLConnectIdent kind,
                                                  const QMetaObject* elementClass) {
    QList<TLGrafcetSimulatableElement*> found;
    FindConnectedElements(found, kind, elementClass);
    // Several matches give null just as none does, so callers cannot tell the two cases apart.
    return found.size() == 1 ? found.front() : nullptr;
}

bool TLGrafcetSimulatableElement::CheckNeighbourKinds(Elements::TLConnectIdent kind,
                                                      const QList<Elements::TLConnectIdent>& allowed) {
    QSet<const TLShape*> visited;
    bool passed = true;
    for (TLGrafcetConnector* connector : GetGrafcetConnectors()) {
        if (connector->GetConnectIdent() != kind)
            continue;
        QList<TLGrafcetConnector*> neighbours;
        neighboursFrom(connector, neighbours, visited);
        for (const TLGrafcetConnector* neighbour : std::as_const(neighbours)) {
            const Elements::TLConnectIdent role = neighbour->GetConnectIdent();
            // A neighbour of the same role as the start is accepted even if not listed. That is
            // needed with joints: their lines also lead back to the connector the search came
            // from, because visited does not contain this element.
            if (role != kind && !allowed.contains(role))
                passed = false;
        }
    }
    return passed;
}

void TLGrafcetSimulatableElement::RequireNeighbours(Elements::TLConnectIdent kind,
                                                    const QList<Elements::TLConnectIdent>& allowed,
                                                    const QString& message, bool& result) {
    if (!CheckNeighbourKinds(kind, allowed))
        AddError(message, result);
}

// The connectors at the far ends of connector's line; through a joint, those of every line of the joint.
void TLGrafcetSimulatableElement::neighboursFrom(TLGrafcetConnector* connector,
                                                 QList<TLGrafcetConnector*>& found,
                                                 QSet<const TLShape*>& visited) const {
    for (TLLinkPoint* end : farEnds(connector)) {
        TLGrafcetSimulatableElement* element = OwnerOf(end);
        if (!element || visited.contains(element))
            continue;
        visited.insert(element);
        // A joint is not a neighbour itself but stands for what its lines lead to. Since it is
        // marked as visited first, joints linked in a ring do not recurse for ever.
        if (!qobject_cast<TLGrafcetJoint*>(element)) {
            if (auto* far = qobject_cast<TLGrafcetConnector*>(GetLinkPointConnector(end)))
                found.append(far);
            continue;
        }
        for (TLGrafcetConnector* onward : element->GetGrafcetConnectors())
            neighboursFrom(onward, found, visited);
    }
}
