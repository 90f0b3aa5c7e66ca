/*
 * Turns user commands on a circuit layer into changes of its child shapes. A conversion runs in a
 * fixed order: selected groups dissolve, the selection is counted by kind and its frame found, the
 * target class picks a member function, and that function checks the counts, asks the dialog
 * service and only then groups the shapes and fills in the new element. The dialogs and the step
 * numbering come from ModelServices at the moment of use, and the commands do without them when
 * they are not installed. The selection state of the children is what the grouping commands work
 * on, so the order of selecting and deselecting matters throughout.
 */
#include "model/document/ZelLayer.h"

#include "cad/core/ClassList.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ConversionDialogs.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ElementReader.h"
#include "model/elements/ModelServices.h"
#include "model/elements/ShapeComparers.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {

// Walks the tree depth first and also descends into steps, so a step nested inside another is
// found too. The caller must have checked that isStep is set.
void collectSteps(const TLShape* container, const TStepNumbering& numbering, TLShapeList& steps) {
    for (TLShape* child : container->GetChildren()) {
        if (numbering.isStep(child))
            steps.append(child);
        collectSteps(child, numbering, steps);
    }
}

// A rectangle drawn as such, not an element built on the rectangle.
bool isPlainRectangle(const TLShape* shape) {
    // The second cast is needed because an element class may itself derive from the rectangle;
    // such an element must not be taken for a frame.
    return qobject_cast<const TLRectangle*>(shape) && !qobject_cast<const TLZelElement*>(shape);
}

// Touching edges count as enclosed: with outer.right 100, an inner.right of 100 passes and 101
// fails.
bool encloses(const TRect& outer, const TRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The refusals are shown in the language of the user interface, so each is one whole sentence.
QString frameMessage() {
    return QCoreApplication::translate("TLZelLayer",
                                       "Um eine Auswahl zu wandeln, \r\n"
                                       "muss genau ein Rechteck in der Auswahl enthalten sein, \r\n"
                                       "welches alle anderen Formen umfasst!");
}
QString actuatorPortMessage() {
    return QCoreApplication::translate("TLZelLayer",
                                       "Um eine Auswahl in eine pneumatische oder hydraulische\r\n"
                                       "Betätigung zu wandeln, muss genau ein pneumatischer\r\n"
                                       "oder hydraulischer Anschluss (Betätigung) in der Auswahl "
                                       "enthalten sein");
}
QString valvePartsMessage() {
    return QCoreApplication::translate(
        "TLZelLayer", "Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                      "müssen mindestens zwei Ventilgrundkörper in der Auswahl enthalten sein!");
}
QString valveActuatorsMessage() {
    return QCoreApplication::translate("TLZelLayer",
                                       "Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                                       "müssen mindestens zwei Betätigungen in der Auswahl enthalten sein!");
}
QString valveTextMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                                                     "muss genau ein Text in der Auswahl enthalten sein!");
}
QString valvePortCountMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                                                     "muss die Anzahl der Anschlüsse mit der Anzahl \r\n"
                                                     "der Anschlüsse der Ventilgrundkörper übereinstimmen!");
}
QString valvePortKindMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                                                     "dürfen nur Ventilanschlüsse verwendet werden!");
}
QString cylinderPistonMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in einen Zylinder zu wandeln, \r\n"
                                                     "muss genau ein Kolben in der Auswahl enthalten sein.");
}
QString cylinderTextMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in einen Zylinder zu wandeln, \r\n"
                                                     "muss genau ein Text in der Auswahl enthalten sein!");
}
QString elementTextMessage() {
    return QCoreApplication::translate("TLZelLayer", "Um eine Auswahl in ein ZEL-Element zu wandeln, \r\n"
                                                     "muss genau ein Text in der Auswahl enthalten sein!");
}

// The dialog's stroke range in millimetres.
constexpr int maxSimulationStroke = 20;
// The largest stroke gives 20 * 1000000 = 20000000, which fits an int as long as the stroke is
// clamped before it is multiplied.
constexpr int modelUnitsPerMillimetre = 1000000;

// Without a dialog service the message is dropped; the callers return right after this call either
// way, so the refusal still holds.
void showError(const QString& message) {
    if (IConversionDialogs* dialogs = ModelServices().ConversionDialogs)
        dialogs->ShowError(message);
}

