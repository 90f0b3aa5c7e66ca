// The whole chart drawing kept in roundtrip/model/grafcet.Zel2, loaded as a user opens it: it holds every
// chart class and a forcing order of each situation, it is stored as loading leaves it, and apart from the
// two shapes it keeps unconnected on purpose it is a chart that runs.

#include "cad/core/ClassList.h"
#include "model/sim/SimulationManager.h"
#include "tests/model/grafcet/GrafcetChartTest.h"
#include "tests/support/TestData.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Loads one stored drawing for each test and examines it as a chart. SetUp opens the file and
// finds the layer; all() then collects the shapes of a class from it, and the other helpers select
// from that list. The tests compare the drawing with the class registry, check the state that
// loading leaves, and start it. The last two belong together: the first shows which two shapes
// prevent a run, the second repairs exactly these and runs the chart.
constexpr TColor red{0x0000FFu};

class GrafcetDrawing : public GrafcetChartTest {
protected:
    void SetUp() override {
        GrafcetChartTest::SetUp();
        loaded = newDocument();
        loaded->LoadFromFile(testDataDir() + QStringLiteral("/roundtrip/model/grafcet.Zel2"));
        drawing = loaded->GetZelDraft()->FindLayer(QStringLiteral("Drawing"));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the layer without checking it for null.
        ASSERT_NE(drawing, nullptr);
    }

    template <class T> QList<T*> all() const {
        TLShapeList shapes;
        // The collection also returns shapes of derived classes, so the base class of the steps
        // yields every kind of step. It is also what makes the unchecked cast below valid.
        drawing->CollectShapesOfClass(shapes, &T::staticMetaObject, true);
        QList<T*> found;
        for (TLShape* shape : std::as_const(shapes))
            found.append(static_cast<T*>(shape));
        return found;
    }
    // The steps by their variable names.
    QMap<QString, TLGrafcetBaseStep*> steps() const {
        QMap<QString, TLGrafcetBaseStep*> byName;
        // A variable name that occurs twice would keep just the later step, since insert()
        // replaces the earlier entry.
        for (TLGrafcetBaseStep* each : all<TLGrafcetBaseStep>())
            byName.insert(each->GetVarName(), each);
        return byName;
    }
    // The transitions whose output is free.
    QList<TLGrafcetBaseTransition*> openTransitions() const {
        QList<TLGrafcetBaseTransition*> open;
        for (TLGrafcetBaseTransition* each : all<TLGrafcetBaseTransition>())
            if (!each->AllConnectorsConnected({ciTO}))
                open.append(each);
        return open;
    }
    // The elements of the plain base class, which has no connector and so never passes the check.
    QList<TLGrafcetSimulatableElement*> loneElements() const {
        QList<TLGrafcetSimulatableElement*> lone;
        // Compares the exact class, because all() returns the derived elements too and would
        // otherwise make each of them a lone one.
        for (TLGrafcetSimulatableElement* each : all<TLGrafcetSimulatableElement>())
            if (each->metaObject() == &TLGrafcetSimulatableElement::staticMetaObject)
                lone.append(each);
        return lone;
    }

    TLZelCAD* loaded = nullptr;
    TLLayer* drawing = nullptr;
};

TEST_F(GrafcetDrawing, HoldsEveryRegisteredChartClassAndAForcingOrderOfEachSituation) {
    TLShapeList shapes;
    drawing->CollectShapesOfClass(shapes, &TLShape::staticMetaObject, true);
    QSet<QString> present;
    for (const TLShape* shape : std::as_const(shapes))
        present.insert(QString::fromLatin1(shape->metaObject()->className()));
    int chartClasses = 0;
    for (const TLClass* registered : TLClassList::Instance().GetClasses()) {
        // The registry decides what is expected, by name prefix plus two classes named otherwise.
        // A newly registered chart class must therefore be added to the stored drawing.
        const QString name = registered->ClassName();
        if (!name.startsWith(QLatin1String("TLGrafcet")) && name != QLatin1String("TLDirectionDisplay") &&
            name != QLatin1String("TLNegationLine"))
            continue;
        ++chartClasses;
        EXPECT_TRUE(present.contains(name)) << name.toStdString();
    }
    // The fixed number notices a class that disappears from the registry, which the loop alone
    // would pass over in silence.
    EXPECT_EQ(chartClasses, 39);

    QSet<TLGrafcetSituation> situations;
    for (const TLGrafcetActionWithForcingOrder* order : all<TLGrafcetActionWithForcingOrder>()) {
        situations.insert(order->GetSituation());
        EXPECT_EQ(order->GetPartGrafcetName(), "1");
    }
    EXPECT_EQ(situations, (QSet<TLGrafcetSituation>{gsDefined, gsCurrent, gsEmpty, gsInit}));
}

