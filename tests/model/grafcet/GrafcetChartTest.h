#pragma once

// GRAFCET charts drawn headless on a real document and run by its real simulation manager on a fake
// clock: steps, transitions, joints, bars and frames are placed on the drawing layer with their texts and
// connectors, joined by lines, and stepped one simulation step (10 ms) at a time. The test's own
// variables are providers inside a chart element, so the chart's variable collection binds them.

#include "cad/shapes/Text.h"
#include "model/elements/ElementEnumerations.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "tests/model/sim/SimulationTestEnvironment.h"
#include "tests/support/model/TestVariableProvider.h"

#include <QStringList>

class GrafcetChartTest : public SimulationDocumentTest {
protected:
    static constexpr int mm = GrafcetMillimetre;

    // A step of class T named name, its 10 mm box with its top left at (x, y) mm; the connectors SI above,
    // SO below and SA right; a name text, an action dot and a hidden activation sign.
    template <class T> T* step(const QString& name, int x, int y) {
        T* shape = box<T>(x, y, 10, 10);
        TLText::CreateAt<TLGrafcetSerialNumberText>(shape, draft, (x + 2) * mm, (y + 2) * mm)->SetText("*");
        TLBase::Create<TLGrafcetActionDisplay>(shape, draft, QString())->SetVisible(false);
        TLText::CreateAt<TLGrafcetActivationDisplay>(shape, draft, (x - 3) * mm, y * mm)->SetVisible(false);
        connector(shape, Elements::ciSI, x + 5, y, Cad::ldTop);
        connector(shape, Elements::ciSO, x + 5, y + 10, Cad::ldBottom);
        connector(shape, Elements::ciSA, x + 10, y + 5, Cad::ldRight);
        shape->SetSerialNumberText(name);
        return shape;
    }
    // A transition with condition, its 10 x 2 mm box at (x, y) mm; TI above, TO below, a direction sign.
    template <class T = TLGrafcetTransition> T* transition(const QString& condition, int x, int y) {
        T* shape = box<T>(x, y, 10, 2);
        TLText::CreateAt<TLGrafcetConditionText>(shape, draft, (x + 12) * mm, y * mm);
        TLBase::Create<TLDirectionDisplay>(shape, draft, QString());
        connector(shape, Elements::ciTI, x + 5, y, Cad::ldTop);
        connector(shape, Elements::ciTO, x + 5, y + 2, Cad::ldBottom);
        shape->SetCondition(condition);
        return shape;
    }
    // An action of class T with its texts, 20 x 10 mm right of owner, with an action connector on each
    // side; its left one is joined to owner's action side (a step) or right action connector (an action).
    template <class T>
    T* action(TLGrafcetSimulatableElement* owner, const QString& text, const QString& condition = {}) {
        const int x = owner->GetRight() / mm + 10;
        const int y = owner->GetTop() / mm;
        T* shape = box<T>(x, y, 20, 10);
        TLText::CreateAt<TLGrafcetActionText>(shape, draft, (x + 2) * mm, (y + 2) * mm);
        TLText::CreateAt<TLGrafcetConditionText>(shape, draft, (x + 2) * mm, (y - 5) * mm);
        connector(shape, Elements::ciAC, x, y + 5, Cad::ldLeft);
        connector(shape, Elements::ciAC, x + 20, y + 5, Cad::ldRight);
        shape->SetAction(text);
        shape->SetCondition(condition);
        TLGrafcetConnector* from = port(owner, Elements::ciSA);
        if (!from)
            from = owner->GetGrafcetConnectors().back();
        line(from, port(shape, Elements::ciAC));
        return shape;
    }
    // A joint with a connector of no role at each of the given places (mm).
    TLGrafcetJoint* joint(const QList<TPoint>& places) {
        auto* shape = TLBase::Create<TLGrafcetJoint>(layer, draft, QString());
        for (TPoint place : places)
            connector(shape, Elements::ciUndefined, place.x, place.y, Cad::ldTop);
        return shape;
    }
    // A parallel bar of class T at (x, y) mm, 2 mm high: one connector of the other side at its left and
    // one branch connector of its link kind per branch, 10 mm apart.
    template <class T> T* bar(int x, int y, int branches) {
        T* shape = box<T>(x, y, 10 * branches, 2);
        const bool activation = shape->GetLinkKind() == Elements::ciPO;
        connector(shape, activation ? Elements::ciPI : Elements::ciPO, x + 5, activation ? y : y + 2,
                  Cad::ldTop);
        for (int branch = 0; branch < branches; ++branch) {
            auto* port = TLBase::Create<TLGrafcetParallelConnector>(shape, draft, QString());
            port->SetConnectIdent(shape->GetLinkKind());
            port->SetBoundsRect(
                {(x + 10 * branch + 4) * mm, y * mm, (x + 10 * branch + 6) * mm, (y + 2) * mm});
            TLLinkPoint::CreateAt(port, draft, (x + 10 * branch + 5) * mm, (activation ? y + 2 : y) * mm,
                                  Cad::ldBottom);
        }
        return shape;
    }
    // A frame of class T over the rectangle (x1, y1) - (x2, y2) mm with its name text near the bottom
    // and, for an enclosure, its step text near the top.
    template <class T> T* frame(const QString& name, int x1, int y1, int x2, int y2) {
        T* shape = box<T>(x1, y1, x2 - x1, y2 - y1);
        TLText::CreateAt(shape, draft, (x1 + 2) * mm, (y2 - 2) * mm)->SetText("G#");
        shape->SetEnclosureIdentification(name);
        return shape;
    }