// The installed dialog's answers; none without an installed service.
template <class Question, class... Presets>
auto ask(Question question, const Presets&... presets)
    -> decltype((std::declval<IConversionDialogs&>().*question)(presets...)) {
    // The question is a pointer to a member of IConversionDialogs, and its return type becomes the
    // return type here. A missing service therefore looks to the caller like a dialog without an
    // answer, and both end the conversion before anything is grouped.
    IConversionDialogs* dialogs = ModelServices().ConversionDialogs;
    if (!dialogs)
        return std::nullopt;
    return (dialogs->*question)(presets...);
}

// Subclasses match as well, which is why the order of the checks in collectSelection matters. The
// shape must not be null.
template <class T> bool is(const TLShape* shape) {
    return shape->metaObject()->inherits(&T::staticMetaObject);
}

// Compares the identity of the meta object, so unlike is<T> a class derived from T does not match.
template <class T> bool isExactly(const TLClass& targetClass) {
    return targetClass.metaObject == &T::staticMetaObject;
}

} // namespace

TLZelLayer::TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLLayer(owner, draft, name) {}

TLReaderClass TLZelLayer::GetReaderClass() const {
    return ZelReaderClass();
}

TLLinkLine* TLZelLayer::CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) {
    // The test comes before the creation, so a refused pair leaves no line behind in the layer.
    if (!start || !end || !start->CanLinkTo(end))
        return nullptr;
    TLZELLinkLine* line = TLZELLinkLine::CreateBetween(this, GetDraft(), start, end);
    line->SetPenWidth(0);
    return line;
}

void TLZelLayer::SimulationMouseUpAll() {
    const TLShapeList children = GetChildren(); // an element may change the children
    for (TLShape* child : children)
        if (auto* element = qobject_cast<TLZelElement*>(child))
            element->SimulationMouseUp();
}

void TLZelLayer::RenumberGrafcetSteps() {
    // Both callbacks are needed: collectSteps calls isStep, the loop at the end calls setNumber.
    const TStepNumbering& numbering = ModelServices().StepNumbering;
    if (!numbering.isStep || !numbering.setNumber)
        return;
    TLShapeList steps;
    collectSteps(this, numbering, steps);
    // All steps are collected before the first number is set. The stable sort keeps steps at the
    // same position in tree order, so running the command again gives them the same numbers.
    std::stable_sort(steps.begin(), steps.end(), LessBy(TLShapeComparerXYPosition()));
    for (int index = 0; index < steps.size(); ++index)
        numbering.setNumber(steps.at(index), QString::number(index + 1));
}

void TLZelLayer::deselectAll() {
    // Works on its own list, so the loop does not depend on what Deselect does to the layer's list
    // of children.
    const TLShapeList children = GetChildren();
    for (TLShape* child : children)
        child->Deselect();
}

void TLZelLayer::ConvertAllGroups() {
    // Ungrouping and grouping act on whatever is selected; a selection left over from before would
    // end up in the element made from the first group.
    deselectAll();
    // The groups are gathered before any is converted, as the conversion changes the children.
    // Prepending reverses the order: children A, B, C are handled as C, B, A.
    QList<QPointer<TLShape>> groups;
    for (TLShape* child : GetChildren())
        if (qobject_cast<TLGroupedShape*>(child))
            groups.prepend(child);
    for (const QPointer<TLShape>& group : std::as_const(groups)) {
        // A QPointer turns null when its object is destroyed, so a group that vanished while
        // another was converted is skipped.
        if (!group)
            continue;
        group->Select();
        // GroupSelection in the next step takes the selected shapes, so it relies on the parts of
        // the dissolved group being selected at that point.
        UngroupSelection();
        GroupSelection(TLClass::Of<TLZelElement>(), nullptr, true);
        // Without this the element just made would still be selected and would be grouped together
        // with the parts of the next group.
        deselectAll();
    }
}

// Looks at direct children only; a selected shape deeper in the tree does not appear.
TLShapeList TLZelLayer::sortedSelection() const {
    TLShapeList selection;
    for (TLShape* child : GetChildren())
        if (child->GetSelected())
            selection.append(child);
    // Shapes with the same left edge keep their child order, so the choice of the frame and of the
    // last text is repeatable.
    std::stable_sort(selection.begin(), selection.end(), LessBy(TLShapeComparerXPosition()));
    return selection;
}

