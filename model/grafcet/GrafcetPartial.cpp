/*
 * Gives partial grafcets, enclosures and parallel bars their editing, checking and simulation
 * behaviour. A part finds its texts and steps by geometry: a text belongs to the edge it sits
 * near, a step to the frame that wholly contains it. Prepare gathers those steps into m_steps, and
 * Simulate, SetFrozen and ApplySituation then work on that list, so a step moved afterwards is not
 * noticed until the next collection. Steps are switched through pending marks rather than
 * directly. Parallel bars keep their branches as connector children, which are copied, freed or
 * dragged while the bar is adjusted around them.
 */
#include "model/grafcet/GrafcetPartial.h"

#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Text.h"
#include "model/grafcet/GrafcetSteps.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace Elements;

namespace {

QString containmentMessage() {
    return QCoreApplication::translate("Grafcet", "Grafcet-Elemente müssen komplett im Teilgrafcet liegen");
}

// The edges count as inside, so a shape that just touches the frame from within is still wholly
// contained.
bool inside(const TLShape* frame, TPoint point) {
    return point.x >= frame->GetLeft() && point.x <= frame->GetRight() && point.y >= frame->GetTop() &&
           point.y <= frame->GetBottom();
}

// How many of the four corners of shape's bounds lie inside frame.
int cornersInside(const TLShape* frame, const TLShape* shape) {
    const TPoint corners[] = {{shape->GetLeft(), shape->GetTop()},
                              {shape->GetLeft(), shape->GetBottom()},
                              {shape->GetRight(), shape->GetTop()},
                              {shape->GetRight(), shape->GetBottom()}};
    return static_cast<int>(std::count_if(std::begin(corners), std::end(corners),
                                          [frame](TPoint corner) { return inside(frame, corner); }));
}

// Bounds are upright rectangles, so four corners inside mean that the whole of the bounds is
// inside.
bool wholyInside(const TLShape* frame, const TLShape* shape) {
    return cornersInside(frame, shape) == 4;
}

void markShape(TLShape* shape, const QString& message) {
    if (auto* drawing = qobject_cast<TLDrawingShape*>(shape)) {
        drawing->SetErrorMarked(true);
        drawing->AddErrorText(message);
    }
}

// The position of the handle of owner whose index is opposite that of handle; empty without one.
std::optional<TPoint> oppositeCorner(const TLDrawingShape* owner, const TLGrabHandle* handle) {
    // Corner handles are paired two apart: 0 with 2 and 1 with 3, for example (3 + 2) % 4 = 1.
    // Indices from 4 upwards would also be mapped to some corner, so callers must pass corner
    // handles only.
    const TLGrabHandle* opposite = owner->FindGrabHandle((handle->GetIndex() + 2) % 4);
    // A handle without nodes has no position to scale about.
    if (!opposite || opposite->NodeCount() == 0)
        return std::nullopt;
    return opposite->GetPosition();
}

// The corner handle among the grab handles; empty for any other shape.
TLGrabHandle* cornerHandle(TLShape* shape) {
    // Indices 0 to 3 are the corners; a parallel bar numbers the handles of its connectors from 4.
    auto* handle = qobject_cast<TLGrabHandle*>(shape);
    return handle && handle->GetIndex() < 4 ? handle : nullptr;
}

// A shape that is on no layer yields an empty list. The elements are instances of shapeClass,
// which is what makes the static_casts of the callers valid.
TLShapeList shapesOfLayer(const TLShape* shape, const QMetaObject* shapeClass) {
    TLShapeList shapes;
    if (TLLayer* layer = shape->GetLayer())
        layer->CollectShapesOfClass(shapes, shapeClass, true);
    return shapes;
}

} // namespace

// --- TLGrafcetPart ---

TLText* TLGrafcetPart::TextNear(int y) const {
    // The first matching child wins, and the distance must be strictly below 5 mm. Two texts near
    // the same edge would therefore be told apart only by their order among the children.
    for (TLShape* child : GetChildren())
        if (auto* text = qobject_cast<TLText*>(child);
            text && std::abs(text->GetTop() - y) < 5 * GrafcetMillimetre)
            return text;
    return nullptr;
}

// The name is recognised by its place at the bottom edge, not by a stored reference, so resizing
// has to carry the text along with that edge (see followCorner).
TLText* TLGrafcetPart::NameText() const {
    return TextNear(GetBottom());
}

