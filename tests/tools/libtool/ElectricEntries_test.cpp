// The shipped contact entries wired into current paths as a trainer wires them: every contact between the
// +24 V supply and a lamp to 0 V lights the lamp exactly when it closes, at rest, operated and released
// again, whatever operates it: its own button, a relay coil switched by a push button, a piston passing
// the marker the position-switch dialog puts on a cylinder, or a pressure switch on a valve's line. A
// changeover is wired once through its NC and once through its NO terminal.

#include "tests/tools/libtool/ElectricEntryTest.h"

#include "cad/core/ClassList.h"
#include "model/electric/Contacts.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/PressureValves.h"

namespace {

enum class TDrive { Button, Latch, Relay, OnDelayRelay, OffDelayRelay, Piston, CylinderBody, Pressure };

struct TContactCase {
    const char* name;
    const char* contact; // the German entry name
    TDrive drive;
    bool litAtRest;
    int lampTerminal = 1; // the terminal the lamp hangs on: a changeover's NC (1) or NO (2)
};

class ShippedContact : public ElectricEntryTest, public testing::WithParamInterface<TContactCase> {
protected:
    // How the test operates the contact and waits for the result.
    struct TOperator {
        std::function<void(bool)> set;
        std::function<void(bool)> settle;
    };

    TOperator operatorFor(TLShape* contact, TDrive drive) {
        switch (drive) {
        case TDrive::Button:
        case TDrive::Latch:
            return byHand(qobject_cast<TLBaseSwitch*>(contact), drive == TDrive::Latch);
        case TDrive::Relay:
            return byRelay(contact, "Relais");
        case TDrive::OnDelayRelay:
            return byRelay(contact, "Relais, anzugsverzögert");
        case TDrive::OffDelayRelay:
            return byRelay(contact, "Relais, abfallverzögert");
        case TDrive::Piston:
            return byPiston(contact, TLClass::Of<TLPistonSwitchMarker>());
        case TDrive::CylinderBody:
            return byPiston(contact, TLClass::Of<TLCylinderSwitchMarker>());
        case TDrive::Pressure:
            return byPressure(contact);
        }
        return {};
    }

private:
    // A click on a button held down (on) or let go.
    static void hold(TLZelElement* button, bool on) {
        if (on)
            button->SimulationMouseDown(0, 0, Qt::NoModifier);
        else
            button->SimulationMouseUp();
    }

    // A few steps: the switch states follow in the contact's step, the lamp in the next flood.
    void settleElectric() { circuit->step(5); }

    // A push button is held while operated; a latching switch is clicked once to latch and once to let go.
    TOperator byHand(TLBaseSwitch* button, bool latching) {
        EXPECT_NE(button, nullptr);
        return {[button, latching](bool on) {
                    if (latching)
                        hold(button, true);
                    hold(button, on && !latching);
                },
                [this](bool) { settleElectric(); }};
    }

    // The coil in a current path of its own behind a NO push button; the wait outlasts any delay.
    TOperator byRelay(TLShape* contact, const char* relayEntry) {
        auto* relay = dropAs<TLBaseRelay>(relayEntry);
        auto* button = dropAs<TLFeeler>("Taster, Schließer");
        contact->AttachTo(relay);
        EXPECT_EQ(qobject_cast<TLBaseRelayContact*>(contact)->GetRelay(), relay);
        path({{button}, {relay}});
        return {[button](bool on) { hold(button, on); },
                [this](bool) {
                    settleElectric();
                    wait(5000);
                    settleElectric();
                }};
    }

    // A 3/2-way push-button valve between the air source and the given port.
    TLManualControlElement* valveFeeding(TLBaseConnector* consumer) {
        TLShape* valve = drop("3/2-Wegeventil, Drucktaster, Federrückstellung");
        circuit->join(port(drop("Druckluftquelle")), port(valve, QStringLiteral("1")));
        circuit->join(port(valve, QStringLiteral("2")), consumer);
        auto* button = firstBelow<TLManualControlElement>(valve);
        EXPECT_NE(button, nullptr);
        return button;
    }

    // A single-acting cylinder on the valve with the switch's marker at the end of the stroke, placed as
    // the position-switch dialog places it.
    TOperator byPiston(TLShape* contact, const TLClass& markerClass) {
        auto* cylinder = dropAs<TLCylinder>("Einfachwirkender Zylinder, Federrückstellung");
        TLBaseMarker* marker = TLBaseMarker::CreateOnCylinder(markerClass, cylinder, Elements::mtBoth, 100,
                                                              cylinder->GetDraft());
        EXPECT_NE(marker, nullptr);
        contact->AttachTo(marker);
        EXPECT_EQ(qobject_cast<TLPositionSwitch*>(contact)->GetMarker(), marker);
        cylinder->SetOnStateChange([this](TLBase*, double value) { m_stroke = value; });
        TLManualControlElement* button = valveFeeding(port(cylinder));
        return {[button](bool on) { hold(button, on); },
                [this](bool on) {
                    EXPECT_TRUE(stepUntil([&] { return m_stroke == (on ? 100 : 0); }))
                        << "stroke " << m_stroke;
                    settleElectric();
                }};
    }