// Groups inside groups dissolve pass by pass. A pass that ungroups nothing (an invisible or locked layer
// ignores the command) ends the loop, which would otherwise never end.
void TLZelLayer::ungroupSelectionCompletely() {
    // The list serves as a snapshot of one pass. A nested group enters it only after its parent
    // has dissolved and the group has become a selected direct child.
    const auto selectedGroups = [this] {
        QList<const TLShape*> groups;
        for (const TLShape* child : GetChildren())
            if (child->GetSelected() && qobject_cast<const TLGroupedShape*>(child))
                groups.append(child);
        return groups;
    };
    for (QList<const TLShape*> groups = selectedGroups(); !groups.isEmpty();) {
        UngroupSelection();
        QList<const TLShape*> remaining = selectedGroups();
        // Compares pointer values only. The groups of the previous pass may no longer exist, so
        // the old list must not be dereferenced.
        if (remaining == groups)
            break;
        groups = std::move(remaining);
    }
}

TLShape* TLZelLayer::FindFrameCandidate() const {
    TLShape* frame = nullptr;
    QList<TRect> rectanglesBefore;
    for (TLShape* shape : sortedSelection()) {
        if (!isPlainRectangle(shape))
            continue;
        const TRect box = shape->GetOwnRect();
        // For the first rectangle the list is empty and the test is true. With sizes 100x80, 50x40
        // and 120x60 from left to right the first stays the candidate: the third is wider but not
        // taller. A second rectangle of equal size does not replace the first either.
        const bool largest =
            std::all_of(rectanglesBefore.begin(), rectanglesBefore.end(),
                        [&](const TRect& r) { return box.width() > r.width() && box.height() > r.height(); });
        if (largest)
            frame = shape;
        // Rectangles that lost are kept as well, since a later one has to beat every one before
        // it.
        rectanglesBefore.append(box);
    }
    return frame;
}

TLShape* TLZelLayer::FindSelectionFrame() const {
    TLShape* frame = FindFrameCandidate();
    if (!frame)
        return nullptr;
    const TLShapeList selection = sortedSelection();
    const TRect frameBox = frame->GetOwnRect();
    // The frame is exempt from the test. It is measured by its own rectangle, the other shapes by
    // their bounds, so anything reaching past the edge makes the whole selection unusable.
    const bool enclosesAll = std::all_of(selection.begin(), selection.end(), [&](const TLShape* shape) {
        return shape == frame || encloses(frameBox, shape->GetBoundsRect());
    });
    return enclosesAll ? frame : nullptr;
}

// Each shape counts under the first kind it belongs to, in the order of the checks below. A hydraulic port
// is a port of its own class; it is asked before the general fluid port it derives from, else no port would
// ever count as hydraulic.
TLZelLayer::TSelection TLZelLayer::collectSelection() const {
    TSelection selection;
    // Expects the groups to be dissolved already: a group matches none of the kinds below, and the
    // parts inside it would not be counted. Shapes of no kind, such as the frame, stay in the list
    // without raising a counter.
    selection.shapes = sortedSelection();
    selection.frame = FindSelectionFrame();
    for (TLShape* shape : std::as_const(selection.shapes)) {
        if (is<TLValvePart>(shape))
            ++selection.valveParts;
        else if (is<TLValveConnector>(shape))
            ++selection.valvePorts;
        else if (is<TLDirectedConnector>(shape))
            ++selection.otherPorts;
        else if (is<TLHydraulicConnector>(shape))
            ++selection.hydraulicPorts;
        else if (is<TLConnector>(shape))
            ++selection.pneumaticPorts;
        else if (is<TLControlElement>(shape))
            ++selection.actuators;
        else if (auto* text = qobject_cast<TLText*>(shape)) {
            // The shapes come sorted, so lastText is the text furthest to the right, and null when
            // texts is 0. The conversions read it only after they have checked that there is
            // exactly one text.
            ++selection.texts;
            selection.lastText = text;
        } else if (is<TLPiston>(shape))
            ++selection.pistons;
    }
    return selection;
}

// Only the exact classes listed here lead to a conversion. The hydraulic variants are not among
// them, as the conversions for valves and automatic actuators choose those themselves.
TLZelLayer::TConversion TLZelLayer::conversionFor(const TLClass& targetClass) {
    if (isExactly<TLManualControlElement>(targetClass))
        return &TLZelLayer::convertManualControlElement;
    if (isExactly<TLAutomaticControlElement>(targetClass))
        return &TLZelLayer::convertAutomaticControlElement;
    if (isExactly<TLValvePart>(targetClass))
        return &TLZelLayer::convertValvePart;
    if (isExactly<TLValve>(targetClass))
        return &TLZelLayer::convertValve;
    if (isExactly<TLPiston>(targetClass))
        return &TLZelLayer::convertPiston;
    if (isExactly<TLCylinder>(targetClass))
        return &TLZelLayer::convertCylinder;
    if (isExactly<TLSimulatableElement>(targetClass))
        return &TLZelLayer::convertSimulatableElement;
    return nullptr; // ports, springs, sources and sinks are drawn as such, not converted
}

