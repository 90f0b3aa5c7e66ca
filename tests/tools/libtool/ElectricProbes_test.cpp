// Behaviour of the shipped electrical entries beyond the plain contacts: the time relays switch their
// contacts after their delay, the solenoid coil switches the valve it is linked to, a limit switch closes
// when the piston reaches its marker, the I/O block runs without hardware and shows it, the terminal strip
// passes potentials through (also its added terminals), and the current-path frame and the proximity
// switch are symbols that the library shows as not simulatable.

#include "tests/tools/libtool/ElectricEntryTest.h"

#include "cad/core/ClassList.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/TerminalBlock.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Valves.h"
#include "ui/library/LibraryDataModules.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr TColor red{0x0000FFu};

class ShippedElectric : public ElectricEntryTest {
protected:
    // +24 V, a NO push button, the coil of the entry, 0 V; a lamp behind the contact entry linked to it.
    struct TTimeRelayBench {
        TLFeeler* button;
        TLTimeRelay* relay;
        TLSignalLamp* lamp;
    };
    TTimeRelayBench timeRelay(const char* relayEntry, const char* contactEntry) {
        TTimeRelayBench bench{dropAs<TLFeeler>("Taster, Schließer"), dropAs<TLTimeRelay>(relayEntry),
                              dropAs<TLSignalLamp>("Signalleuchte")};
        TLShape* contact = drop(contactEntry);
        if (bench.relay && contact)
            contact->AttachTo(bench.relay);
        path({{bench.button}, {bench.relay}});
        path({{contact}, {bench.lamp}});
        return bench;
    }
    // Steps enough for a contact to follow its coil and the lamp its contact.
    void settle() { circuit->step(5); }
};

TEST_F(ShippedElectric, OnDelayRelayClosesItsContactOnlyAfterItsDelayAndOpensItAtOnce) {
    const TTimeRelayBench bench = timeRelay("Relais, anzugsverzögert", "Kontakt anzugsverzögert, Schließer");
    ASSERT_TRUE(bench.button && bench.relay && bench.lamp);
    const auto delay = static_cast<qint64>(bench.relay->GetDelay() * 1000);
    ASSERT_GT(delay, 0);
    start();
    settle();
    bench.button->SimulationMouseDown(0, 0, Qt::NoModifier);
    settle();
    EXPECT_FALSE(bench.lamp->GetBoolValue()) << "energised";
    wait(delay - 100);
    settle();
    EXPECT_FALSE(bench.lamp->GetBoolValue()) << "a tenth before the delay ran out";
    wait(100);
    settle();
    EXPECT_TRUE(bench.lamp->GetBoolValue()) << "once the delay ran out";
    bench.button->SimulationMouseUp();
    settle();
    EXPECT_FALSE(bench.lamp->GetBoolValue()) << "released";
    circuit->stop();
}

TEST_F(ShippedElectric, OffDelayRelayClosesItsContactAtOnceAndOpensItOnlyAfterItsDelay) {
    const TTimeRelayBench bench = timeRelay("Relais, abfallverzögert", "Kontakt abfallverzögert, Schließer");
    ASSERT_TRUE(bench.button && bench.relay && bench.lamp);
    const auto delay = static_cast<qint64>(bench.relay->GetDelay() * 1000);
    ASSERT_GT(delay, 0);
    start();
    settle();
    EXPECT_FALSE(bench.lamp->GetBoolValue()) << "at rest";
    bench.button->SimulationMouseDown(0, 0, Qt::NoModifier);
    settle();
    EXPECT_TRUE(bench.lamp->GetBoolValue()) << "energised";
    bench.button->SimulationMouseUp();
    settle();
    EXPECT_TRUE(bench.lamp->GetBoolValue()) << "just released";
    wait(delay - 100);
    settle();
    EXPECT_TRUE(bench.lamp->GetBoolValue()) << "a tenth before the delay ran out";
    wait(200);
    settle();
    EXPECT_FALSE(bench.lamp->GetBoolValue()) << "once the delay ran out";
    circuit->stop();
}

