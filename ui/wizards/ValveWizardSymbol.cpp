// The valve wizard's build: the valve assembled in the preview root from the chosen parts.

#include "cad/routines/Units.h"
#include "ui/wizards/ValveWizard.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelHelpShape.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Connector.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/wizards/ValveWizardTables.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// In model units, where 1 mm is 1000000, so this is 0.2 mm; it serves both the proportional lines
// and the part number text.
constexpr int LinePenWidth = 200000;
constexpr int PartNumberTextHeight = 3 * kMillimetre;

// The static_cast relies on the search going by T's meta-object. T therefore needs its own
// Q_OBJECT: without it staticMetaObject would be the base class's and the cast could hit a shape
// of another type.
template <class T> QList<T*> shapesOf(TLShape* root) {
    TLShapeList found;
    root->CollectShapesOfClass(found, &T::staticMetaObject, true);
    QList<T*> result;
    for (TLShape* shape : std::as_const(found))
        result.append(static_cast<T*>(shape));
    return result;
}

// The connection text of a pressure actuator beside position: "1" and the port that the position joins to
// port 1 (its first path from port 1, else its first path to port 1), "10" when it joins none.
QString pressurePortText(const TLValvePart* position) {
    if (!position)
        return QStringLiteral("10");
    // Two passes, so that a path starting at port 1 wins wherever it stands in the list: paths 2-1
    // and 1-4 give "14", while 2-1 alone gives "12".
    const auto& paths = position->GetInternalConnections();
    for (const auto& path : paths) {
        if (path->GetFromIndex() == 1)
            return QStringLiteral("1%1").arg(path->GetToIndex());
    }
    for (const auto& path : paths) {
        if (path->GetToIndex() == 1)
            return QStringLiteral("1%1").arg(path->GetFromIndex());
    }
    return QStringLiteral("10");
}

} // namespace

// The point is read at the moment of the call, so callers move m_insertPoint first and then
// insert.
TLShape* TValveWizzardForm::InsertPartAt(TLShape* valve, const QString& text, const QMetaObject* shapeClass) {
    return TBaseWizzardForm::InsertPartAt(valve, text, shapeClass, m_insertPoint);
}

// Builds from left to right with m_insertPoint as a cursor: each position goes in at the cursor,
// which then advances by its width. With positions 8 mm wide, x runs 40, 48, 56 and, for three
// positions, 64 mm. The left actuator is inserted before the first advance, the right one after
// the last, so the order of these steps fixes the layout.
TLZelElement* TValveWizzardForm::BuildSymbol() {
    ClearPreview();
    TLZelHelpShape* root = PreviewRoot();
    const bool hydraulic = GetMedium() == MediumHydraulic;
    TLValve* valve = hydraulic ? TLBase::Create<TLHyValve>(root, root, QString())
                               : TLBase::Create<TLValve>(root, root, QString());
    m_insertPoint = StartPoint;
    auto* left =
        static_cast<TLValvePart*>(InsertPartAt(valve, m_leftValvePartText, &TLValvePart::staticMetaObject));
    // The valve already hangs in the preview root here, so it is cleared away before giving up.
    if (!left) {
        ClearPreview();
        return nullptr;
    }
    // Positions are numbered 1, 0, -1 from left to right, or 1, 0 when there are only two.
    left->SetPartNumberValue(1);
    insertActuator(valve, m_leftControlElementText);
    m_insertPoint.x += left->GetWidth();

    const bool threePositions = NumberOfPositions() == 3;
    bool connectorsAdded = false;
    if (threePositions) {
        // A missing middle position does not end the build: the cursor stays put, and the right
        // position takes the place and the connectors.
        if (auto* middle = static_cast<TLValvePart*>(
                InsertPartAt(valve, m_middleValvePartText, &TLValvePart::staticMetaObject))) {
            middle->SetPartNumberValue(0);
            addConnectors(valve);
            connectorsAdded = true;
            m_insertPoint.x += middle->GetWidth();
        }
    }
    auto* right =
        static_cast<TLValvePart*>(InsertPartAt(valve, m_rightValvePartText, &TLValvePart::staticMetaObject));
    if (!right) {
        ClearPreview();
        return nullptr;
    }
    // Goes by the chosen number of positions, not by whether a middle part was really inserted.
    right->SetPartNumberValue(threePositions ? -1 : 0);
    if (!connectorsAdded)
        addConnectors(valve);
    m_insertPoint.x += right->GetWidth();

    // Needs the cursor at the right edge of the last position, because the lines take their right
    // end from it.
    if (m_proportional->isChecked()) {
        addProportionalLines(left);
        valve->SetProportional(true);
    }
    m_insertPoint.y = StartPoint.y;
    insertActuator(valve, m_rightControlElementText);
    addBlindElement(valve);
    addPartNumberText(valve, left);
    setActuatorData(valve, left, right);
    valve->SetIdentification(m_description->text());
    // Comes last, when the actuators, the blind element and the text are all in the valve.
    FitToParts(valve);
    return valve;
}

// The result is dropped on purpose: a side for which neither attempt yields a part stays bare and
// the build goes on.
void TValveWizzardForm::insertActuator(TLValve* valve, const QString& text) {
    if (!InsertPartAt(valve, text, &TLControlElement::staticMetaObject))
        InsertPartAt(valve, text, &TLZelGroupedShape::staticMetaObject);
}