// The groups must go first, because both the counts and the search for the frame look at direct
// children only. They stay dissolved when a later check refuses or the dialog gives no answer.
void TLZelLayer::ConvertSelection(const TLClass& targetClass) {
    ungroupSelectionCompletely();
    const TSelection selection = collectSelection();
    // The frame is empty in two cases, no plain rectangle at all or one that does not enclose the
    // rest; both get the same message.
    if (!selection.frame) {
        showError(frameMessage());
        return;
    }
    // A target class without a conversion ends here without a message.
    if (const TConversion conversion = conversionFor(targetClass))
        (this->*conversion)(selection, targetClass);
}

template <class T> T* TLZelLayer::groupInFrame(const TSelection& selection, const TLClass& elementClass) {
    // Null when nothing was grouped or when the result is not a T, so every caller tests it before
    // setting values. The frame no longer exists after this call; whatever is needed from the
    // selected shapes must be read before it.
    return qobject_cast<T*>(GroupSelection(elementClass, selection.frame, false));
}

void TLZelLayer::convertManualControlElement(const TSelection& selection, const TLClass& targetClass) {
    // The question comes before the grouping, here and in the other conversions, so that an empty
    // answer leaves the shapes as they are.
    const auto answer = ask(&IConversionDialogs::CreateManualControlElement);
    if (!answer)
        return;
    // Casting to the base class is enough, as the setters below are called through
    // TLControlElement.
    auto* element = groupInFrame<TLControlElement>(selection, targetClass);
    if (!element)
        return;
    element->SetIdentification(answer->identification);
    element->SetControlType(Elements::ctManual);
    element->SetControlElementType(Elements::ceFluid);
    element->SetMoveDirection(answer->moveDirection);
}

void TLZelLayer::convertAutomaticControlElement(const TSelection& selection, const TLClass& targetClass) {
    // One pneumatic or one hydraulic port passes. One of each gives a sum of 2 and is refused, and
    // so is a single valid port next to a valve port or another directed port.
    if (selection.pneumaticPorts + selection.hydraulicPorts != 1 ||
        selection.valvePorts + selection.otherPorts != 0) {
        showError(actuatorPortMessage());
        return;
    }
    const auto answer = ask(&IConversionDialogs::CreateAutomaticControlElement);
    if (!answer)
        return;
    // The sum checked above is 1, so if the one port is not hydraulic it must be pneumatic.
    const bool hydraulic = selection.hydraulicPorts == 1;
    // The kind of the port decides the class: a hydraulic port replaces the requested class by its
    // hydraulic variant.
    auto* element = groupInFrame<TLAutomaticControlElement>(
        selection, hydraulic ? TLClass::Of<TLHyAutomaticControlElement>() : targetClass);
    if (!element)
        return;
    element->SetIdentification(answer->identification);
    element->SetControlType(Elements::ctFluid);
    element->SetControlElementType(hydraulic ? Elements::ceHydraulic : Elements::cePneumatic);
    element->SetMoveDirection(answer->moveDirection);
    element->SetSwitchingPressure(answer->switchingPressure);
}

void TLZelLayer::convertValvePart(const TSelection& selection, const TLClass& targetClass) {
    const auto answer = ask(&IConversionDialogs::CreateValvePart);
    if (!answer)
        return;
    auto* part = groupInFrame<TLValvePart>(selection, targetClass);
    if (!part)
        return;
    part->SetIdentification(answer->identification);
    // convertValve later compares this count with the number of valve ports in its selection.
    part->SetPortCount(answer->portCount);
    part->AddInternalConnections(answer->connections);
    part->SetFluidElementType(Elements::ceFluid);
}

