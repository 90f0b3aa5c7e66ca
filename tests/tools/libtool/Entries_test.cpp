// Every entry of the shipped library keeps the entry rules (it reads and writes back byte for byte from
// the origin, is named as listed, has a medium on every typed element and one link point per port), and
// every simulatable entry dropped into a fresh document with its open ports piped to an exhaust or a tank
// starts and runs 50 steps.

#include "tests/tools/libtool/EntryDocumentTest.h"
#include "tools/libtool/EntryChecks.h"

#include "cad/core/Errors.h"
#include "model/grafcet/GrafcetElement.h"

#include <gtest/gtest.h>

namespace {

class ShippedEntries : public testing::TestWithParam<std::string> {};

TEST_P(ShippedEntries, KeepsTheEntryRules) {
    const TManifestEntry& entry = ::ShippedEntry(GetParam());
    EXPECT_EQ(CheckEntry(entry, ShippedEntryBytes(entry)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedEntries, testing::ValuesIn(ShippedEntryNames()), EntryCaseName);

// The hydraulic source and pump as shipped, but at the default flow rate of 0, which pumps nothing.
TEST(EntryChecks, RefuseAHydraulicSourceThatPumpsNothing) {
    const struct {
        const char* entry;
        const char* finding;
    } cases[] = {{"Druckquelle hydraulisch", "TLHySource fördert nichts (Volumenstrom 0)"},
                 {"Hydropumpe mit Antrieb", "TLHyPump fördert nichts (Volumenstrom 0)"}};
    for (const auto& row : cases) {
        const TManifestEntry& entry = ::ShippedEntry(row.entry);
        QByteArray bytes = ShippedEntryBytes(entry);
        ASSERT_TRUE(bytes.contains("VolumeFlowRate = 20\r\n")) << row.entry;
        bytes.replace("VolumeFlowRate = 20\r\n", "VolumeFlowRate = 0\r\n");
        EXPECT_EQ(CheckEntry(entry, bytes), QStringList{QString::fromUtf8(row.finding)}) << row.entry;
    }
}

class ShippedEntrySimulation : public EntryDocumentTest, public testing::WithParamInterface<std::string> {};

// The first finding that refuses the start of the entry alone: a chart element keeps its links open (its
// template texts and missing partners may add the chart's own refusal after that); a frame has no links,
// but its name is still the template; every other entry, the variable display among them, starts.
QString refusalOfEntryAlone(const TLShape* element) {
    const auto* chartElement = qobject_cast<const TLGrafcetSimulatableElement*>(element);
    if (!chartElement)
        return QString();
    if (chartElement->GetGrafcetConnectors().isEmpty())
        return QStringLiteral("Der Grafcet-Plan kann nicht simuliert werden");
    return QStringLiteral("Es gibt offene Anschlüsse");
}

TEST_P(ShippedEntrySimulation, StartsAndRuns50StepsWithItsPortsPipedToSinks) {
    const TManifestEntry& entry = ::ShippedEntry(GetParam());
    const auto* element = qobject_cast<TLTypedZelElement*>(drop(entry, 20 * Mm, 20 * Mm));
    ASSERT_NE(element, nullptr);
    pipeOpenPortsToSinks();
    const QString refusal = refusalOfEntryAlone(element);
    try {
        circuit->start();
        circuit->step(50);
        circuit->stop();
        EXPECT_TRUE(refusal.isEmpty()) << "started instead of refusing with " << refusal.toStdString();
    } catch (const EZelError& error) {
        if (!refusal.isEmpty())
            EXPECT_EQ(error.message().split(QStringLiteral("\r\n")).first(), refusal);
        else
            ADD_FAILURE() << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedEntrySimulation, testing::ValuesIn(ShippedEntryNames(true)),
                         EntryCaseName);

} // namespace