QString TLGrafcetPart::GetEnclosureIdentification() const {
    const TLText* text = NameText();
    const QString name = WithoutLetterInFront(text ? text->GetText() : QString(), QLatin1Char('G'));
    // "#" is what the setter stores for an empty name. Turning it back into an empty string lets
    // CheckStructure report the name as missing.
    return name == QLatin1String("#") ? QString() : name;
}

// The new text may have another width, so the frame line is fitted to it afterwards. Without a
// name text the value is dropped.
void TLGrafcetPart::SetEnclosureIdentification(const QString& value) {
    if (TLText* text = NameText()) {
        text->SetText(WithLetterInFront(value.isEmpty() ? QStringLiteral("#") : value, QLatin1Char('G')));
        SnapLinkLine(text);
    }
}

// Looks for the line that ends beside a text. Link lines and lines with fewer than two nodes are
// left out; then the first line starting more than 4 mm right of the part's left edge is taken.
// Failing that, a single remaining line is used, while several leave the choice open and give
// null.
TLPolyLine* TLGrafcetPart::frameLine() const {
    QList<TLPolyLine*> lines;
    for (TLShape* child : GetChildren())
        if (auto* line = qobject_cast<TLPolyLine*>(child);
            line && !qobject_cast<TLLinkLine*>(child) && line->NodeCount() > 1)
            lines.append(line);
    for (TLPolyLine* line : lines)
        if (line->GetLeft() > GetLeft() + 4 * GrafcetMillimetre)
            return line;
    return lines.size() == 1 ? lines.front() : nullptr;
}

// Moves one end of the frame line to just behind the text. The first node is taken when it is
// level with the text, except on a horizontal line drawn from left to right, where both ends are
// level and the right-hand one, the last node, has to move. If neither end is near the text, the
// line stays as it is.
void TLGrafcetPart::SnapLinkLine(const TLText* text) {
    TLPolyLine* line = frameLine();
    if (!text || !line)
        return;
    const auto nearText = [text](TPoint point) {
        return std::abs(point.y - text->GetTop()) <= 5 * GrafcetMillimetre;
    };
    const TPoint first = line->NodePoint(0);
    const int lastIndex = line->NodeCount() - 1;
    const TPoint last = line->NodePoint(lastIndex);
    const bool leftToRight = first.y == last.y && first.x < last.x;
    int index = lastIndex;
    if (nearText(first) && !leftToRight)
        index = 0;
    else if (!nearText(last))
        return;
    // The end stays 1 mm clear of the text but also at least 1 mm inside the right edge, so a long
    // name cannot pull the line out of the frame.
    const int x = std::min(text->GetRight() + GrafcetMillimetre, GetRight() - GrafcetMillimetre);
    line->GetNode(index)->SetX(x);
    line->UpdateBounds();
}

void TLGrafcetPart::MoveGrabHandle(TLShape* shape, TPoint from, TPoint to) {
    ReportChange();
    TLGrabHandle* handle = cornerHandle(shape);
    const std::optional<TPoint> origin = handle ? oppositeCorner(this, handle) : std::nullopt;
    // A target level with the opposite corner would collapse the frame to zero width or height, so
    // it is refused.
    if (!origin || origin->x == to.x || origin->y == to.y)
        return;
    // Minimum size is 52 mm by 40 mm. Each axis is held separately: a drag to 30 mm wide and 60 mm
    // high keeps the old width and changes only the height. The 64-bit difference cannot overflow
    // for distant coordinates.
    if (std::abs(int64_t(to.x) - origin->x) < 52 * GrafcetMillimetre)
        to.x = from.x;
    if (std::abs(int64_t(to.y) - origin->y) < 40 * GrafcetMillimetre)
        to.y = from.y;
    if (to == from)
        return;
    // This must come before the scaling and UpdateBounds, because followCorner compares the
    // children with the part's old edges.
    followCorner(from, to.x - from.x, to.y - from.y);
    ScaleNodes(*origin, from, to);
    for (TLShape* child : GetChildren())
        if (TLGrabHandle* corner = cornerHandle(child))
            corner->DoResize(*origin, from, to);
    UpdateBounds();
}

