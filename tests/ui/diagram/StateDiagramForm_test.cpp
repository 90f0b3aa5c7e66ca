/*
 * Checks the state diagram window and its settings dialog by way of the bands they leave in a
 * document's diagram. Elements come in by a drop on the window or as rows of the dialog; either
 * way they end as bands of the diagram, which belongs to the document and outlives the window. The
 * window listens through the diagram's OnChange and OnAutoFeedChange hooks, so many tests check
 * that these are empty once the window is closed or bound elsewhere. One window exists at a time,
 * held in the global StateDiagramForm, and closing it defers its deletion: tests have to flush the
 * deferred deletes before they can see it gone. The parameterised fixtures run one test body over
 * a table of drop sources or of element rows.
 */
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/utils/ScopedValue.h"
#include "cad/widgets/CadServices.h"
#include "cad/widgets/FormatEdit.h"
#include "cad/widgets/PanningCursor.h"
#include "model/electric/Contacts.h"
#include "model/electric/Relays.h"
#include "model/electric/SwitchState.h"
#include "model/fluid/Valves.h"
#include "tests/support/cad/PaintProbe.h"
#include "tests/support/cad/TestMouse.h"

#include "tests/ui/UiTestEnvironment.h"
#include "ui/ColorButton.h"
#include "ui/diagram/SettingsStateDiagramForm.h"
#include "ui/diagram/StateDiagramForm.h"
#include <QDrag>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <memory>

namespace {

// Looks the layer up by name, so the document needs a layer called "Drawing" before a shape is
// added. drawing() sees to that for the documents made here.
TLShape* layerOf(TLZelCAD* document) {
    return document->GetDraft()->FindLayer(QStringLiteral("Drawing"));
}

// A shape of class T on the drawing layer; an element gets a part-number label with partNumber.
template <class T> T* add(TLZelCAD* document, const QString& partNumber = {}) {
    auto* shape = TLBase::Create<T>(layerOf(document), document->GetDraft(), QString());
    // The condition is decided at compile time, so a plain shape such as TLRectangle needs no
    // SetPartNumber() to be used with this template. A part number passed for such a shape is
    // ignored.
    if constexpr (std::is_base_of_v<TLSimulatableElement, T>) {
        TLText::CreateAt(shape, document->GetDraft(), 0, 0);
        shape->SetPartNumber(partNumber);
    }
    return shape;
}

// Relays made here carry the part number K1, which the duplicate cases rely on when they give
// another element the same text.
TLRelay* relay(TLZelCAD* document) {
    return add<TLRelay>(document, QStringLiteral("K1"));
}

// A contact of relay, normally closed or open; it shows the relay's part number.
TLContact* contactOf(TLZelCAD* document, TLRelay* relay, bool normallyClosed) {
    // Made without a part number of its own: the one it shows comes from the relay it is attached
    // to at the end. Two contacts of one relay therefore read alike and differ at most in the
    // closed flag of their switch state.
    auto* contact = add<TLContact>(document);
    auto* state = TLBase::Create<TLSwitchState>(contact, document->GetDraft(), QString());
    state->SetVisible(true);
    state->SetClosed(normallyClosed);
    contact->AttachTo(relay);
    return contact;
}

class StateDiagramTest : public UiTest {
protected:
    void TearDown() override {
        // Takes away the window a test has left open; after a test that closed it the pointer is
        // null and the delete does nothing. The flush then carries out deletions still waiting
        // from a close, before the base class clears up.
        delete StateDiagramForm;
        flushDeletes();
        UiTest::TearDown();
    }

    // Carries out deleteLater() calls at once. A test body does not return to an event loop, and
    // processEvents() leaves these events alone, so a closed window would otherwise live on to the
    // end of the test.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A document with its drawing layer.
    TLZelCAD* drawing(const QString& fileName = {}) {
        TLZelCAD* document = newDocument();
        addDrawingLayer(document);
        if (!fileName.isEmpty())
            document->SetFileName(fileName);
        return document;
    }
    static TLShape* addDrawingLayer(TLZelCAD* document) {
        return document->GetDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    }
    static TLZelDiagram* diagramOf(TLZelCAD* document) { return document->GetZelDraft()->GetDiagram(); }
    // Collects the shapes in band order, so comparing the result with a list also checks the order
    // of the bands.
    static TLShapeList bandShapes(TLZelCAD* document) {
        TLShapeList shapes;
        for (int i = 0; i < diagramOf(document)->GetBandCount(); ++i)
            shapes.append(diagramOf(document)->GetBand(i)->GetShape());
        return shapes;
    }