// Uses the cursor for the table offsets and puts it back at the end, since BuildSymbol adds the
// position's width to it next. For a pneumatic valve with 3 connections and the cursor at (48, 15)
// mm, the connectors go to (48, 23), (48, 11) and (52, 23).
void TValveWizzardForm::addConnectors(TLValve* valve) {
    const TPoint origin = m_insertPoint;
    for (const TConnectorDetail& detail : ConnectorDetails(GetMedium(), NumberOfConnections())) {
        m_insertPoint = {origin.x + detail.X, origin.y + detail.Y};
        auto* connector = static_cast<TLValveConnector*>(
            InsertPartAt(valve, connectorPartFor(detail.Reference, detail.Direction),
                         &TLValveConnector::staticMetaObject));
        // One connector without a part is skipped; the others are still placed.
        if (!connector)
            continue;
        connector->SetConnectionText(detail.Text);
        connector->SetReferenceConnection(detail.Reference);
    }
    m_insertPoint = origin;
}

// For pneumatic valves, connections 3 and 5 take the user's choice. Everything else takes the
// first library connector whose medium and link direction match, so the order of m_valveConnectors
// decides between several candidates.
QString TValveWizzardForm::connectorPartFor(int reference, Cad::TLinkDirection direction) {
    const int medium = GetMedium();
    if (medium == MediumPneumatic && reference == 3)
        return m_connector3Text;
    if (medium == MediumPneumatic && reference == 5)
        return m_connector5Text;
    for (const QString& text : std::as_const(m_valveConnectors)) {
        const bool matches = InspectPartAs<TLValveConnector>(text, [&](TLValveConnector* connector) {
            const TLLinkPoint* point = connector->GetLinkPoint();
            return connector->GetElementType() == medium && point && point->GetLinkDirection() == direction;
        });
        if (matches)
            return text;
    }
    return {};
}

// The lines run 1 mm inside the outer edges of the row of positions: with the cursor at 56 mm,
// from 41 to 55 mm. The fixed 41, 14 and 24 mm are tied to StartPoint (40, 15) and must change
// along with it.
void TValveWizzardForm::addProportionalLines(TLValvePart* leftPart) {
    for (const int y : {14 * kMillimetre, 24 * kMillimetre}) {
        TLLine* line = TLLine::CreateAt(leftPart, leftPart->GetDraft(), 41 * kMillimetre, y,
                                        m_insertPoint.x - kMillimetre, y);
        line->SetPenWidth(LinePenWidth);
    }
}

// Adds an actuator with no pen colour on the right when nothing suitable pushes left. With two
// positions any control pushing left is enough; with three a spring does not count, so a valve
// with only a spring on the right still gets the element.
void TValveWizzardForm::addBlindElement(TLValve* valve) {
    const bool threePositions = NumberOfPositions() == 3;
    for (TLControlElement* control : shapesOf<TLControlElement>(valve)) {
        if (control->GetMoveDirection() != Cad::mdLeft)
            continue;
        if (!threePositions || !qobject_cast<TLSpringControlElement*>(control))
            return;
    }
    auto* blind = TLBase::Create<TLManualControlElement>(valve, valve->GetDraft(), QString());
    // An 8 mm square starting at the cursor, which by now stands at the right edge of the last
    // position.
    blind->SetBoundsRect(
        {m_insertPoint.x, StartPoint.y, m_insertPoint.x + 8 * kMillimetre, StartPoint.y + 8 * kMillimetre});
    blind->SetPenColor(clNone);
    blind->SetIdentification(QStringLiteral("BLindelement"));
    blind->SetMoveDirection(Cad::mdLeft);
}

// Placed relative to the left position's corner: for a corner at (40, 15) mm the text goes to (34,
// 11) mm.
void TValveWizzardForm::addPartNumberText(TLValve* valve, const TLValvePart* leftPart) {
    TLText* text = TLText::CreateAt(valve, valve->GetDraft(), leftPart->GetLeft() - 6 * kMillimetre,
                                    leftPart->GetTop() - 4 * kMillimetre);
    text->SetTextHeight(PartNumberTextHeight);
    text->SetPenWidth(LinePenWidth);
    text->SetText(m_partNumber->text());
}

// Walks over the control elements found in the valve rather than the two chosen parts, so it must
// run after both actuators are inserted. The move direction picks the side's fields, and anything
// not pushing right counts as the right side.
void TValveWizzardForm::setActuatorData(TLValve* valve, const TLValvePart* leftPart,
                                        const TLValvePart* rightPart) {
    const bool hydraulic = GetMedium() == MediumHydraulic;
    for (TLControlElement* control : shapesOf<TLControlElement>(valve)) {
        // Left actuators push to the right.
        const bool leftSide = control->GetMoveDirection() == Cad::mdRight;
        const SideFields& fields = leftSide ? m_left : m_right;
        if (auto* automatic = qobject_cast<TLAutomaticControlElement*>(control)) {
            automatic->SetSwitchingPressure(fields.switchingPressure->GetAsInteger());
            // Hydraulic valves name the side; otherwise the text comes from the position beside
            // the actuator, for example "14" on the left where that position joins 1 to 4.
            if (hydraulic)
                automatic->SetConnectionText(leftSide ? QStringLiteral("a") : QStringLiteral("b"));
            else
                automatic->SetConnectionText(pressurePortText(leftSide ? leftPart : rightPart));
        } else if (auto* magnetic = qobject_cast<TLMagneticControlElement*>(control)) {
            magnetic->SetPartNumber(fields.identification->text());
        } else if (auto* spring = qobject_cast<TLSpringControlElement*>(control)) {
            // Springs of other element types keep the force they came with.
            if (spring->GetControlElementType() == Elements::ceFluid)
                spring->SetSpringForce(fields.springForce->GetAsInteger());
        }
    }
}