void TLGrafcetPart::followCorner(TPoint corner, int dx, int dy) {
    const bool leftEdge = corner.x == GetLeft();
    const bool rightEdge = corner.x == GetRight();
    for (TLShape* child : GetChildren()) {
        if (auto* text = qobject_cast<TLText*>(child)) {
            // Each axis is decided separately: a text near the dragged edge only horizontally
            // moves only horizontally. Texts are shifted, not scaled.
            text->MoveBy(std::abs(text->GetLeft() - corner.x) <= 5 * GrafcetMillimetre ? dx : 0,
                         std::abs(text->GetTop() - corner.y) <= 5 * GrafcetMillimetre ? dy : 0);
            continue;
        }
        auto* line = qobject_cast<TLPolyLine*>(child);
        if (!line || qobject_cast<TLLinkLine*>(child))
            continue;
        for (int index = 0; index < line->NodeCount(); ++index) {
            const TPoint node = line->NodePoint(index);
            const bool onRight = node.x == GetRight();
            // Dragging a left corner shifts the nodes that are not on the right edge; dragging a
            // right corner shifts just those on it. With the right edge dragged by 10 mm, a node
            // on that edge moves 10 mm and one further left stays, so the line stretches.
            const int nodeDx = (leftEdge && !onRight) || (rightEdge && onRight) ? dx : 0;
            const int nodeDy = std::abs(node.y - corner.y) <= 3 * GrafcetMillimetre ? dy : 0;
            line->GetNode(index)->SetPoint({node.x + nodeDx, node.y + nodeDy});
        }
        line->UpdateBounds();
    }
}

// Membership is purely geometric: a step that crosses the frame is left out. The list holds
// QPointers, so a step deleted later turns null, which is why the loops over it test each entry.
void TLGrafcetPart::CollectSteps() {
    m_steps.clear();
    for (TLShape* shape : shapesOfLayer(this, &TLGrafcetBaseStep::staticMetaObject))
        if (wholyInside(this, shape))
            m_steps.append(static_cast<TLGrafcetBaseStep*>(shape));
}

void TLGrafcetPart::SetActive(bool value) {
    m_activation.Set(value);
}

void TLGrafcetPart::SetFrozen(bool value) {
    m_frozen = value;
    for (const QPointer<TLGrafcetBaseStep>& step : std::as_const(m_steps))
        if (step)
            step->SetFrozen(value);
}

namespace {

// Empty entries vanish, so "3,1,,2" gives 1, 2, 3. The order is that of strings, with "10" before
// "2"; blanks around a name are kept and would prevent a match.
QStringList sortedNames(const QString& commaText) {
    QStringList names = commaText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

bool isInitialStep(const TLGrafcetBaseStep* step) {
    return qobject_cast<const TLGrafcetInitialStep*>(step) ||
           qobject_cast<const TLGrafcetInitialEnclosingStep*>(step);
}

} // namespace

// Sets the steps collected last to a situation. For gsDefined with "1,3" and steps 1, 2 and 3,
// steps 1 and 3 are marked for activation and step 2 for deactivation. gsInit picks the initial
// steps instead, and gsCurrent leaves the steps untouched.
void TLGrafcetPart::ApplySituation(TLGrafcetSituation situation, const QString& steps) {
    if (situation == gsCurrent)
        return;
    const QStringList names = sortedNames(steps);
    for (const QPointer<TLGrafcetBaseStep>& step : std::as_const(m_steps)) {
        if (!step)
            continue;
        const bool on = (situation == gsDefined && names.contains(step->GetSerialNumberText())) ||
                        (situation == gsInit && isInitialStep(step));
        if (on)
            step->SetActivationPending();
        else
            step->SetDeactivationPending();
    }
}

void TLGrafcetPart::CheckSituationSteps(TLGrafcetSimulatableElement* order, const QString& steps,
                                        bool& result) {
    // Collecting afresh makes the check independent of an earlier Prepare and leaves no null
    // entries, so the loop below can use each step directly.
    CollectSteps();
    const QStringList names = sortedNames(steps);
    const QString pattern = QCoreApplication::translate(
        "Grafcet", "Schritt(e) \"%1\" der Situation \"%2\" im Teilgrafcet nicht gefunden");
    // With no steps in the part, the whole list is reported as it was written.
    if (!names.isEmpty() && m_steps.isEmpty()) {
        order->AddError(pattern.arg(steps, steps), result);
        return;
    }
    QStringList present;
    for (const QPointer<TLGrafcetBaseStep>& step : std::as_const(m_steps))
        present.append(step->GetSerialNumberText());
    QStringList missing;
    for (const QString& name : names)
        if (!present.contains(name))
            missing.append(name);
    // Only the absent names are listed: "1,5,7" with step 1 present reports "5,7". The error goes
    // to the ordering element, not to this part.
    if (!missing.isEmpty())
        order->AddError(pattern.arg(missing.join(QLatin1Char(',')), steps), result);
}

// The activation is cleared before the steps are collected and told which part they belong to. An
// override that wants the part to start active must set its mark after this call.
void TLGrafcetPart::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetSimulatableFixedElement::Prepare(variables);
    m_activation.Reset();
    m_frozen = false;
    CollectSteps();
    for (const QPointer<TLGrafcetBaseStep>& step : std::as_const(m_steps))
        step->SetPartialGrafcet(this);
}

