// The shipped pneumatic composites piped as a trainer pipes them: the service unit holds its outlet at the
// regulator's 5 bar from a 6 bar source, and the time-delay valve opens its outlet only a while after air
// reaches its control port, and closes it at once when the control port is vented.

#include "tests/tools/libtool/EntryDocumentTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "cad/links/LinkPoint.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ControlElements.h"

#include <gtest/gtest.h>

namespace {

class PneumaticEntry : public EntryDocumentTest {
protected:
    TLShape* drop(const char* german) { return dropInRow(german, 80); }
    // The element's free port facing the direction, with the label when one is given.
    static TLConnector* port(TLShape* element, Cad::TLinkDirection direction, const QString& label = {}) {
        TLShapeList ports;
        element->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        for (TLShape* shape : ports) {
            auto* connector = static_cast<TLConnector*>(shape);
            if (!connector->IsConnected() && connector->GetLinkPoint()->GetLinkDirection() == direction &&
                (label.isEmpty() || connector->GetConnectionText() == label))
                return connector;
        }
        ADD_FAILURE() << "no free port facing " << int(direction) << " on "
                      << element->GetName().toStdString();
        return nullptr;
    }
    // A 6 bar source piped to the port.
    void supply(TLConnector* inlet) { circuit->join(port(drop("Druckluftquelle"), Cad::ldTop), inlet); }
    // A gauge on the port; the pipe it sits on.
    TLZELLinkLine* gauge(TLConnector* outlet) {
        return circuit->join(outlet, port(drop("Manometer"), Cad::ldBottom));
    }
    // Gauge pressure on the pipe in bar.
    static double bar(const TLZELLinkLine* pipe) { return pipe->GetPressure() - 1; }
    // Steps until the pipe's gauge pressure passes the threshold (upward when rising); the step count, or
    // -1 when it does not within the bound.
    int stepsUntil(const TLZELLinkLine* pipe, double threshold, bool rising, int bound = 3000) {
        for (int step = 1; step <= bound; ++step) {
            circuit->step();
            if (rising ? bar(pipe) > threshold : bar(pipe) < threshold)
                return step;
        }
        return -1;
    }
};

TEST_F(PneumaticEntry, TheServiceUnitHoldsItsOutletAtFiveBarFromASixBarSource) {
    TLShape* unit = drop("Wartungseinheit");
    ASSERT_NE(unit, nullptr);
    TLZELLinkLine* inlet = circuit->join(port(drop("Druckluftquelle"), Cad::ldTop), port(unit, Cad::ldLeft));
    TLZELLinkLine* outlet = gauge(port(unit, Cad::ldRight));
    circuit->start();
    circuit->step(200);
    EXPECT_NEAR(bar(inlet), 6, 0.05);
    EXPECT_NEAR(bar(outlet), 5, 0.05);
    circuit->stop();
}

TEST_F(PneumaticEntry, TheTimeDelayValveOpensAWhileAfterItsControlPortIsPressurisedAndClosesAtOnce) {
    TLShape* timer = drop("Zeitglied, Ruhestellung gesperrt");
    TLShape* button = drop("3/2-Wegeventil, Drucktaster, Federrückstellung");
    ASSERT_TRUE(timer && button);
    supply(port(timer, Cad::ldBottom, QStringLiteral("1")));
    supply(port(button, Cad::ldBottom, QStringLiteral("1")));
    TLZELLinkLine* control = circuit->join(port(button, Cad::ldTop), port(timer, Cad::ldLeft));
    TLZELLinkLine* outlet = gauge(port(timer, Cad::ldTop));
    auto* push = static_cast<TLManualControlElement*>(
        button->FindShape(&TLManualControlElement::staticMetaObject, -1));
    ASSERT_NE(push, nullptr);

    circuit->start();
    circuit->step(100);
    EXPECT_NEAR(bar(outlet), 0, 0.05) << "closed at rest";
    push->SimulationMouseDown(0, 0, Qt::NoModifier);
    const int delay = stepsUntil(outlet, 5, true);
    EXPECT_GT(bar(control), 5) << "the control port has the supply";
    EXPECT_GT(delay, 20) << "opened without a delay";
    EXPECT_NE(delay, -1) << "never opened";
    push->SimulationMouseUp();
    const int closing = stepsUntil(outlet, 0.5, false);
    EXPECT_NE(closing, -1) << "never closed";
    EXPECT_LT(closing, delay / 2) << "the reservoir empties through the check valve";
    circuit->stop();
}

} // namespace