    // Returns the global window after the command. If a window was open already it is that one,
    // which may still belong to another document.
    static TStateDiagramForm* show(TLZelCAD* document) {
        TStateDiagramForm::ShowDiagram(nullptr, document);
        return StateDiagramForm;
    }
    // The settings dialog of the diagram window, loaded with document, not shown.
    static std::unique_ptr<TSettingsStateDiagramForm> settings(TStateDiagramForm* window,
                                                               TLZelCAD* document) {
        // The window becomes the dialog's parent, but the unique_ptr deletes the dialog first as
        // long as it goes out of scope while the window lives; a child that is deleted takes
        // itself off its parent's list.
        std::unique_ptr<TSettingsStateDiagramForm> dialog(
            TBaseForm::Create<TSettingsStateDiagramForm>(window));
        dialog->Load(document);
        return dialog;
    }
    static void addRow(TSettingsStateDiagramForm& dialog, TLShape* shape) {
        dialog.AddMarkerButton()->click();
        // The new row is the last one, hence RowCount() - 1. The part is given by its place among
        // the candidates, so shape must be one of them; indexOf() would otherwise give -1.
        dialog.SelectPart(dialog.RowCount() - 1, static_cast<int>(dialog.Candidates().indexOf(shape)));
    }
    static void mouse(QWidget* target, QEvent::Type type, int x, Qt::MouseButtons buttons) {
        // In a Qt move event button() is NoButton, and the buttons held down are told by buttons()
        // alone. The y position stays at 50, as panning here runs along x.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // Sent directly and handled before sendEvent() returns, so a test can check the effect on
        // its next line.
        QMouseEvent event(type, QPointF(x, 50), target->mapToGlobal(QPointF(x, 50)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

TEST_F(StateDiagramTest, OneStayOnTopToolWindowKeepsTheDocumentItWasOpenedFor) {
    TLZelCAD* first = drawing();
    TLZelCAD* second = drawing();
    TStateDiagramForm* window = show(first);
    ASSERT_NE(window, nullptr);
    // A second command returns the open window and leaves it with the first document instead of
    // switching it to the second.
    EXPECT_EQ(show(second), window);
    EXPECT_EQ(window->GetDocument(), first);
    EXPECT_EQ(window->GetDiagram(), diagramOf(first));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Weg-Zeit-Diagramm"));
    EXPECT_FALSE(window->OkButton()->isVisible());
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("&Schließen"));
    EXPECT_EQ(window->minimumSize(), QSize(330, 240));
    EXPECT_TRUE(window->AutoFeedCheckBox()->isChecked());
}

TEST_F(StateDiagramTest, ClosingFreesTheWindowAndLeavesTheBandsRecording) {
    TLZelCAD* document = drawing();
    auto* valve = add<TLValve>(document, QStringLiteral("1V1"));
    diagramOf(document)->AddBand(valve, clBlack);
    // The QPointer turns null when the window is really deleted, while the global pointer is
    // cleared as soon as it closes. Checking one before and the other after the flush tells the
    // two steps apart.
    const QPointer<TStateDiagramForm> window = show(document);
    window->CancelButton()->click();
    EXPECT_EQ(StateDiagramForm, nullptr);
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    // The bands belong to the diagram, so the valve is still recorded without a window. The hooks
    // have to be empty, or the next change would call into the deleted window.
    EXPECT_EQ(bandShapes(document), TLShapeList({valve}));
    EXPECT_FALSE(diagramOf(document)->OnChange);
    EXPECT_FALSE(diagramOf(document)->OnAutoFeedChange);
}

struct DropCase {
    const char* name;
    bool valve;          // a valve, else a plain rectangle
    bool fromBoundDraft; // else from another drawing
    // The number of bands expected in the bound diagram after the drop.
    int bands;
};

class StateDiagramDrop : public StateDiagramTest, public testing::WithParamInterface<DropCase> {};

TEST_P(StateDiagramDrop, TakesTheSelectedElementOfTheBoundDrawingOnly) {
    const DropCase& c = GetParam();
    TLZelCAD* bound = drawing();
    TLZelCAD* other = drawing();
    TLZelCAD* source = c.fromBoundDraft ? bound : other;
    // The cast gives both branches of the conditional the common type TLShape*; the two pointer
    // types would not convert to each other.
    TLShape* shape = c.valve ? static_cast<TLShape*>(add<TLValve>(source, QStringLiteral("1V1")))
                             : add<TLRectangle>(source);
    shape->Select();
    TStateDiagramForm* window = show(bound);

    // Acceptance depends on the source drawing and not on what is selected in it: the rectangle of
    // the bound drawing is accepted too, although it brings no band.
    EXPECT_EQ(window->DiagramDragOver(source->GetZelDraft()), c.fromBoundDraft);
    // The drop is delivered even when the drag was refused, so it has to check the source again by
    // itself.
    window->DiagramDragDrop(source->GetZelDraft());
    EXPECT_EQ(diagramOf(bound)->GetBandCount(), c.bands);
    EXPECT_EQ(diagramOf(other)->GetBandCount(), 0);
    // Only an accepted drop takes the element out of the selection.
    EXPECT_EQ(shape->GetSelected(), !c.fromBoundDraft);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, StateDiagramDrop,
                         testing::Values(DropCase{"ValveOfTheBoundDrawing", true, true, 1},
                                         DropCase{"RectangleOfTheBoundDrawing", false, true, 0},
                                         DropCase{"ValveOfAnotherDrawing", true, false, 0}),
                         [](const testing::TestParamInfo<DropCase>& each) { return each.param.name; });

TEST_F(StateDiagramTest, OnlyTheBoundDocumentsOwnDraftIsAcceptedAsSource) {
    TLZelCAD* document = drawing();
    TStateDiagramForm* window = show(document);
    // Acceptance goes by the very draft object: null, an unrelated QObject and even the document
    // that owns the draft are refused.
    QObject plain;
    EXPECT_FALSE(window->DiagramDragOver(nullptr));
    EXPECT_FALSE(window->DiagramDragOver(&plain));
    EXPECT_FALSE(window->DiagramDragOver(document));
    EXPECT_TRUE(window->DiagramDragOver(document->GetZelDraft()));
    window->DiagramDragDrop(document); // nothing selected anywhere, no draft: nothing happens
    EXPECT_EQ(diagramOf(document)->GetBandCount(), 0);
}

// The user Alt-drags an element of the main window's drawing onto the open diagram (the drag delivered to
// the diagram as the platform would): the diagram gains its band, the drawing keeps the element where it
// was, only no longer selected, and the mouse moves nothing once the drag is over.
TEST_F(StateDiagramTest, AnElementDraggedOntoTheDiagramAddsItsBandAndStaysInTheDrawing) {
    TZelMainForm* window = createShownMainForm();
    TLZelCAD* document = window->ActiveDocument();
    TLZelDraft* draft = document->GetZelDraft();
    auto* valve = add<TLValve>(document, QStringLiteral("1V1"));
    // The bounds are converted from screen positions, so that the press at (150, 150) hits the
    // middle of the valve whatever the zoom of the new drawing is.
    valve->SetBoundsRect(draft->ScreenToModelRect({100, 100, 200, 200}));
    const TRect before = valve->GetBoundsRect();
    window->Action(QStringLiteral("StateDiagramAction"))->trigger();
    ASSERT_NE(StateDiagramForm, nullptr);
    bool accepted = false;
    // Stands in for the platform's drag loop, which would block the test, until the end of the
    // scope. It keeps to the order of a real drag: the drop follows only if the diagram accepted
    // the source, and the returned action tells the drawing how the drag ended.
    const TScopedValue dragRunner(CadServices().DraftDragRunner, [&](QDrag* drag) {
        accepted = StateDiagramForm->DiagramDragOver(drag->source());
        if (accepted)
            StateDiagramForm->DiagramDragDrop(drag->source());
        return accepted ? Qt::CopyAction : Qt::IgnoreAction;
    });
    TestMouse mouse(draft);
    mouse.press({150, 150}, Qt::AltModifier);
    // A move by (3, 2) stays below Qt's default start distance of 10 pixels, so no drag begins and
    // the valve has to stay put.
    mouse.move({153, 152}, Qt::AltModifier);
    EXPECT_EQ(valve->GetBoundsRect(), before) << "the element waits for the drag";
    // Goes past the distance whatever the platform's setting: with 10 pixels the pointer ends at x
    // = 200, which is 50 from the press. The drag runner is called inside this move.
    mouse.move({150 + QApplication::startDragDistance() + 40, 190}, Qt::AltModifier);
    // A new TestMouse holds no button, so this is the pointer passing over the drawing after the
    // drag. If the drawing still thought it was dragging, the valve would move here and the bounds
    // check below would fail.
    TestMouse(draft).move({400, 300});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(bandShapes(document), TLShapeList({valve}));
    EXPECT_EQ(valve->GetBoundsRect(), before);
    EXPECT_FALSE(valve->GetSelected());
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmIdle);
}

TEST_F(StateDiagramTest, DraggingThePlotPansBackAndUnticksAutoFeed) {
    TLZelCAD* document = drawing();
    TStateDiagramForm* window = show(document);
    window->resize(600, 400);
    // One long step gives the diagram a recorded past, so that there is something to pan back
    // into.
    diagramOf(document)->BeforeSimulationStep(nullptr, 60000);
    QWidget* box = window->DiagramPaintBox();

    mouse(box, QEvent::MouseMove, 180, Qt::RightButton); // another button pans nothing
    EXPECT_TRUE(window->AutoFeedCheckBox()->isChecked());
    mouse(box, QEvent::MouseButtonPress, 100, Qt::LeftButton);
    EXPECT_EQ(box->cursor().shape(), PanningCursor());
    // The pointer goes 80 pixels to the right with the left button held. Panning has to switch off
    // automatic feed in the diagram and in the check box alike, or the next step would pull the
    // view back to the present.
    mouse(box, QEvent::MouseMove, 180, Qt::LeftButton);
    EXPECT_FALSE(diagramOf(document)->GetAutoFeed());
    EXPECT_FALSE(window->AutoFeedCheckBox()->isChecked());
    mouse(box, QEvent::MouseButtonRelease, 180, Qt::NoButton);
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);

    // The opposite direction: here the user's click on the box is what sets the diagram's
    // automatic feed.
    window->AutoFeedCheckBox()->click();
    EXPECT_TRUE(diagramOf(document)->GetAutoFeed());
}

TEST_F(StateDiagramTest, DestroyingTheDocumentClosesTheWindowAndTheNextCommandOpensANewOne) {
    // Owned by the test itself and not taken from newDocument(), so that it can be destroyed
    // halfway through.
    std::unique_ptr<TLZelCAD> doomed(TLCad::Create<TLZelCAD>());
    addDrawingLayer(doomed.get());
    diagramOf(doomed.get())->AddBand(add<TLValve>(doomed.get(), QStringLiteral("1V1")), clBlack);
    const QPointer<TStateDiagramForm> window = show(doomed.get());
    doomed.reset();
    EXPECT_EQ(StateDiagramForm, nullptr);
    // The window object still exists here because its deletion is deferred, which is why it can be
    // asked. Until then it must not hold on to the diagram that died with its document.
    EXPECT_EQ(window->GetDiagram(), nullptr);
    flushDeletes();
    EXPECT_TRUE(window.isNull());

    TLZelCAD* next = drawing();
    TStateDiagramForm* reopened = show(next);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetDocument(), next);
}

TEST_F(StateDiagramTest, AfterARebindAndClosingTheWindowNoStepReachesIt) {
    TLZelCAD* first = drawing();
    TLZelCAD* second = drawing();
    TStateDiagramForm* window = show(first);
    // Rebinding has to take the hooks off the old diagram as well as set them on the new one.
    // Without that the first document would go on calling a window that no longer shows it.
    window->BindDocument(second);
    EXPECT_FALSE(diagramOf(first)->OnChange);
    EXPECT_FALSE(diagramOf(first)->OnAutoFeedChange);
    window->close();
    EXPECT_EQ(StateDiagramForm, nullptr);
    flushDeletes();
    // Both diagrams are stepped after the window is gone. A hook left on either of them would call
    // into freed memory, so this loop also covers a release that was forgotten on one side.
    for (TLZelCAD* document : {first, second}) {
        EXPECT_FALSE(diagramOf(document)->OnChange);
        diagramOf(document)->BeforeSimulationStep(nullptr, 10);
        diagramOf(document)->SetAutoFeed(false);
    }
}

TEST_F(StateDiagramTest, ClosingTheDocumentShownBeforeARebindLeavesTheWindowOpen) {
    // The document that has to survive comes from drawing(), the one to be destroyed is held in a
    // unique_ptr.
    TLZelCAD* second = drawing();
    std::unique_ptr<TLZelCAD> first(TLCad::Create<TLZelCAD>());
    addDrawingLayer(first.get());
    TStateDiagramForm* window = show(first.get());
    window->BindDocument(second);
    first.reset();
    // If the window had wrongly asked for its deletion, the flush would carry it out now, and the
    // checks below would not pass on a window that is merely waiting to be deleted.
    flushDeletes();
    EXPECT_EQ(StateDiagramForm, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetDocument(), second);
}

// --- Settings ---

class StateDiagramSettings : public StateDiagramTest {
protected:
    // Gives each settings test one document and a window bound to it. The window remains the
    // global one, so the base class's TearDown deletes it and not this fixture.
    void SetUp() override {
        StateDiagramTest::SetUp();
        document = drawing();
        window = show(document);
    }