void TLGrafcetPart::Simulate() {
    TLGrafcetSimulatableFixedElement::Simulate();
    for (const QPointer<TLGrafcetBaseStep>& step : std::as_const(m_steps)) {
        if (!step)
            continue;
        // A rising edge takes precedence when both edges are present. It reaches only steps whose
        // GetActivationCircuit is set, whereas a falling edge marks every remaining step for
        // deactivation.
        if (m_activation.HasRisingEdge() && step->GetActivationCircuit())
            step->SetActivationPending();
        else if (!m_activation.HasRisingEdge() && m_activation.HasFallingEdge())
            step->SetDeactivationPending();
    }
}

void TLGrafcetPart::CommitState() {
    m_activation.Commit([this](bool value) { SetActive(value); });
}

void TLGrafcetPart::EndSimulation() {
    TLGrafcetSimulatableFixedElement::EndSimulation();
    SetActive(false);
}

// The checks run on after a failure, so one pass reports a containment error and a missing name
// together.
bool TLGrafcetPart::CheckStructure() {
    bool result = TLGrafcetSimulatableFixedElement::CheckStructure();
    checkContainment(result);
    if (GetEnclosureIdentification().isEmpty())
        AddError(
            QCoreApplication::translate("Grafcet", "Der Name des Teilgrafcets bzw. der Einschließung fehlt"),
            result);
    return result;
}

// Lines first, then the chart elements; every shape that lies partly inside is reported on both.
void TLGrafcetPart::checkContainment(bool& result) {
    TLShapeList shapes = shapesOfLayer(this, &TLLinkLine::staticMetaObject);
    shapes.append(shapesOfLayer(this, &TLGrafcetSimulatableElement::staticMetaObject));
    for (TLShape* shape : std::as_const(shapes)) {
        if (shape == this || qobject_cast<TLGrafcetConnector*>(shape))
            continue;
        const int corners = cornersInside(this, shape);
        // None or all four corners inside is accepted; one to three mean that the shape straddles
        // the frame.
        if (corners == 0 || corners == 4)
            continue;
        AddError(containmentMessage(), result);
        markShape(shape, containmentMessage());
    }
}

// --- TLGrafcetEnclosure ---

TLText* TLGrafcetEnclosure::StepText() const {
    // The step name sits at the top edge, the enclosure's own name at the bottom. The minimum
    // height kept while resizing holds the two apart.
    return TextNear(GetTop());
}

QString TLGrafcetEnclosure::GetStepSerialNumberText() const {
    const TLText* text = StepText();
    const QString stored = text ? text->GetText() : QString();
    // "*" stands for an empty step name, as "#" does for the part's own name.
    return stored == QLatin1String("*") ? QString() : stored;
}

void TLGrafcetEnclosure::SetStepSerialNumberText(const QString& value) {
    if (TLText* text = StepText()) {
        text->SetText(value.isEmpty() ? QStringLiteral("*") : value);
        SnapLinkLine(text);
    }
}

