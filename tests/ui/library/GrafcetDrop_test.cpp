// GRAFCET steps that reach a drawing by any way a part goes in (a catalogue drag, a placement after the
// symbol search or a wizard, a paste) are numbered when the drawing numbers its steps itself. The steps
// are made through the class list as the program registers them, so a lookup that finds only registered
// names misses them.

#include "cad/routines/Units.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelDraft.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetSteps.h"
#include "tests/ui/library/PanelTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/library/PartSearchForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int partEntryId = 20;
const QString partName = QStringLiteral("Zwei Schritte");

// A step of the registered kind className, numbered number, at (x, 0) on layer.
TLGrafcetBaseStep* makeStep(TLLayer* layer, TLDraft* on, const char* className, const QString& number,
                            int x) {
    const TLClass* stepClass = TLClassList::FindClass(QLatin1String(className));
    auto* step =
        stepClass ? qobject_cast<TLGrafcetBaseStep*>(stepClass->createShape(layer, on, QString())) : nullptr;
    if (step) {
        step->SetBoundsRect({x, 0, x + 10 * kMillimetre, 10 * kMillimetre});
        // A step part carries the text that shows its name.
        TLText::CreateAt<TLGrafcetSerialNumberText>(step, on, x + 2 * kMillimetre, 2 * kMillimetre);
        step->SetSerialNumberText(number);
    }
    return step;
}

class GrafcetDrop;

struct DropPath {
    const char* name;
    // Brings the part text into the drawing of the shown window at the point (60, 50).
    void (*drop)(GrafcetDrop& test, const QString& text);
};

class GrafcetDrop : public PanelTest, public ::testing::WithParamInterface<DropPath> {
public:
    using PanelTest::action;
    using PanelTest::window;

    void SetUp() override {
        PanelTest::SetUp();
        addFolder(m_user.get(), 2, RootId, QStringLiteral("Grafcet"));
        addEntry(m_user.get(), partEntryId, 2, partName, twoStepsText());
        openWindow();
        TLZelDraft* draft = window->ActiveDraft();
        draft->SetGrafcetAutoNumbering(true);
        draft->SetGrafcetNextStep(5);
        draft->SetGrafcetStepDifference(1);
        m_oldStep = makeStep(drawing(), draft, "TLGrafcetStep", QStringLiteral("1"), 100 * kMillimetre);
    }

    // A plain and an initial step numbered 1 and 2, selected as a copied part is.
    static QString twoStepsText() {
        std::unique_ptr<TLZelCAD> scratch(TLCad::Create<TLZelCAD>());
        TLZelDraft* scratchDraft = scratch->GetZelDraft();
        TLLayer* layer = scratchDraft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        makeStep(layer, scratchDraft, "TLGrafcetStep", QStringLiteral("1"), 0)->Select();
        makeStep(layer, scratchDraft, "TLGrafcetInitialStep", QStringLiteral("2"), 20 * kMillimetre)
            ->Select();
        return scratchDraft->GetSelectionAsText();
    }
    TLLayer* drawing() const { return window->ActiveDraft()->FindLayer(QStringLiteral("Drawing")); }
    QList<TLShape*> shapes() const { return drawing()->GetChildren(); }
    // A left click on the drawing, as it ends a placement.
    void clickDrawing() const {
        TLDraft* draft = window->ActiveDraft();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 50), draft->mapToGlobal(QPointF(60, 50)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(draft, &press);
    }
    void pressAndDragRow(int entryId) {
        showFolder(2);
        const QModelIndex row = grid()->model()->index(0, grid()->ColumnOf("content"));
        const QPoint at = grid()->visualRect(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid()->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid()->viewport(), &press);
        ASSERT_EQ(m_user->GetEntryId(), entryId);
        const QPoint to = at + QPoint(QApplication::startDragDistance() + 5, 0);
        QMouseEvent move(QEvent::MouseMove, to, grid()->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid()->viewport(), &move);
    }

    TLGrafcetBaseStep* m_oldStep = nullptr;
};

void dropFromCatalogue(GrafcetDrop& test, const QString&) {
    bool dropped = false;
    // The drag ends on the drawing: the draft hands the drop with the drag's source to its listener.
    UiServices().CatalogueDragRunner = [&](QDrag* drag) {
        TLDraft* draft = test.window->ActiveDraft();
        draft->OnDragDrop(draft, drag->source(), drag->mimeData(), 60, 50);
        dropped = true;
        return Qt::CopyAction;
    };
    test.pressAndDragRow(partEntryId);
    EXPECT_TRUE(dropped);
}

void placeFromSearch(GrafcetDrop& test, const QString&) {
    AnswerModalDialog<TPartSearchForm> answer([](TPartSearchForm* form) {
        form->SeekEdit()->setText(partName);
        form->SearchTimerTimer();
        form->SearchGrid()->setCurrentIndex(form->SearchGrid()->model()->index(0, 0));
        form->OkButton()->click();
    });
    test.action("SymbolSearchAction")->trigger();
    answer.Wait();
    ASSERT_TRUE(test.window->IsPlacing());
    test.clickDrawing();
}

void placeFromWizard(GrafcetDrop& test, const QString& text) {
    UiServices().MainWindow.ValveWizard = [text](QWidget*, QString& part) {
        part = text;
        return true;
    };
    test.action("ValveWizardAction")->trigger();
    ASSERT_TRUE(test.window->IsPlacing());
    test.clickDrawing();
}

void paste(GrafcetDrop& test, const QString& text) {
    auto* mime = new QMimeData;
    mime->setData(TZelMainForm::DrawingMimeType(), text.toUtf8());
    QGuiApplication::clipboard()->setMimeData(mime);
    test.action("PasteAction")->trigger();
}

TEST_P(GrafcetDrop, NumbersTheDroppedStepsInLayerOrderFromTheNextStep) {
    GetParam().drop(*this, twoStepsText());
    ASSERT_EQ(shapes().size(), 3);
    QStringList numbers;
    for (TLShape* shape : shapes().mid(1)) {
        auto* step = qobject_cast<TLGrafcetBaseStep*>(shape);
        ASSERT_NE(step, nullptr) << shape->metaObject()->className();
        numbers.append(step->GetSerialNumberText());
    }
    EXPECT_EQ(numbers, QStringList({"5", "6"}));
    EXPECT_EQ(window->ActiveDraft()->GetGrafcetNextStep(), 7);
    EXPECT_EQ(m_oldStep->GetSerialNumberText(), QStringLiteral("1")) << "a step already there keeps its name";
}

TEST_P(GrafcetDrop, LeavesTheNumbersWithoutAutoNumbering) {
    window->ActiveDraft()->SetGrafcetAutoNumbering(false);
    GetParam().drop(*this, twoStepsText());
    ASSERT_EQ(shapes().size(), 3);
    EXPECT_EQ(qobject_cast<TLGrafcetBaseStep*>(shapes().at(1))->GetSerialNumberText(), QStringLiteral("1"));
    EXPECT_EQ(qobject_cast<TLGrafcetBaseStep*>(shapes().at(2))->GetSerialNumberText(), QStringLiteral("2"));
    EXPECT_EQ(window->ActiveDraft()->GetGrafcetNextStep(), 5);
}

INSTANTIATE_TEST_SUITE_P(Paths, GrafcetDrop,
                         ::testing::Values(DropPath{"CatalogueDrag", dropFromCatalogue},
                                           DropPath{"SymbolSearch", placeFromSearch},
                                           DropPath{"Wizard", placeFromWizard}, DropPath{"Paste", paste}),
                         CaseName());

} // namespace