    TLZelCAD* document = nullptr;
    TStateDiagramForm* window = nullptr;
};

TEST_F(StateDiagramSettings, LoadShowsTheBandsTheCandidatesInTextOrderAndTheTimeScale) {
    // Created in the opposite order to the one expected, so the candidates cannot pass by standing
    // in order of creation. The rectangle must be missing from them, as it is no element that can
    // be recorded.
    auto* b = add<TLValve>(document, QStringLiteral("b"));
    auto* a = add<TLValve>(document, QStringLiteral("A"));
    add<TLRectangle>(document);
    diagramOf(document)->AddBand(b, TColor(0x0000FFu));
    diagramOf(document)->SetMMperSec(12.5);

    auto dialog = settings(window, document);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen Weg-Zeit-Diagramm"));
    EXPECT_EQ(dialog->Candidates(), TLShapeList({a, b}));
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(dialog->RowShape(0), b);
    // The cell shows the part number, a comma and a blank; nothing follows, as the valve was given
    // no identification.
    EXPECT_EQ(dialog->ElementGrid()->item(0, 0)->text(), QStringLiteral("b, "));
    EXPECT_EQ(dialog->RowColorButton(0)->GetColor(), TColor(0x0000FFu));
    EXPECT_DOUBLE_EQ(static_cast<double>(dialog->WidthPerSecondEdit()->GetAsFloat()), 12.5);
}

TEST_F(StateDiagramSettings, TheTimeScaleFieldTakesTheRangeInWhichTheDiagramPaints) {
    auto dialog = settings(window, document);
    TFormatEdit* edit = dialog->WidthPerSecondEdit();
    // Out-of-range input is moved to the nearest limit and not refused: 0 becomes MinMMperSec and
    // 5000 becomes MaxMMperSec, while 20 lies between them and stays.
    for (const auto& [typed, kept] : {std::pair{"0", TLZelDiagram::MinMMperSec},
                                      std::pair{"5000", TLZelDiagram::MaxMMperSec}, std::pair{"20", 20.0}}) {
        edit->SetText(QLatin1String(typed));
        EXPECT_DOUBLE_EQ(static_cast<double>(edit->GetAsFloat()), kept) << typed;
    }
}

TEST_F(StateDiagramSettings, AddAndDeleteRows) {
    auto* valve = add<TLValve>(document, QStringLiteral("1V1"));
    auto dialog = settings(window, document);
    dialog->DeleteMarkerButton()->click(); // no row: nothing
    addRow(*dialog, valve);
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(dialog->RowColorButton(0)->GetColor(), clBlack);
    EXPECT_EQ(dialog->RowShape(0), valve);
    dialog->DeleteMarkerButton()->click();
    EXPECT_EQ(dialog->RowCount(), 0);
}

TEST_F(StateDiagramSettings, TheElementColumnPicksFromTheCandidates) {
    add<TLValve>(document, QStringLiteral("2V1"));
    add<TLValve>(document, QStringLiteral("1V1"));
    auto dialog = settings(window, document);
    dialog->AddMarkerButton()->click();
    QTableWidget* grid = dialog->ElementGrid();
    const QModelIndex cell = grid->model()->index(0, TSettingsStateDiagramForm::PartNumberColumn);
    // The column's delegate is driven by hand, in the order a view uses: create the editor, let
    // the user choose, write the choice back. This needs no dialog on the screen.
    QAbstractItemDelegate* delegate =
        grid->itemDelegateForColumn(TSettingsStateDiagramForm::PartNumberColumn);
    std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), {}, cell));
    auto* pickList = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(pickList, nullptr);
    ASSERT_EQ(pickList->count(), 2);
    // 1V1 comes first although 2V1 was created first, so the pick list is in text order like the
    // candidates. Index 1 in the list and in Candidates() therefore mean the same element.
    EXPECT_EQ(pickList->itemText(0), QStringLiteral("1V1, "));
    pickList->setCurrentIndex(1);
    // Choosing in the list alone changes nothing in the row; the shape and the cell text follow
    // when the delegate writes the choice into the model.
    delegate->setModelData(editor.get(), grid->model(), cell);
    EXPECT_EQ(dialog->RowShape(0), dialog->Candidates().at(1));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2V1, "));
}

