// The shipped electrical entries wired into current paths as a trainer wires them: a push button or a
// relay contact between the +24 V supply and a lamp to 0 V lights the lamp exactly when the contact
// closes, at rest and while operated.

#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "model/document/ZelDraft.h"
#include "model/electric/Contacts.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"

#include <gtest/gtest.h>

namespace {

constexpr int Mm = 1000000;

struct TContactCase {
    const char* name;
    const char* contact; // the German entry name
    bool viaRelay;       // the contact is a relay contact, switched by a NO push button through the coil
    bool litAtRest;
};

class ShippedContact : public FluidDocumentTest, public testing::WithParamInterface<TContactCase> {
protected:
    TLShape* drop(const char* german) {
        const TManifestEntry* entry = ShippedManifest().FindEntry(QString::fromUtf8(german));
        EXPECT_NE(entry, nullptr) << german;
        if (!entry)
            return nullptr;
        return draft->InsertFromText(layer->GetName(), QString::fromUtf8(ShippedEntryBytes(*entry)), false,
                                     (m_dropped++) * 20 * Mm, 20 * Mm);
    }
    // The element's terminals in child order: the top one first.
    static QList<TLElectricalConnector*> terminals(TLShape* element) {
        QList<TLElectricalConnector*> found;
        for (TLShape* child : element->GetChildren())
            if (auto* terminal = qobject_cast<TLElectricalConnector*>(child))
                found.append(terminal);
        return found;
    }
    // A current path: +24 V, element, 0 V.
    void path(TLShape* element) {
        circuit->join(terminals(drop("Spannungsversorgung +24 V")).value(0), terminals(element).value(0));
        circuit->join(terminals(element).value(1), terminals(drop("Masse 0 V")).value(0));
    }
    // Two elements in series in one current path.
    void path(TLShape* first, TLShape* second) {
        circuit->join(terminals(drop("Spannungsversorgung +24 V")).value(0), terminals(first).value(0));
        circuit->join(terminals(first).value(1), terminals(second).value(0));
        circuit->join(terminals(second).value(1), terminals(drop("Masse 0 V")).value(0));
    }

private:
    int m_dropped = 0;
};

TEST_P(ShippedContact, LightsTheLampInItsCurrentPathExactlyWhenItCloses) {
    const TContactCase& c = GetParam();
    auto* lamp = qobject_cast<TLSignalLamp*>(drop("Signalleuchte"));
    TLShape* contact = drop(c.contact);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(contact, nullptr);
    auto* button = qobject_cast<TLFeeler*>(contact);
    if (c.viaRelay) {
        button = qobject_cast<TLFeeler*>(drop("Taster, Schließer"));
        auto* relay = qobject_cast<TLRelay*>(drop("Relais"));
        ASSERT_NE(relay, nullptr);
        qobject_cast<TLContact*>(contact)->AttachTo(relay);
        path(button, relay);
    }
    ASSERT_NE(button, nullptr);
    path(contact, lamp);

    circuit->start();
    circuit->step(3);
    EXPECT_EQ(lamp->GetBoolValue(), c.litAtRest) << "at rest";
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    circuit->step(3);
    EXPECT_EQ(lamp->GetBoolValue(), !c.litAtRest) << "operated";
    button->SimulationMouseUp();
    circuit->step(3);
    EXPECT_EQ(lamp->GetBoolValue(), c.litAtRest) << "released";
    circuit->stop();
}

std::string contactCaseName(const testing::TestParamInfo<TContactCase>& param) {
    return param.param.name;
}

const TContactCase contactCases[] = {
    {"PushButtonNO", "Taster, Schließer", false, false},
    {"PushButtonNC", "Taster, Öffner", false, true},
    {"RelayContactNO", "Relaiskontakt Schließer", true, false},
    {"RelayContactNC", "Relaiskontakt Öffner", true, true},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedContact, testing::ValuesIn(contactCases), contactCaseName);

} // namespace
