// Part numbers in the shipped library and samples: an element keeps its number only in its part-number
// label (its first text of its own), so every entry that a trainer numbers must bring one; every valve,
// gauge and flow meter of a sample is numbered; and the contacts of one relay or switch in a sample carry
// different terminal numbers, as on the real device.

#include "tests/tools/libtool/LibraryData.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/SampleDrawing.h"

#include "model/document/ZelDraft.h"
#include "model/electric/Contacts.h"
#include "model/elements/BaseConnector.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/Valves.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The entries whose elements have no label of their own but their ports'; each must bring one.
const char* const numberedInlineEntries[] = {
    "Drosselrückschlagventil",
    "Drosselventil, einstellbar",
    "Rückschlagventil",
    "Rückschlagventil, federbelastet",
    "Schnellentlüftungsventil",
    "Wechselventil",
    "Zweidruckventil",
    "Manometer",
    "Durchflussmesser",
    "Manometer hydraulisch",
    "Durchflussmesser hydraulisch",
    "Absperrventil",
    "Rückschlagventil hydraulisch",
    "Drosselventil",
};

class EntryPartNumber : public SampleRun, public testing::WithParamInterface<const char*> {};

TEST_P(EntryPartNumber, IsKeptThroughSaveAndLoad) {
    const TManifestEntry* entry = ShippedManifest().FindEntry(QString::fromUtf8(GetParam()));
    ASSERT_NE(entry, nullptr) << GetParam();
    ASSERT_FALSE(draft->GetLayers().isEmpty());
    TLLayer* layer = draft->GetLayers().last();
    auto* dropped = qobject_cast<TLSimulatableElement*>(
        draft->InsertFromText(layer->GetName(), QString::fromUtf8(ShippedEntryBytes(*entry)), false, 0, 0));
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->GetPartNumber().isEmpty()) << "the entry brings a number to start from";
    dropped->SetPartNumber(QStringLiteral("7V9"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("numbered.Zel2"));
    document->SaveToFile(path);
    document->LoadFromFile(path);
    QStringList numbers;
    for (TLLayer* loaded : draft->GetLayers()) {
        for (TLShape* shape : loaded->GetChildren()) {
            if (auto* element = qobject_cast<TLSimulatableElement*>(shape))
                numbers.append(element->GetPartNumber());
        }
    }
    EXPECT_EQ(numbers, QStringList{QStringLiteral("7V9")});
}

std::string entryCaseName(const testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char c : std::string(info.param)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Library, EntryPartNumber, testing::ValuesIn(numberedInlineEntries), entryCaseName);

std::string sampleCaseName(const testing::TestParamInfo<std::string>& info) {
    return "Sample" + info.param.substr(0, 2);
}

class SamplePartNumbers : public SampleRun, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SampleRun::SetUp();
        document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    }
    // The elements standing on the drawing's layers themselves (an assembly numbers the parts inside it).
    QList<TLSimulatableElement*> elements() const {
        QList<TLSimulatableElement*> found;
        for (TLLayer* layer : draft->GetLayers()) {
            for (TLShape* shape : layer->GetChildren()) {
                if (auto* element = qobject_cast<TLSimulatableElement*>(shape))
                    found.append(element);
            }
        }
        return found;
    }
};

// The kinds of element a circuit diagram names by a part number: the valves of every kind, the gauges and
// the flow meters (not joints, pass-throughs, exhausts or tanks).
bool isNumberedKind(const TLSimulatableElement* element) {
    static const QMetaObject* const kinds[] = {
        &TLValve::staticMetaObject,
        &TLSpecialValve::staticMetaObject,
        &TLThrottleValve::staticMetaObject,
        &TLHyDoublePilotOperatedNoReturnValve::staticMetaObject,
        &TLHyPressureReliefValve::staticMetaObject,
        &TLHyPressureReducingValve::staticMetaObject,
        &TLHyShutOffValve::staticMetaObject,
        &TLPressureControlValve::staticMetaObject,
        &TLTimingElement::staticMetaObject,
        &TLPressureGauge::staticMetaObject,
        &TLFlowMeter::staticMetaObject,
    };
    for (const QMetaObject* kind : kinds) {
        if (element->metaObject()->inherits(kind))
            return true;
    }
    return false;
}

TEST_P(SamplePartNumbers, NumberEveryValveGaugeAndFlowMeter) {
    int numbered = 0;
    for (const TLSimulatableElement* element : elements()) {
        if (!isNumberedKind(element))
            continue;
        EXPECT_FALSE(element->GetPartNumber().trimmed().isEmpty())
            << element->GetIdentification().toStdString() << " has no part number";
        ++numbered;
    }
    if (GetParam().substr(0, 2) != "10") {
        EXPECT_GT(numbered, 0) << "a circuit without valves";
    }
}

TEST_P(SamplePartNumbers, GiveTheContactsOfOneDeviceDifferentTerminalNumbers) {
    QMap<QString, QSet<QString>> terminalsByDevice;
    for (TLSimulatableElement* element : elements()) {
        const auto* contact = qobject_cast<TLBaseContact*>(element);
        if (!contact || contact->GetPartNumber() == TLBaseContact::UnlinkedPartNumber)
            continue;
        TLShapeList terminals;
        element->CollectShapesOfClass(terminals, &TLBaseConnector::staticMetaObject, true);
        QSet<QString>& used = terminalsByDevice[contact->GetPartNumber()];
        for (TLShape* shape : terminals) {
            const QString number = static_cast<TLBaseConnector*>(shape)->GetConnectionText();
            if (number.isEmpty())
                continue;
            EXPECT_FALSE(used.contains(number)) << contact->GetPartNumber().toStdString() << " has terminal "
                                                << number.toStdString() << " twice";
            used.insert(number);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplePartNumbers, testing::ValuesIn(sampleNames()), sampleCaseName);

} // namespace