TEST_F(StateDiagramSettings, ApplyWithAnotherProjectRebindsWithTheRowsInTheirShownOrder) {
    TLZelCAD* other = drawing();
    auto* first = add<TLValve>(other, QStringLiteral("1V1"));
    auto* second = add<TLValve>(other, QStringLiteral("2V1"));
    // The old document gets a band of its own, to show below that changing the project leaves its
    // bands alone.
    diagramOf(document)->AddBand(add<TLValve>(document, QStringLiteral("9V9")), clBlack);

    auto dialog = settings(window, document);
    QComboBox* projects = dialog->ProjectComboBox();
    // The project is found by its document pointer and not by its text, since two documents can
    // show the same file name.
    projects->setCurrentIndex(projects->findData(QVariant::fromValue<QObject*>(other)));
    // The dialog turns to the other document at once and lists that document's bands, of which
    // there are none. The window itself follows when OK is clicked.
    EXPECT_EQ(dialog->GetDocument(), other);
    EXPECT_EQ(dialog->RowCount(), 0);
    addRow(*dialog, first);
    addRow(*dialog, second);
    dialog->RowColorButton(0)->SetColor(TColor(0x0000FFu));
    dialog->RowColorButton(1)->SetColor(TColor(0x00FF00u));
    // moveSection() changes the visual order and leaves the logical row numbers as they are:
    // logical row 1, the second valve, now stands on top. OK has to read the rows in visual order,
    // so the bands come out as second, first, each with its own colour.
    dialog->ElementGrid()->verticalHeader()->moveSection(1, 0); // the user drags the second row up
    dialog->WidthPerSecondEdit()->SetAsFloat(25);
    dialog->OkButton()->click();

    EXPECT_EQ(window->GetDocument(), other);
    EXPECT_EQ(bandShapes(other), TLShapeList({second, first}));
    EXPECT_EQ(diagramOf(other)->GetBand(0)->GetColor(), TColor(0x00FF00u));
    EXPECT_EQ(diagramOf(other)->GetBand(1)->GetColor(), TColor(0x0000FFu));
    EXPECT_DOUBLE_EQ(diagramOf(other)->GetMMperSec(), 25);
    // The old diagram keeps its band and goes on recording; it loses just its link to the window.
    EXPECT_EQ(diagramOf(document)->GetBandCount(), 1);
    EXPECT_FALSE(diagramOf(document)->OnChange);
    EXPECT_TRUE(diagramOf(other)->OnChange);
}

