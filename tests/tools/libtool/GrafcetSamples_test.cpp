// The GRAFCET samples loaded as the program opens files and run by clicks on their push buttons: sample 09
// runs its two cylinders through A+ B+ A- B- once per press of S1, waiting 2 s before B- and counting the
// cycles; sample 10 shows each of its structures at work through its steps and lamps.

#include "tests/tools/libtool/SampleRun.h"

#include "cad/shapes/Text.h"
#include "model/electric/Loads.h"
#include "model/electric/Switches.h"
#include "model/fluid/Cylinders.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetVariableDisplay.h"
#include "model/sim/SimulationManager.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

class GrafcetSample : public SampleRun {
protected:
    // Loads the sample and reads its row: the step bound and the push buttons by name.
    void load(const QString& file) {
        row = expectations(file);
        ASSERT_EQ(row.size(), 4) << "no row for " << file.toStdString();
        bound = row.value(1).toInt();
        document->LoadFromFile(samplePath(file));
        ASSERT_TRUE(document->IsSystemFile());
    }

    template <class Element> QList<Element*> all() const {
        TLShapeList shapes;
        for (TLLayer* layer : draft->GetLayers())
            layer->CollectShapesOfClass(shapes, &Element::staticMetaObject, true);
        QList<Element*> found;
        for (TLShape* shape : shapes)
            found.append(static_cast<Element*>(shape));
        return found;
    }
    // The step whose variable is named name ("X2", "XM10").
    TLGrafcetBaseStep* step(const QString& name) const {
        for (TLGrafcetBaseStep* each : all<TLGrafcetBaseStep>())
            if (each->GetVarName() == name)
                return each;
        return nullptr;
    }
    // "1" or "0" per step, in the order named.
    QString states(const QStringList& names) const {
        QString result;
        for (const QString& name : names) {
            const TLGrafcetBaseStep* found = step(name);
            result += found && found->GetActive() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return result;
    }
    // "1" or "0" per lamp, H1 to H6.
    QString lamps() const {
        QString result;
        for (int i = 1; i <= 6; ++i) {
            const TLElectricalGrafcetLoad* lamp =
                element<TLElectricalGrafcetLoad>(QStringLiteral("H%1").arg(i));
            result += lamp && lamp->GetBoolValue() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return result;
    }
    QString shownNumber(const QString& partNumber) const {
        const TLGrafcetVariableDisplay* display = element<TLGrafcetVariableDisplay>(partNumber);
        return display && display->GetNumberText() ? display->GetNumberText()->GetText() : QString();
    }

    // The left mouse button pressed or let go on the middle of the push button on the screen.
    void mouse(const QString& partNumber, bool press) const {
        TLFeeler* button = element<TLFeeler>(partNumber);
        ASSERT_NE(button, nullptr) << partNumber.toStdString();
        SampleRun::mouse(button, press);
    }
    // A click on the push button, held for a fifth of a simulated second.
    void click(const QString& partNumber) const {
        mouse(partNumber, true);
        steps(20);
        mouse(partNumber, false);
    }
    // Steps until the named step is active: the step count, or -1 when it is not within the bound.
    int untilActive(const QString& name) const {
        return stepsUntil([this, name] { return states({name}) == "1"; }, bound);
    }
    // Starts the run; a refusal fails the test with the findings on the shapes.
    bool start() {
        try {
            document->StartSimulation();
            return true;
        } catch (const EZelError& error) {
            QString findings = error.message();
            for (TLDrawingShape* shape : all<TLDrawingShape>())
                if (shape->GetErrorMarked())
                    findings += QStringLiteral("\n%1: %2").arg(shape->GetName(), shape->GetErrorText());
            ADD_FAILURE() << findings.toStdString();
            return false;
        }
    }

    QStringList row;
    int bound = 0;
};

// The cylinders' strokes as they reach an end, in order: "A+" when 1A1 comes out, "B-" when 2A1 is back.
class StrokeLog {
public:
    void watch(TLCylinder* cylinder, const QString& letter) {
        cylinder->SetOnStateChange([this, letter](TLBase*, double stroke) {
            if (stroke != 0 && stroke != 100)
                return;
            const QString end = stroke == 100 ? QStringLiteral("+") : QStringLiteral("-");
            QString& last = m_last[letter];
            if (!last.isEmpty() && last != end)
                m_strokes.append(letter + end);
            last = end;
        });
    }
    QString strokes() const { return m_strokes.join(QLatin1Char(' ')); }

private:
    QStringList m_strokes;
    QMap<QString, QString> m_last;
};

TEST_F(GrafcetSample, OnePressOfS1RunsTheCylindersThroughOneCycleWithTheWaitAndCountsIt) {
    load(QStringLiteral("09-grafcet-ablaufsteuerung.Zel2"));
    ASSERT_EQ(row.value(2), "S1");
    auto* a = element<TLCylinder>(QStringLiteral("1A1"));
    auto* b = element<TLCylinder>(QStringLiteral("2A1"));
    ASSERT_TRUE(a && b);
    StrokeLog log;
    log.watch(a, QStringLiteral("A"));
    log.watch(b, QStringLiteral("B"));
    const auto strokes = [&log](const char* expected) {
        return [&log, expected] { return log.strokes() == expected; };
    };

    ASSERT_TRUE(start());
    steps(100);
    EXPECT_EQ(states({"X1", "X2"}), "10");
    EXPECT_EQ(log.strokes(), "");
    EXPECT_EQ(shownNumber(QStringLiteral("Z1")), "0");
    click(QStringLiteral("S1"));
    ASSERT_NE(stepsUntil(strokes("A+ B+ A-"), bound), -1) << log.strokes().toStdString();
    const int wait = stepsUntil([this] { return states({"X6"}) == "1"; }, bound);
    EXPECT_GE(wait, 200) << "B- waits 2 s after A is back";
    EXPECT_LT(wait, 220);
    EXPECT_EQ(log.strokes(), "A+ B+ A-") << "B stays out while the chart waits";
    ASSERT_NE(stepsUntil(strokes("A+ B+ A- B-"), bound), -1) << log.strokes().toStdString();
    ASSERT_NE(stepsUntil([this] { return states({"X1"}) == "1"; }, bound), -1);
    EXPECT_EQ(shownNumber(QStringLiteral("Z1")), "1");
    steps(bound / 2);
    EXPECT_EQ(log.strokes(), "A+ B+ A- B-") << "one press, one cycle";

    click(QStringLiteral("S1"));
    EXPECT_NE(stepsUntil(strokes("A+ B+ A- B- A+ B+ A- B-"), bound), -1) << log.strokes().toStdString();
    EXPECT_NE(stepsUntil([this] { return shownNumber(QStringLiteral("Z1")) == "2"; }, bound), -1);
    document->StopSimulation();
}

// The partial grafcet (not an enclosure) of the name.
TLGrafcetPart* partialGrafcet(const QList<TLGrafcetPart*>& frames, const QString& name) {
    for (TLGrafcetPart* frame : frames)
        if (!qobject_cast<TLGrafcetEnclosure*>(frame) && frame->GetEnclosureIdentification() == name)
            return frame;
    return nullptr;
}

TEST_F(GrafcetSample, EachStructureOfTheChartDoesWhatItShowsAndTheLampsFollow) {
    load(QStringLiteral("10-grafcet-strukturen.Zel2"));
    ASSERT_EQ(row.value(2), "S1,S2,S3");
    TLGrafcetPart* g1 = partialGrafcet(all<TLGrafcetPart>(), QStringLiteral("1"));
    ASSERT_NE(g1, nullptr);
    ASSERT_TRUE(start());
    steps(300);
    EXPECT_EQ(states({"X1", "X2", "X4"}), "100");
    EXPECT_EQ(lamps(), "100000") << "H1: ready";
    EXPECT_EQ(states({"X20", "X21"}), "10") << "the ready step holds G1 in its initial situation";
    EXPECT_TRUE(g1->GetFrozen());

    // Both parallel branches start at once; H3 is limited to the first second of step 4, H4 delayed by it,
    // H2 lights while S2 is held in step 2.
    click(QStringLiteral("S1"));
    EXPECT_EQ(states({"X1", "X2", "X4"}), "011");
    EXPECT_FALSE(g1->GetFrozen()) << "G1 runs on its own once the cycle starts";
    EXPECT_EQ(lamps(), "001000");
    mouse(QStringLiteral("S2"), true);
    steps(5);
    EXPECT_EQ(lamps(), "011000");
    mouse(QStringLiteral("S2"), false);
    steps(5);
    EXPECT_EQ(lamps(), "001000");
    steps(100);
    EXPECT_EQ(lamps(), "000100");
    // The left branch ends first and waits at the convergence for the right one.
    ASSERT_NE(untilActive(QStringLiteral("X3")), -1);
    steps(2);
    EXPECT_EQ(states({"X3", "X5", "X6"}), "100");
    EXPECT_EQ(lamps(), "000110") << "H5 stored on reaching step 3";
    const int waited = untilActive(QStringLiteral("X6"));
    EXPECT_GE(waited, 95);
    EXPECT_EQ(states({"X3", "X5"}), "00");

    // Step 6 freezes G1 where it is.
    steps(5);
    EXPECT_TRUE(g1->GetFrozen());
    const QString frozen = states({"X20", "X21"});
    steps(250);
    EXPECT_EQ(states({"X20", "X21"}), frozen);
    EXPECT_EQ(lamps(), "000010");

    // S2 takes the branch through the enclosing step 7: its enclosure starts step 30 (H6) for a second.
    click(QStringLiteral("S2"));
    EXPECT_EQ(states({"X6", "X7", "XM10", "X30", "X31"}), "01010");
    EXPECT_EQ(lamps(), "000001") << "H5 stored off on leaving step 6";
    ASSERT_NE(untilActive(QStringLiteral("X31")), -1);
    EXPECT_EQ(lamps(), "000000");
    ASSERT_NE(untilActive(QStringLiteral("X1")), -1);
    steps(5);
    EXPECT_EQ(states({"X7", "X30", "X31"}), "000") << "the enclosure ends with its step";
    EXPECT_EQ(states({"X20", "X21"}), "10") << "G1 reset to its initial situation";
    EXPECT_EQ(lamps(), "100000");

    // S3 takes the branch through the macro step, whose expansion counts S2 in Z1 until S3 is pressed anew.
    click(QStringLiteral("S1"));
    ASSERT_NE(untilActive(QStringLiteral("X6")), -1);
    click(QStringLiteral("S3"));
    EXPECT_EQ(states({"X7", "XM10", "XE10", "XS10"}), "0110");
    for (int press = 0; press < 2; ++press) {
        click(QStringLiteral("S2"));
        steps(10);
    }
    EXPECT_EQ(shownNumber(QStringLiteral("Z1")), "2");
    EXPECT_EQ(states({"XM10", "XE10", "XS10"}), "110");
    click(QStringLiteral("S3"));
    ASSERT_NE(untilActive(QStringLiteral("X1")), -1);
    steps(5);
    EXPECT_EQ(states({"XM10", "XE10", "XS10"}), "000");
    document->StopSimulation();
}

} // namespace