    TLGrafcetConnector* connector(TLShape* owner, Elements::TLConnectIdent kind, int x, int y,
                                  Cad::TLinkDirection direction) {
        auto* port = TLBase::Create<TLGrafcetConnector>(owner, draft, QString());
        port->SetConnectIdent(kind);
        port->SetBoundsRect({x * mm - mm / 2, y * mm - mm / 2, x * mm + mm / 2, y * mm + mm / 2});
        TLLinkPoint::CreateAt(port, draft, x * mm, y * mm, direction);
        return port;
    }
    // The first connector of element with role kind.
    static TLGrafcetConnector* port(const TLGrafcetSimulatableElement* element,
                                    Elements::TLConnectIdent kind) {
        for (TLGrafcetConnector* each : element->GetGrafcetConnectors())
            if (each->GetConnectIdent() == kind)
                return each;
        return nullptr;
    }
    // A GRAFCET line from one connector to another.
    TLZELLinkLine* line(TLBaseConnector* from, TLBaseConnector* to) {
        return TLBase::CreateWith<TLGrafcetLinkLine>(
            [&](TLGrafcetLinkLine* created) {
                created->ConnectPoints(from->GetLinkPoint(), to->GetLinkPoint());
            },
            layer, draft, QString());
    }
    // A line from the output of from to the input of to.
    TLZELLinkLine* flow(const TLGrafcetSimulatableElement* from, const TLGrafcetSimulatableElement* to) {
        return line(outputOf(from), inputOf(to));
    }
    // A variable of the test that conditions read, kept in a chart element of the layer.
    TLTestVariableProvider* variable(const QString& name) {
        if (!m_variableHolder)
            m_variableHolder = TLBase::Create<TLGrafcetJoint>(layer, draft, QString());
        auto* provider = TLTestVariableProvider::CreateNamed(m_variableHolder, draft, name);
        provider->SetElementType(Cad::etGrafcet);
        return provider;
    }

    // The first direct child of shape of class T.
    template <class T> static T* childOf(const TLShape* shape) {
        for (TLShape* child : shape->GetChildren())
            if (auto* found = qobject_cast<T*>(child))
                return found;
        return nullptr;
    }

    void start() { manager().Start(); }
    void cycle(int count = 1) {
        for (int i = 0; i < count; ++i)
            manager().ExecuteStep();
    }
    // "1" or "0" per step, in the order given.
    static QString states(const QList<TLGrafcetBaseStep*>& steps) {
        QString result;
        for (const TLGrafcetBaseStep* each : steps)
            result += each->GetActive() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

private:
    template <class T> T* box(int x, int y, int width, int height) {
        T* shape = TLBase::Create<T>(layer, draft, QString());
        shape->SetBoundsRect({x * mm, y * mm, (x + width) * mm, (y + height) * mm});
        shape->SetReferenceX((x + width / 2) * mm);
        shape->SetReferenceY((y + height / 2) * mm);
        return shape;
    }
    static TLGrafcetConnector* outputOf(const TLGrafcetSimulatableElement* element) {
        for (auto kind : {Elements::ciSO, Elements::ciTO})
            if (TLGrafcetConnector* found = port(element, kind))
                return found;
        return nullptr;
    }
    static TLGrafcetConnector* inputOf(const TLGrafcetSimulatableElement* element) {
        for (auto kind : {Elements::ciSI, Elements::ciTI})
            if (TLGrafcetConnector* found = port(element, kind))
                return found;
        return nullptr;
    }

    TLGrafcetJoint* m_variableHolder = nullptr;
};