TEST_F(StateDiagramSettings, TwoDocumentsWithOneFileNameAreTwoProjects) {
    document->SetFileName(QStringLiteral("/a/Anlage.zel"));
    TLZelCAD* twin = drawing(QStringLiteral("/b/Anlage.zel"));
    auto dialog = settings(window, twin);
    QComboBox* projects = dialog->ProjectComboBox();
    ASSERT_EQ(projects->count(), 2);
    // The list shows the file name without its folder, so "/a/Anlage.zel" and "/b/Anlage.zel" read
    // the same. The document pointer stored with each entry is what tells them apart.
    EXPECT_EQ(projects->itemText(0), projects->itemText(1));
    // The window is bound to the other document, so the choice must come from the document passed
    // to Load() and not from the window or from the first entry with a matching text.
    EXPECT_EQ(projects->currentData().value<QObject*>(), twin);
    EXPECT_EQ(projects->currentText(), QStringLiteral("Anlage.zel"));
    EXPECT_EQ(dialog->GetDocument(), twin);
}

TEST_F(StateDiagramSettings, TheSettingsButtonShowsTheDialogForTheBoundDocument) {
    TLZelCAD* shown = nullptr;
    // Set up before the click, because the click does not return while the modal dialog is open.
    // The function has to end the dialog, here by reject(), which leaves the window as it was.
    AnswerModalDialog<TSettingsStateDiagramForm> answer([&](TSettingsStateDiagramForm* dialog) {
        shown = dialog->GetDocument();
        dialog->reject();
    });
    window->DiagramSettingsButton()->click();
    answer.Wait();
    EXPECT_EQ(shown, document);
    EXPECT_EQ(StateDiagramForm, window);
}