    // The pneumatic pressure switch on the valve's working line.
    TOperator byPressure(TLShape* contact) {
        auto* pressureSwitch = dropAs<TLPressureSwitch>("Druckschalter");
        contact->AttachTo(pressureSwitch);
        EXPECT_EQ(qobject_cast<TLPressureSwitchContact*>(contact)->GetPressureSwitch(), pressureSwitch);
        TLManualControlElement* button = valveFeeding(port(pressureSwitch));
        return {[button](bool on) { hold(button, on); },
                [this, pressureSwitch](bool on) {
                    EXPECT_TRUE(stepUntil([&] { return pressureSwitch->GetSwitched() == on; }));
                    settleElectric();
                }};
    }

    double m_stroke = -1;
};

TEST_P(ShippedContact, LightsTheLampInItsCurrentPathExactlyWhenItCloses) {
    const TContactCase& c = GetParam();
    auto* lamp = dropAs<TLSignalLamp>("Signalleuchte");
    TLShape* contact = drop(c.contact);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(contact, nullptr);
    const TOperator drive = operatorFor(contact, c.drive);
    ASSERT_TRUE(drive.set && drive.settle);
    path({{contact, c.lampTerminal}, {lamp}});

    start();
    drive.settle(false);
    EXPECT_EQ(lamp->GetBoolValue(), c.litAtRest) << "at rest";
    drive.set(true);
    drive.settle(true);
    EXPECT_EQ(lamp->GetBoolValue(), !c.litAtRest) << "operated";
    drive.set(false);
    drive.settle(false);
    EXPECT_EQ(lamp->GetBoolValue(), c.litAtRest) << "released";
    circuit->stop();
}

void PrintTo(const TContactCase& c, std::ostream* os) {
    *os << c.name;
}

std::string contactCaseName(const testing::TestParamInfo<TContactCase>& param) {
    return param.param.name;
}

const TContactCase contactCases[] = {
    {"PushButtonNO", "Taster, Schließer", TDrive::Button, false},
    {"PushButtonNC", "Taster, Öffner", TDrive::Button, true},
    {"PushButtonChangeoverNC", "Taster, Wechsler", TDrive::Button, true, 1},
    {"PushButtonChangeoverNO", "Taster, Wechsler", TDrive::Button, false, 2},
    {"LatchingSwitchNO", "Schalter, Schließer, rastend", TDrive::Latch, false},
    {"LimitSwitchNO", "Grenztaster, Schließer", TDrive::Piston, false},
    {"LimitSwitchNC", "Grenztaster, Öffner", TDrive::Piston, true},
    {"LimitSwitchChangeoverNC", "Grenztaster, Wechsler", TDrive::Piston, true, 1},
    {"LimitSwitchChangeoverNO", "Grenztaster, Wechsler", TDrive::Piston, false, 2},
    {"CylinderSwitchNO", "Zylinderschalter, Schließer", TDrive::CylinderBody, false},
    {"PressureContactNO", "Druckschalterkontakt, Schließer", TDrive::Pressure, false},
    {"PressureContactNC", "Druckschalterkontakt, Öffner", TDrive::Pressure, true},
    {"RelayContactNO", "Relaiskontakt Schließer", TDrive::Relay, false},
    {"RelayContactNC", "Relaiskontakt Öffner", TDrive::Relay, true},
    {"RelayContactChangeoverNC", "Relaiskontakt Wechsler", TDrive::Relay, true, 1},
    {"RelayContactChangeoverNO", "Relaiskontakt Wechsler", TDrive::Relay, false, 2},
    {"OnDelayContactNO", "Kontakt anzugsverzögert, Schließer", TDrive::OnDelayRelay, false},
    {"OnDelayContactNC", "Kontakt anzugsverzögert, Öffner", TDrive::OnDelayRelay, true},
    {"OffDelayContactNO", "Kontakt abfallverzögert, Schließer", TDrive::OffDelayRelay, false},
    {"OffDelayContactNC", "Kontakt abfallverzögert, Öffner", TDrive::OffDelayRelay, true},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedContact, testing::ValuesIn(contactCases), contactCaseName);

} // namespace