bool TLGrafcetEnclosure::CheckStructure() {
    bool result = TLGrafcetPart::CheckStructure();
    const QString stepName = GetStepSerialNumberText();
    if (stepName.isEmpty()) {
        AddError(QCoreApplication::translate("Grafcet", "Der Name des einschließenden Schrittes fehlt"),
                 result);
        // Without a name there is nothing to search for, and a further message about a missing
        // step would only repeat the problem.
        return result;
    }
    bool found = false;
    const QString insideMessage =
        QCoreApplication::translate(
            "Grafcet", "Der einschließende Schritt \"%1\" kann nicht Teil der Einschließung sein")
            .arg(stepName);
    for (TLShape* shape : shapesOfLayer(this, &TLGrafcetEnclosingStep::staticMetaObject)) {
        auto* step = static_cast<TLGrafcetEnclosingStep*>(shape);
        if (step->GetSerialNumberText() != stepName)
            continue;
        found = true;
        // The loop does not stop at the first match, so every step bearing the name is checked. An
        // enclosing step inside its own enclosure is reported on both shapes.
        if (wholyInside(this, step)) {
            AddError(insideMessage, result);
            step->AddError(insideMessage, result);
        }
    }
    if (!found)
        AddError(
            QCoreApplication::translate("Grafcet", "Der einschließende Schritt \"%1\" fehlt").arg(stepName),
            result);
    return result;
}

// An enclosure whose enclosing step is an initial one starts with its activation pending. The mark
// follows the base call because that call resets the activation.
void TLGrafcetEnclosure::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetPart::Prepare(variables);
    for (TLShape* shape : shapesOfLayer(this, &TLGrafcetInitialEnclosingStep::staticMetaObject))
        if (static_cast<TLGrafcetBaseStep*>(shape)->GetSerialNumberText() == GetStepSerialNumberText())
            SetActivationPending();
}

// --- TLGrafcetParallelElement ---

QList<TLGrafcetConnector*> TLGrafcetParallelElement::branchConnectors() const {
    // Picks the connectors on the branching side and sorts them from left to right, so back() is
    // the rightmost branch; SetNumberOfParallelBranches relies on that.
    QList<TLGrafcetConnector*> branches;
    for (TLGrafcetConnector* connector : GetGrafcetConnectors())
        if (connector->GetConnectIdent() == GetLinkKind())
            branches.append(connector);
    std::stable_sort(branches.begin(), branches.end(),
                     [](const TLShape* a, const TLShape* b) { return a->GetLeft() < b->GetLeft(); });
    return branches;
}

int TLGrafcetParallelElement::GetNumberOfParallelBranches() const {
    return static_cast<int>(branchConnectors().size());
}

void TLGrafcetParallelElement::SetNumberOfParallelBranches(int value) {
    QList<TLGrafcetConnector*> branches = branchConnectors();
    if (branches.isEmpty())
        return;
    // Out-of-range counts are pulled to the limits: 1 becomes 2 and 50 becomes 20.
    const int wanted = std::clamp(value, 2, 20);
    // The count it already has leaves the bar alone: an Ok in its dialog writes the count back, and a bar
    // the user stretched must keep its width.
    if (wanted == branches.size())
        return;
    TLGrafcetConnector* last = branches.back();
    const QString copyText = last->SaveToString();
    // Copies of the rightmost branch are placed at multiples of its width plus 2 mm. Going from 2
    // to 4 branches inserts copies one and two steps to the right. The local list does not grow
    // meanwhile, so the loop bound stays fixed.
    for (int copy = 1; copy <= wanted - branches.size(); ++copy) {
        const int dx = copy * (last->GetWidth() + 2 * GrafcetMillimetre);
        if (TLShape* inserted = InsertShapesFromText(this, dx, 0, copyText))
            inserted->Deselect();
    }
    // Surplus branches go from the right: from 5 to 3 frees indices 4 and 3. When branches were
    // added, the loop does not run.
    for (int index = static_cast<int>(branches.size()) - 1; index >= wanted; --index)
        branches.at(index)->Free();
    // The old list lacks the copies or still names freed connectors, so it is read again before
    // the bar's right edge is set 1 mm beyond the last branch.
    branches = branchConnectors();
    const TRect bounds = GetBoundsRect();
    SetBoundsRect({bounds.left, bounds.top, branches.back()->GetRight() + GrafcetMillimetre, bounds.bottom});
    if (GetSelected()) {
        Deselect();
        Select();
    }
}