// A band chosen in the settings shows its element's part number and identification whole beside the plot,
// in the window's first (smallest) size, though the identification is wider than the narrowest label
// column.
TEST_F(StateDiagramTest, ABandChosenInTheSettingsShowsItsWholeLabelsBesideThePlot) {
    TZelMainForm* main = createShownMainForm();
    TLZelCAD* document = main->ActiveDocument();
    auto* valve = add<TLValve>(document, QStringLiteral("1V1"));
    const QString identification = QStringLiteral("Impulsventil");
    valve->SetIdentification(identification);
    main->Action(QStringLiteral("StateDiagramAction"))->trigger();
    ASSERT_NE(StateDiagramForm, nullptr);
    AnswerModalDialog<TSettingsStateDiagramForm> answer([&](TSettingsStateDiagramForm* dialog) {
        addRow(*dialog, valve);
        dialog->OkButton()->click();
    });
    StateDiagramForm->DiagramSettingsButton()->click();
    answer.Wait();
    ASSERT_EQ(bandShapes(document), TLShapeList({valve}));

    TDiagramPaintBox* box = StateDiagramForm->DiagramPaintBox();
    const QImage shot = box->grab().toImage();
    const TLZelDiagram* diagram = diagramOf(document);
    const TLZelDiagramBand* band = diagram->GetBand(0);
    EXPECT_EQ(band->GetShortPartNumber(), QStringLiteral("1V1"));
    EXPECT_EQ(band->GetShortIdentification(), identification);
    // The identification's ink reaches as far right as its whole text and stops short of the plot.
    const QFontMetrics metrics(box->font());
    // Repeats the place where the label column starts, then adds the measured width of the text in
    // the box's own font. This is where an unshortened text would end.
    const int labelLeft = diagram->XToPixel(1);
    const int textRight = labelLeft + metrics.horizontalAdvance(identification);
    const int plotLeft = diagram->GetPlotRect().left;
    // Fatal, because the ink checks below make sense only if the whole text fits in front of the
    // plot.
    ASSERT_LT(textRight, plotLeft);
    // A strip one text line high just below the band's middle line, where the identification
    // stands. It has no width yet; inkBetween() adds the columns, so inkBetween(100, 108) looks at
    // x = 100 to 107.
    const QRect belowMiddle(0, band->GetMiddleLine() + 1, 0, metrics.height() - 1);
    const auto inkBetween = [&](int left, int right) {
        return CountInk(shot, belowMiddle.adjusted(left, 0, right, 0));
    };
    // Two probes together prove the text whole: ink within the last character's width before the
    // expected end, and none in the three columns from textRight + 2 on. A shortened text would
    // leave the first probe empty, a longer one would put ink into the second.
    EXPECT_GT(inkBetween(textRight - metrics.averageCharWidth(), textRight), 0) << "the text's last letter";
    EXPECT_EQ(inkBetween(textRight + 2, textRight + 5), 0) << "and ends there, no \"..\" behind it";
}