void TLZelLayer::convertValve(const TSelection& selection, const TLClass& targetClass) {
    // The exact class test in the loop is what permits the static cast. The ports keep the left to
    // right order of the selection.
    QList<TLValveConnector*> ports;
    for (TLShape* shape : selection.shapes)
        if (is<TLValveConnector>(shape))
            ports.append(static_cast<TLValveConnector*>(shape));
    // Each valve part is compared with the total on its own; the counts are not added up. Two
    // parts of five ports each need five valve ports in the selection, not ten.
    const bool portCountsDiffer =
        std::any_of(selection.shapes.begin(), selection.shapes.end(), [&](TLShape* shape) {
            const auto* part = qobject_cast<const TLValvePart*>(shape);
            return part && part->GetPortCount() != ports.size();
        });
    // The first condition that fails decides the message, so only one reason is shown at a time.
    // The text check also guards the use of lastText further down.
    const QString refusal = selection.valveParts <= 1  ? valvePartsMessage()
                            : selection.actuators <= 1 ? valveActuatorsMessage()
                            : selection.texts != 1     ? valveTextMessage()
                            : portCountsDiffer         ? valvePortCountMessage()
                            : selection.pneumaticPorts + selection.hydraulicPorts + selection.otherPorts > 0
                                ? valvePortKindMessage()
                                : QString();
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    TCreateValveRequest request;
    request.partNumber = selection.lastText->GetText();
    // The dialog receives the port pointers along with their names, so that its answer can refer
    // back to the same ports.
    for (TLValveConnector* port : std::as_const(ports))
        request.connectors.append({port->GetIdentification(), port});
    const auto answer = ask(&IConversionDialogs::CreateValve, request);
    if (!answer)
        return;
    // Only connectors that came from this selection are written to; contains compares the pointer
    // without following it. This happens before the grouping, while the ports are still reached
    // through the selection.
    for (const TConnectorAssignment& assignment : answer->assignments)
        if (ports.contains(assignment.connector))
            assignment.connector->SetReferenceConnection(assignment.referenceConnection);
    // Here the answer decides between the hydraulic class and the requested one, not the ports,
    // since valve ports carry no medium in the counts.
    auto* valve = groupInFrame<TLValve>(
        selection, answer->elementType == Cad::etHydraulic ? TLClass::Of<TLHyValve>() : targetClass);
    if (!valve)
        return;
    valve->SetIdentification(answer->identification);
    valve->SetElementType(answer->elementType);
    valve->SetOrientation(answer->orientation);
    valve->SetPartNumber(answer->partNumber);
}

void TLZelLayer::convertPiston(const TSelection& selection, const TLClass& targetClass) {
    const auto answer = ask(&IConversionDialogs::CreatePiston);
    if (!answer)
        return;
    // No check of the contents is made beforehand; the frame is the only condition for a piston.
    // The result is what convertCylinder counts as its one piston.
    auto* piston = groupInFrame<TLPiston>(selection, targetClass);
    if (!piston)
        return;
    piston->SetIdentification(answer->identification);
    piston->SetShockAbsorptionLeft(answer->shockAbsorptionLeft);
    piston->SetShockAbsorptionRight(answer->shockAbsorptionRight);
}

void TLZelLayer::convertCylinder(const TSelection& selection, const TLClass& targetClass) {
    // If both the piston and the text are wrong, only the piston is reported.
    if (selection.pistons != 1 || selection.texts != 1) {
        showError(selection.pistons != 1 ? cylinderPistonMessage() : cylinderTextMessage());
        return;
    }
    // The drawn text goes to the dialog as a preset, but the part number stored below is the one
    // from the answer.
    const TCreateSimulatableElementRequest request{selection.lastText->GetText()};
    const auto answer = ask(&IConversionDialogs::CreateCylinder, request);
    if (!answer)
        return;
    auto* cylinder = groupInFrame<TLCylinder>(selection, targetClass);
    if (!cylinder)
        return;
    cylinder->SetIdentification(answer->identification);
    cylinder->SetPartNumber(answer->partNumber);
    // An answer of 25 is cut to 20 and stored as 20000000; an answer of -3 becomes 0.
    cylinder->SetSimulationStroke(std::clamp(answer->simulationStroke, 0, maxSimulationStroke) *
                                  modelUnitsPerMillimetre);
    cylinder->SetElementType(answer->elementType);
}

void TLZelLayer::convertSimulatableElement(const TSelection& selection, const TLClass& targetClass) {
    // The text is only counted here. Unlike for the cylinder, the dialog gets no preset from it.
    if (selection.texts != 1) {
        showError(elementTextMessage());
        return;
    }
    const auto answer = ask(&IConversionDialogs::CreateSimulatableElement);
    if (!answer)
        return;
    auto* element = groupInFrame<TLSimulatableElement>(selection, targetClass);
    if (!element)
        return;
    element->SetIdentification(answer->identification);
    element->SetPartNumber(answer->partNumber);
    element->SetElementType(answer->elementType);
}

void RegisterDrawingLayerClasses() {
    // Only the plain element is listed; the special target classes of ConvertSelection are not
    // registered by this call.
    TLClassList::RegisterModule("ZelLayer", {&TLClass::Of<TLZelElement>()});
}