// The solenoid dialog's link: the actuator drops its partners, then the coil links itself to it.
TEST_F(ShippedElectric, SolenoidLinkedToTheValvesActuatorSwitchesTheValveWhileCurrentFlows) {
    auto* valve = dropAs<TLValve>("5/2-Wegeventil, Elektromagnet, Federrückstellung");
    auto* coil = dropAs<TLSolenoid>("Magnetspule");
    auto* button = dropAs<TLFeeler>("Taster, Schließer");
    ASSERT_TRUE(valve && coil && button);
    EXPECT_EQ(coil->GetPartNumber(), "xxx");
    auto* actuator = firstBelow<TLMagneticControlElement>(valve);
    ASSERT_NE(actuator, nullptr);
    EXPECT_EQ(actuator->GetPartNumber(), "1M1");
    actuator->Detach();
    coil->AttachTo(actuator);
    EXPECT_EQ(coil->GetMagneticControlElement(), actuator);
    EXPECT_EQ(coil->GetPartNumber(), "1M1");
    circuit->join(port(drop("Druckluftquelle")), port(valve, QStringLiteral("1")));
    path({{button}, {coil}});

    start();
    settle();
    ASSERT_NE(valve->GetActivePart(), nullptr);
    EXPECT_EQ(valve->GetActivePart()->GetPartNumberValue(), 0) << "at rest";
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_TRUE(stepUntil([&] { return valve->GetActivePart()->GetPartNumberValue() != 0; }, 50));
    EXPECT_TRUE(actuator->GetOperated());
    button->SimulationMouseUp();
    EXPECT_TRUE(stepUntil([&] { return valve->GetActivePart()->GetPartNumberValue() == 0; }, 50));
    circuit->stop();
}

// The piston position switch's dialog puts its marker on the cylinder at the position given; the switch
// closes as the piston reaches it, not before.
TEST_F(ShippedElectric, LimitSwitchClosesWhenThePistonReachesItsMarker) {
    auto* cylinder = dropAs<TLCylinder>("Einfachwirkender Zylinder, Federrückstellung");
    auto* limitSwitch = dropAs<TLPistonPositionSwitch>("Grenztaster, Schließer");
    auto* lamp = dropAs<TLSignalLamp>("Signalleuchte");
    TLShape* valve = drop("3/2-Wegeventil, Drucktaster, Federrückstellung");
    ASSERT_TRUE(cylinder && limitSwitch && lamp && valve);
    TLBaseMarker* marker = TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), cylinder,
                                                          Elements::mtBoth, 100, cylinder->GetDraft());
    ASSERT_NE(marker, nullptr);
    limitSwitch->AttachTo(marker);
    ASSERT_EQ(limitSwitch->GetMarker(), marker);
    EXPECT_EQ(marker->GetLabel()->GetText(), "1B1");
    circuit->join(port(drop("Druckluftquelle")), port(valve, QStringLiteral("1")));
    circuit->join(port(valve, QStringLiteral("2")), port(cylinder));
    path({{limitSwitch}, {lamp}});
    double stroke = -1;
    cylinder->SetOnStateChange([&](TLBase*, double value) { stroke = value; });
    auto* valveButton = firstBelow<TLManualControlElement>(valve);
    ASSERT_NE(valveButton, nullptr);

    start();
    settle();
    EXPECT_FALSE(lamp->GetBoolValue()) << "retracted";
    valveButton->SimulationMouseDown(0, 0, Qt::NoModifier);
    ASSERT_TRUE(stepUntil([&] { return stroke >= 50; }));
    ASSERT_LT(stroke, 100);
    settle();
    EXPECT_FALSE(lamp->GetBoolValue()) << "half way, at " << stroke;
    ASSERT_TRUE(stepUntil([&] { return stroke == 100; }));
    settle();
    EXPECT_TRUE(lamp->GetBoolValue()) << "extended";
    circuit->stop();
}

TEST_F(ShippedElectric, IOBlockStartsWithoutHardwareAndShowsItsRedIndicator) {
    auto* block = dropAs<TLIOBlock>("E/A-Baustein 8 Eingänge / 8 Ausgänge");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetDriverName(), QString());
    EXPECT_EQ(block->GetDeviceName(), QString());
    for (int channel = 0; channel < TLIOBlock::ChannelCount; ++channel) {
        EXPECT_NE(block->FindChannel(true, channel), nullptr) << "input " << channel;
        EXPECT_NE(block->FindChannel(false, channel), nullptr) << "output " << channel;
    }
    // A lamp bound to an output channel is named beside the block, right of it.
    auto* lamp = dropAs<TLSignalLamp>("Signalleuchte");
    TLIOBlockPart* output = block->FindChannel(false, 0);
    lamp->AttachTo(output);
    ASSERT_NE(output->GetLinkLabel(), nullptr);
    EXPECT_EQ(output->GetLinkLabel()->GetText(), "H1");
    EXPECT_GT(output->GetLinkLabel()->GetLeft(), block->GetLeft() + block->GetWidth());
    auto* indicator = firstBelow<TLDisplayRect>(block);
    ASSERT_NE(indicator, nullptr);
    const TColor before = indicator->GetBrushColor();

    start();
    settle();
    EXPECT_FALSE(block->GetOpened());
    EXPECT_EQ(indicator->GetBrushColor(), red);
    EXPECT_EQ(indicator->GetBrushStyle(), Cad::bsSolid);
    EXPECT_EQ(block->FindChannel(false, 3)->GetVarName(), "A1O3");
    circuit->stop();
    EXPECT_EQ(indicator->GetBrushColor(), before);
}