// --- Duplicates ---

struct DuplicateCase {
    const char* name;
    // Builds the rows' elements in document, in row order.
    std::function<TLShapeList(TLZelCAD* document)> rows;
    // Whether the rows count as duplicates: it is the expected result of ThinShapeList() and
    // decides whether OK is refused.
    bool duplicates;
};

class StateDiagramDuplicates : public StateDiagramSettings,
                               public testing::WithParamInterface<DuplicateCase> {};

TEST_P(StateDiagramDuplicates, OkRefusesElementsThatRecordAlike) {
    const TLShapeList rows = GetParam().rows(document);
    // ThinShapeList() gets a copy, so that rows still holds the full list for the dialog below.
    TLShapeList thinned = rows;
    EXPECT_EQ(ThinShapeList(thinned), GetParam().duplicates);

    auto dialog = settings(window, document);
    for (TLShape* shape : rows) {
        dialog->AddMarkerButton()->click();
        const int row = dialog->RowCount() - 1;
        // Writes the shape straight into the row instead of using addRow(). The candidates list
        // contacts that switch alike once, so the second such contact could not be picked by its
        // index there.
        dialog->ElementGrid()->item(row, 0)->setData(Qt::UserRole, QVariant::fromValue<QObject*>(shape));
    }
    // Shown first, because an open or closed dialog is how the test tells a refusal from an
    // acceptance; a dialog that was never shown would look accepted.
    dialog->show();
    dialog->OkButton()->click();
    const QStringList informed = boxes().Texts(QStringLiteral("Inform"));
    if (GetParam().duplicates) {
        EXPECT_EQ(informed, QStringList({"Bitte entfernen Sie die doppelten Elemente aus der Liste"}));
        EXPECT_TRUE(dialog->isVisible());
        // A refused OK must leave the diagram untouched and not write the rows up to the first
        // duplicate.
        EXPECT_EQ(diagramOf(document)->GetBandCount(), 0);
    } else {
        EXPECT_TRUE(informed.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(diagramOf(document)->GetBandCount(), rows.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StateDiagramDuplicates,
    testing::Values(
        DuplicateCase{"OneElementTwice",
                      [](TLZelCAD* d) {
                          TLShape* valve = add<TLValve>(d, QStringLiteral("1V1"));
                          return TLShapeList({valve, valve});
                      },
                      true},
        DuplicateCase{"TwoNormallyOpenContactsOfOneRelay",
                      [](TLZelCAD* d) {
                          TLRelay* k1 = relay(d);
                          // Two separate objects, but with the same relay and the same closed
                          // flag, so their bands would run alike. Comparing pointers would not
                          // find this pair.
                          return TLShapeList({contactOf(d, k1, false), contactOf(d, k1, false)});
                      },
                      true},
        // An element whose text equals the contacts' sorts between them: the match is not its neighbour.
        DuplicateCase{"ContactsOfOneRelayWithAnElementOfEqualTextBetween",
                      [](TLZelCAD* d) {
                          TLRelay* k1 = relay(d);
                          TLShape* open = contactOf(d, k1, false);
                          TLShape* valve = add<TLValve>(d, QStringLiteral("K1"));
                          // The elements of a braced list are evaluated from left to right, so the
                          // second contact is created after the valve.
                          return TLShapeList({open, valve, contactOf(d, k1, false)});
                      },
                      true},
        DuplicateCase{"OpenAndClosedContactsOfOneRelay",
                      [](TLZelCAD* d) {
                          TLRelay* k1 = relay(d);
                          // Same relay and same text, yet one closes when the other opens, so both
                          // may be recorded.
                          return TLShapeList({contactOf(d, k1, false), contactOf(d, k1, true)});
                      },
                      false},
        DuplicateCase{"TwoValves",
                      [](TLZelCAD* d) {
                          return TLShapeList({add<TLValve>(d, QStringLiteral("1V1")),
                                              add<TLValve>(d, QStringLiteral("2V1"))});
                      },
                      false}),
    [](const testing::TestParamInfo<DuplicateCase>& each) { return each.param.name; });

TEST_F(StateDiagramSettings, ThePickListCountsContactsThatSwitchAlikeOnce) {
    TLRelay* k1 = relay(document);
    // The twin that follows switches like this contact, while the closed one differs. The list
    // must keep the first of the two alike, so open is expected and not its twin.
    TLShape* open = contactOf(document, k1, false);
    contactOf(document, k1, false);
    TLShape* closed = contactOf(document, k1, true);
    EXPECT_EQ(StateDiagramDisplayText(open), QStringLiteral("K1, ")); // the relay's part number
    auto dialog = settings(window, document);
    TLShapeList contacts;
    // The relay may be a candidate as well, so the contacts are picked out before the comparison.
    for (TLShape* shape : dialog->Candidates())
        if (qobject_cast<TLContact*>(shape))
            contacts.append(shape);
    EXPECT_EQ(contacts, TLShapeList({open, closed}));
}

} // namespace