void TLGrafcetParallelElement::CreateGrabHandles() {
    TLGrafcetSimulatableFixedElement::CreateGrabHandles();
    const QList<TLGrafcetConnector*> connectors = GetGrafcetConnectors();
    // Index 4 + n ties a handle to connector n, and moveConnector subtracts the 4 again. A
    // connector without a link point gets no handle but still uses up its number.
    for (int index = 0; index < connectors.size(); ++index)
        if (const TLLinkPoint* point = connectors.at(index)->GetLinkPoint())
            TLGrabHandle::CreateAt(this, GetDraft(), 1, 4 + index, point->GetPosition());
}

void TLGrafcetParallelElement::MoveGrabHandle(TLShape* shape, TPoint from, TPoint to) {
    ReportChange();
    auto* handle = qobject_cast<TLGrabHandle*>(shape);
    if (!handle)
        return;
    if (handle->GetIndex() < 4)
        resizeAboutOppositeCorner(handle, from, to);
    else
        moveConnector(handle, from, to);
}

void TLGrafcetParallelElement::resizeAboutOppositeCorner(TLGrabHandle* handle, TPoint from, TPoint to) {
    const std::optional<TPoint> origin = oppositeCorner(this, handle);
    if (!origin || origin->x == to.x || origin->y == to.y)
        return;
    const QList<TLGrafcetConnector*> connectors = GetGrafcetConnectors();
    if (!connectors.isEmpty()) {
        int left = connectors.front()->GetLeft();
        int right = connectors.front()->GetRight();
        for (const TLShape* connector : connectors) {
            left = std::min(left, connector->GetLeft());
            right = std::max(right, connector->GetRight());
        }
        // The dragged edge may not land between the outermost connector edges. With connectors
        // spanning 20 to 80, a target of 50 drops the whole drag, its vertical part included,
        // while 80 or more is accepted.
        if (to.x > left && to.x < right)
            return;
    }
    ScaleNodes(*origin, from, to);
    // Connectors and their handles keep their size and place; only the corner handles and the
    // other children follow the new size.
    for (TLShape* child : GetChildren())
        if (!qobject_cast<TLGrafcetConnector*>(child) && (!child->IsGrabHandle() || cornerHandle(child)))
            child->DoResize(*origin, from, to);
    UpdateBounds();
}

void TLGrafcetParallelElement::moveConnector(TLGrabHandle* handle, TPoint from, TPoint to) {
    const QList<TLGrafcetConnector*> connectors = GetGrafcetConnectors();
    const int index = handle->GetIndex() - 4;
    if (index >= connectors.size())
        return;
    TLGrafcetConnector* moved = connectors.at(index);
    // A parallel connector may not be dragged beyond the ends of the bar; connectors of other
    // classes have no such limit.
    if (qobject_cast<TLGrafcetParallelConnector*>(moved) && (to.x < GetLeft() || to.x > GetRight()))
        return;
    // Only the horizontal part of the drag counts, so the connector stays at its height on the
    // bar. The handle is shifted equally to stay on its connector.
    moved->MoveBy(to.x - from.x, 0);
    handle->MoveBy(to.x - from.x, 0);
}

// A transition leads into the bar and steps follow it, since firing one transition activates all
// branches at once.
bool TLGrafcetParallelActivation::CheckStructure() {
    bool result = TLGrafcetParallelElement::CheckStructure();
    RequireNeighbours(
        ciPI, {ciTO},
        QCoreApplication::translate(
            "Grafcet", "Vor einer \"Aktivierung parallele Ablaufkette\" muss eine Transition kommen"),
        result);
    RequireNeighbours(
        ciPO, {ciSI},
        QCoreApplication::translate(
            "Grafcet", "Nach einer \"Aktivierung parallele Ablaufkette\" dürfen nur Schritte kommen"),
        result);
    return result;
}

// The mirror image of the activation: steps lead into the bar and one transition follows, which
// waits for the steps of all branches.
bool TLGrafcetParallelSynchronisation::CheckStructure() {
    bool result = TLGrafcetParallelElement::CheckStructure();
    RequireNeighbours(
        ciPI, {ciSO},
        QCoreApplication::translate(
            "Grafcet", "Vor einer \"Synchronisierung parallele Ablaufkette\" dürfen nur Schritte kommen"),
        result);
    RequireNeighbours(
        ciPO, {ciTI},
        QCoreApplication::translate(
            "Grafcet", "Nach einer \"Synchronisierung parallele Ablaufkette\" muss eine Transition kommen"),
        result);
    return result;
}