// Each terminal joins the wire above to the one below; the terminals the block adds work alike.
TEST_F(ShippedElectric, TerminalStripPassesThePotentialThroughEachTerminal) {
    auto* strip = dropAs<TLTerminalBlock>("Klemmleiste");
    ASSERT_NE(strip, nullptr);
    strip->SetCountOfBlockParts(2);
    TLShapeList parts;
    strip->CollectShapesOfClass(parts, &TLTerminalBlockPart::staticMetaObject, true);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(static_cast<TLTerminalBlockPart*>(parts[1])->GetPartNumber(), "2");
    auto* first = dropAs<TLSignalLamp>("Signalleuchte");
    auto* second = dropAs<TLSignalLamp>("Signalleuchte");
    auto* button = dropAs<TLFeeler>("Taster, Schließer");
    path({{parts[0]}, {first}});
    path({{button}, {parts[1]}, {second}});

    start();
    settle();
    EXPECT_TRUE(first->GetBoolValue());
    EXPECT_FALSE(second->GetBoolValue());
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    settle();
    EXPECT_TRUE(second->GetBoolValue());
    circuit->stop();
}

// The library's preview: the symbol drawn and the status dot at the top right, red for a shape the
// simulation passes by.
class ShippedSymbolPreview : public ElectricEntryTest, public testing::WithParamInterface<const char*> {
protected:
    // The smallest rectangle around the dark pixels of the image within area; invalid when there are none.
    static QRect dark(const QImage& image, const QRect& area) {
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    found |= QRect(x, y, 1, 1);
        return found;
    }
};

TEST_P(ShippedSymbolPreview, LoadsAndDrawsAsANotSimulatableSymbol) {
    TLShape* symbol = drop(GetParam());
    ASSERT_NE(symbol, nullptr);
    EXPECT_FALSE(IsSimulatableShape(symbol));
    EXPECT_FALSE(ShippedEntry(GetParam()).simulatable);

    TZelSystemLibraryDataModule library;
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    library.DrawPreview(&painter, image.rect(), true, true,
                        QString::fromUtf8(ShippedEntryBytes(ShippedEntry(GetParam()))));
    painter.end();
    EXPECT_EQ(image.pixelColor(image.width() - 4, 3), QColor(0xFF, 0, 0));
    // Drawn strokes in every quarter of what the symbol covers (the dot left out).
    const QRect drawing = dark(image, image.rect().adjusted(0, 6, 0, 0));
    ASSERT_TRUE(drawing.isValid());
    const QPoint centre = drawing.center();
    for (const QRect& quarter :
         {QRect(drawing.topLeft(), centre), QRect(centre, drawing.bottomRight()),
          QRect(QPoint(centre.x(), drawing.top()), QPoint(drawing.right(), centre.y())),
          QRect(QPoint(drawing.left(), centre.y()), QPoint(centre.x(), drawing.bottom()))})
        EXPECT_TRUE(dark(image, quarter).isValid()) << quarter.x() << "," << quarter.y();
}

std::string symbolCaseName(const testing::TestParamInfo<const char*>& param) {
    return param.index == 0 ? "CurrentPaths" : "ProximitySwitch";
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedSymbolPreview,
                         testing::Values("Strompfadanzeige", "Näherungsschalter"), symbolCaseName);

// The frame numbers the vertical wires inside it from left to right.
TEST_F(ShippedElectric, CurrentPathFrameNumbersTheCurrentPathsInsideIt) {
    auto* frame = dropAs<TLCurrentPathsDisplay>("Strompfadanzeige");
    ASSERT_NE(frame, nullptr);
    frame->MoveBy(-20 * Mm, -10 * Mm);
    auto* lamp = dropAs<TLSignalLamp>("Signalleuchte");
    auto* button = dropAs<TLFeeler>("Taster, Schließer");
    path({{button}, {lamp}});
    frame->UpdateCurrentPaths();
    EXPECT_FALSE(frame->GetPaths().empty());
}

} // namespace