TEST_F(GrafcetDrawing, IsStoredAsLoadingLeavesIt) {
    const QList<TLGrafcetActionDisplay*> dots = all<TLGrafcetActionDisplay>();
    // Without a dot the loop below would check nothing and still pass.
    ASSERT_FALSE(dots.isEmpty());
    for (const TLGrafcetActionDisplay* dot : dots) {
        EXPECT_EQ(dot->GetPenColor(), red);
        EXPECT_EQ(dot->GetBrushColor(), red);
    }
    int shown = 0;
    for (TLGrafcetBaseTransition* each : all<TLGrafcetBaseTransition>()) {
        // The arrow on a transition must be visible exactly while its output is free, so
        // visibility is compared with the connection state in both directions.
        const bool free = !each->AllConnectorsConnected({ciTO});
        shown += free ? 1 : 0;
        EXPECT_EQ(childOf<TLDirectionDisplay>(each)->GetVisible(), free)
            << each->GetCondition().toStdString();
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(GrafcetDrawing, OnlyItsTwoUnconnectedShapesFailTheCheck) {
    ASSERT_EQ(loneElements().size(), 1);
    ASSERT_EQ(openTransitions().size(), 1);
    EXPECT_THROW(loaded->GetManager()->Start(), ESimulationError);
    QList<TLGrafcetSimulatableElement*> marked;
    for (TLGrafcetSimulatableElement* each : all<TLGrafcetSimulatableElement>())
        if (each->GetErrorMarked())
            marked.append(each);
    // The count and the two memberships together rule out a third marked shape as well as a
    // missing one.
    EXPECT_EQ(marked.size(), 2);
    EXPECT_TRUE(marked.contains(loneElements().front()));
    EXPECT_TRUE(marked.contains(openTransitions().front()));
}

TEST_F(GrafcetDrawing, RunsOnceItsOpenTransitionLeadsBackAndItsLoneElementIsGone) {
    loneElements().front()->Free();
    // Has to be fetched before the line is drawn; afterwards its output is joined and
    // openTransitions() no longer returns it.
    TLGrafcetBaseTransition* open = openTransitions().front();
    const QMap<QString, TLGrafcetBaseStep*> x = steps();
    TLBase::CreateWith<TLGrafcetLinkLine>(
        [&](TLGrafcetLinkLine* created) {
            // Joins the free output to the input of X10. That closes the last gap in the chart
            // and, as the next check shows, hides the arrow at once.
            created->ConnectPoints(port(open, ciTO)->GetLinkPoint(),
                                   port(x.value("X10"), ciSI)->GetLinkPoint());
        },
        drawing, loaded->GetZelDraft(), QString());
    EXPECT_FALSE(childOf<TLDirectionDisplay>(open)->GetVisible());
    TLSimulationManager* run = loaded->GetManager();
    run->Start();
    ASSERT_TRUE(run->IsActive());
    const auto active = [&x](std::initializer_list<const char*> names) {
        QString result;
        for (const char* name : names)
            result += x.value(QString::fromLatin1(name))->GetActive() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    };
    EXPECT_EQ(active({"X1", "X10", "X7", "X70", "X60"}), "11100");
    // Two steps are needed: the first switches on the enclosure, the second its marked step X70.
    // X60 stays off throughout.
    run->ExecuteStep();
    run->ExecuteStep();
    EXPECT_EQ(active({"X1", "X10", "X7", "X70", "X60"}), "11110")
        << "the enclosure of the initial enclosing step activates its marked step";
    run->Stop();
}

} // namespace
