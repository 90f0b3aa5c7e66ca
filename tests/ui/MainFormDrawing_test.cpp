/*
 * Drives the main window's drawing features from outside: drawing tools, link lines, clipboard,
 * printing, catalogue drops and click placement. Each test gets a fresh window, acts through its
 * actions, its handler methods or synthetic mouse and key events, and then reads back the shapes
 * on the "Drawing" layer, the undo count and the recorded message boxes. Modal dialogs are
 * answered by hooks or by helpers set up before the action runs, because the triggering call does
 * not return while a dialog is open. The drop tests build on the same fixture and make their part
 * text in a separate scratch document.
 */
#include "cad/core/ClassList.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetSteps.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/ColorButton.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace {

class MainFormDrawing : public UiTest {
protected:
    // The base environment comes first, since the window is created on top of it.
    void SetUp() override {
        UiTest::SetUp();
        window = createShownMainForm();
    }
    void TearDown() override {
        // The hooks are shared state, and the tests install lambdas there that capture their own
        // locals. Clearing them keeps one test's answers from reaching the next.
        UiServices().MainWindow = {};
        UiTest::TearDown();
    }
    // Looked up on every call, so after a tab change this and the helpers below refer to the new
    // tab's draft. A test that needs the old one must keep the pointer itself.
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    TLLayer* drawing() const { return draft()->FindLayer(QStringLiteral("Drawing")); }
    // Returned by value, so a stored result is a snapshot that can be compared with a later call.
    QList<TLShape*> shapes() const { return drawing()->GetChildren(); }
    int undoCount() const { return draft()->GetUndoManager()->Count(); }
    TLShape* insert(int kind, const QList<TPoint>& points = {}) {
        return window->DraftInsertShape(draft(), 1000000, 2000000, kind, points);
    }
    // item is the zero-based position in the button's menu. The handler is called directly with
    // that action, so the menu is never opened.
    void chooseStyle(const char* button, int item) {
        window->StylePopupClick(window->StyleButton(QLatin1String(button))->menu()->actions().at(item));
    }

    TZelMainForm* window = nullptr;
};

// The menu positions chosen here are tied to the values checked below: arrow item 3 is asBoth, pen
// style item 1 is psDash and pen width item 3 is 500000. Reordering a menu breaks this test.
TEST_F(MainFormDrawing, EachKindMakesItsShapeOnTheDrawingLayerInTheCurrentStyle) {
    chooseStyle("ArrowStyleButton", 3);
    chooseStyle("PenStyleButton", 1);
    chooseStyle("PenWidthButton", 3);
    window->ColorButton(QStringLiteral("BrushColorButton"))->SetColor(TColor(0xFF));
    const QList<QPair<int, const QMetaObject*>> kinds = {
        {TLDraft::ikLine, &TLLine::staticMetaObject},
        {TLDraft::ikRectangle, &TLRectangle::staticMetaObject},
        {TLDraft::ikEllipse, &TLEllipse::staticMetaObject},
        {TLDraft::ikArc, &TLArc::staticMetaObject},
        {TLDraft::ikLinkPoint, &TLLinkPoint::staticMetaObject},
        {TLDraft::ikPolyLine, &TLPolyLine::staticMetaObject},
        {TLDraft::ikPolygon, &TLPolygone::staticMetaObject},
        {TLDraft::ikManualLinkLine, &TLZELLinkLine::staticMetaObject}};
    // The first point equals the position that insert passes, and the same list goes to every
    // kind, whether or not the kind makes use of it.
    const QList<TPoint> points = {{1000000, 2000000}, {11000000, 2000000}, {11000000, 12000000}};
    for (const auto& [kind, metaObject] : kinds) {
        TLShape* shape = insert(kind, points);
        ASSERT_NE(shape, nullptr) << kind;
        // Comparing class names demands the exact class; a qobject_cast would also let a derived
        // class through.
        EXPECT_STREQ(shape->metaObject()->className(), metaObject->className());
        EXPECT_EQ(shape->GetOwner(), drawing());
        // Kinds that are not drawing shapes have no pen or brush to check and skip this block.
        if (auto* drawn = qobject_cast<TLDrawingShape*>(shape)) {
            EXPECT_EQ(drawn->GetPenWidth(), 500000) << kind;
            EXPECT_EQ(drawn->GetPenStyle(), Cad::psDash) << kind;
            EXPECT_EQ(drawn->GetBrushColor(), TColor(0xFF)) << kind;
        }
        EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
    }
    // The indexes follow the order of kinds: 0 is the line and 4 the link point. Inserting a kind
    // earlier in that list shifts them.
    auto* line = qobject_cast<TLLine*>(shapes().at(0));
    EXPECT_EQ(line->GetArrowStyle(), Cad::asBoth);
    EXPECT_EQ(line->GetArrowHeadLength(), 2000000);
    // The line's end lies 40000000 to the right of the insert position, at 41000000. It does not
    // come from the second entry of points, which would give 11000000.
    EXPECT_EQ(line->GetNode(1)->GetX(), 1000000 + 40000000);
    EXPECT_EQ(qobject_cast<TLLinkPoint*>(shapes().at(4))->GetLinkDirection(), Cad::ldBottom);
}

TEST_F(MainFormDrawing, ATextTakesTheTextStyle) {
    // Stands in for the text prompt: the reference carries the entered text out and true means the
    // user confirmed.
    UiServices().MainWindow.InputText = [](QWidget*, QString& text) {
        text = QStringLiteral("Hallo");
        return true;
    };
    window->ColorButton(QStringLiteral("TextColorButton"))->SetColor(TColor(0xFF00));
    window->FontNameComboBox()->setCurrentText(QStringLiteral("Tahoma"));
    window->TextSizeComboBox()->setCurrentText(QStringLiteral("5 mm"));
    auto* text = qobject_cast<TLText*>(insert(TLDraft::ikText));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hallo"));
    EXPECT_EQ(text->GetTextColor(), TColor(0xFF00));
    EXPECT_EQ(text->GetFontName(), QStringLiteral("Tahoma"));
    // 5 mm gives 5000000, so one millimetre is 1000000 model units. The pen width of 500000 in the
    // test above is therefore half a millimetre.
    EXPECT_EQ(text->GetTextHeight(), 5000000);
}

TEST_F(MainFormDrawing, ARectangleDraggedOnTheDraftRunsFromPressToRelease) {
    window->Action(QStringLiteral("RectangleAction"))->trigger();
    draft()->MouseDown(Qt::LeftButton, Qt::NoModifier, 40, 40);
    draft()->MouseMove(Qt::NoModifier, 140, 100);
    draft()->MouseUp(Qt::LeftButton, Qt::NoModifier, 140, 100);
    ASSERT_EQ(shapes().size(), 1);
    const TRect bounds = shapes().first()->GetBoundsRect();
    // The expected edge goes through the draft's own pixel conversion and snapping, so the test
    // holds for any zoom or grid. Only x is read, hence the 0 for y.
    EXPECT_EQ(bounds.left, draft()->SnapModelPoint({draft()->ScreenToModelX(40), 0}).x);
    EXPECT_EQ(bounds.right, draft()->SnapModelPoint({draft()->ScreenToModelX(140), 0}).x);
    // 40000000 is the length a line gets from a plain insert. The rectangle must take its width
    // from the drag instead.
    EXPECT_NE(bounds.right - bounds.left, 40000000);
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(MainFormDrawing, ACancelledDialogOrAnUnloadablePictureLeaveNoShapeAndTheSelectTool) {
    UiServices().MainWindow.InputText = [](QWidget*, QString&) { return false; };
    const auto drawWith = [&](const char* tool) {
        window->Action(QLatin1String(tool))->trigger();
        // As the draft's mouse handlers run it: a failure goes to the message box.
        GuardEvent([&] {
            draft()->MouseDown(Qt::LeftButton, Qt::NoModifier, 40, 40);
            draft()->MouseUp(Qt::LeftButton, Qt::NoModifier, 40, 40);
        });
    };
    drawWith("TextAction");
    {
        // The answer has to be in place before the tool is used, because the file dialog opens
        // inside the mouse handling and blocks there until it is closed.
        AnswerModalDialog<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
        drawWith("BitmapAction");
        answer.Wait();
    }
    const QString broken = home(QStringLiteral("broken.png"));
    {
        // The block closes the file at its end, so the text is on disk before the dialog picks it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture");
    }
    {
        AnswerModalDialog<QFileDialog> answer(
            [&](QFileDialog* dialog) { ChooseFileAndAccept(dialog, broken); });
        drawWith("BitmapAction");
        answer.Wait();
    }
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_EQ(undoCount(), 0);
    // Three attempts, one message: the two cancelled dialogs stay silent and only the file that is
    // no picture is reported.
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(window->Action(QStringLiteral("SelectAction"))->isChecked());
}

TEST_F(MainFormDrawing, ALinkLineFromAFreePointIsAPipeOrWireLineWithoutFill) {
    auto* start = TLLinkPoint::CreateAt(drawing(), draft(), 0, 0, Cad::ldBottom);
    auto* end = TLLinkPoint::CreateAt(drawing(), draft(), 20000000, 20000000, Cad::ldTop);
    // Pen and brush get different colours, so the checks can tell that the line takes the current
    // pen colour but not the current brush colour.
    window->ColorButton(QStringLiteral("BrushColorButton"))->SetColor(TColor(0xFF));
    window->ColorButton(QStringLiteral("PenColorButton"))->SetColor(TColor(0xFF0000));
    auto* line = qobject_cast<TLZELLinkLine*>(window->DraftCreateLinkLine(draft(), start, end));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_EQ(line->GetLinkPoint(false), end);
    EXPECT_EQ(line->GetPenColor(), TColor(0xFF0000));
    EXPECT_NE(line->GetBrushColor(), TColor(0xFF));
}

TEST_F(MainFormDrawing, ALinkLineFromAGrafcetStepsConnectorIsAGrafcetLineWithoutFill) {
    // The parent chain matters here: the start point belongs to the connector and the connector to
    // the step. That is the difference from the free point in the test above, and it decides which
    // line class is made.
    auto* step = TLBase::Create<TLGrafcetStep>(drawing(), draft(), QString());
    step->SetBoundsRect({0, 0, 10000000, 10000000});
    auto* port = TLBase::Create<TLGrafcetConnector>(step, draft(), QString());
    // The connector is centred on the middle of the step's bottom edge: x is (4500000 + 5500000) /
    // 2 = 5000000 and y is (9500000 + 10500000) / 2 = 10000000. The start point is placed exactly
    // there.
    port->SetBoundsRect({4500000, 9500000, 5500000, 10500000});
    auto* start = TLLinkPoint::CreateAt(port, draft(), 5000000, 10000000, Cad::ldBottom);
    auto* end = TLLinkPoint::CreateAt(drawing(), draft(), 5000000, 30000000, Cad::ldTop);
    window->ColorButton(QStringLiteral("BrushColorButton"))->SetColor(TColor(0xFF));
    window->ColorButton(QStringLiteral("PenColorButton"))->SetColor(TColor(0xFF0000));
    TLShape* made = window->DraftCreateLinkLine(draft(), start, end);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->metaObject()->className(), TLGrafcetLinkLine::staticMetaObject.className());
    auto* line = qobject_cast<TLLinkLine*>(made);
    // Although it starts inside the connector, the line belongs to the layer, next to the step.
    EXPECT_EQ(line->GetOwner(), drawing());
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_EQ(line->GetLinkPoint(false), end);
    // The link is known from both ends: the line names its points and the connector finds its
    // line.
    EXPECT_EQ(port->GetConnectedLine(), line);
    EXPECT_EQ(line->GetPenColor(), TColor(0xFF0000));
    EXPECT_NE(line->GetBrushColor(), TColor(0xFF));
}

TEST_F(MainFormDrawing, DoubleClickAndPropertiesWithoutSelectionEditTheSheet) {
    int sheets = 0;
    // Replaces the sheet dialog with a counter, so both ways in can be seen to reach the same hook
    // with the active document.
    UiServices().MainWindow.EditSheet = [&](QWidget*, TLZelCAD* document) {
        EXPECT_EQ(document, window->ActiveDocument());
        ++sheets;
    };
    window->DraftDblClick();
    window->Action(QStringLiteral("PropertyAction"))->trigger();
    EXPECT_EQ(sheets, 2);
}

// --- Drops, clipboard and printing ---

QMimeData* partData(const QString& text) {
    // Has no parent, so the caller takes ownership: the drag tests hold it in a unique_ptr, and
    // the clipboard takes over what setMimeData receives.
    auto* data = new QMimeData;
    data->setData(TZelMainForm::DrawingMimeType(), text.toUtf8());
    return data;
}

TEST_F(MainFormDrawing, OnlyTheCatalogueGridsAreAcceptedAndAnElementDragOutIsRefused) {
    QObject systemGrid;
    QObject userGrid;
    QObject stranger;
    window->SetCatalogueGrids(&systemGrid, &userGrid);
    // The content is no valid drawing text and is still accepted: hovering is decided by the
    // source and the data format, and the text is not parsed until the drop.
    std::unique_ptr<QMimeData> data(partData(QStringLiteral("x")));
    EXPECT_TRUE(window->DraftDragOver(&systemGrid, data.get()));
    EXPECT_TRUE(window->DraftDragOver(&userGrid, data.get()));
    EXPECT_FALSE(window->DraftDragOver(&stranger, data.get()));
    EXPECT_FALSE(window->DraftDragOver(draft(), data.get()));
    // Comes from a known grid but carries plain text only, so the format alone must be enough to
    // refuse it.
    QMimeData foreign;
    foreign.setText(QStringLiteral("x"));
    EXPECT_FALSE(window->DraftDragOver(&systemGrid, &foreign));
}

TEST_F(MainFormDrawing, CopyLeavesDrawingLinkLinesAndTheChangedFlagAsTheyWere) {
    auto* start = TLLinkPoint::CreateAt(drawing(), draft(), 0, 0, Cad::ldBottom);
    auto* end = TLLinkPoint::CreateAt(drawing(), draft(), 20000000, 20000000, Cad::ldTop);
    auto* line = qobject_cast<TLLinkLine*>(window->DraftCreateLinkLine(draft(), start, end));
    ASSERT_NE(line, nullptr);
    TLRectangle::CreateAt(drawing(), draft(), 30000000, 40000000, 50000000, 60000000);
    window->Action(QStringLiteral("SelectAllAction"))->trigger();
    const QString before = draft()->GetSelectionAsText();
    const QList<TLShape*> shapesBefore = shapes();
    // Building the drawing above may have set the flag, so it is cleared right before the copy to
    // make any change traceable to the copy.
    window->ActiveDocument()->SetCadChanged(false);
    window->Action(QStringLiteral("CopyAction"))->trigger();
    EXPECT_EQ(
        QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(TZelMainForm::DrawingMimeType())),
        before);
    EXPECT_EQ(shapes(), shapesBefore);
    // Equal text after the copy shows that the selection itself also survived.
    EXPECT_EQ(draft()->GetSelectionAsText(), before);
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_EQ(line->GetLinkPoint(false), end);
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
    // Zero also relies on shapes created directly, as above, not being recorded as undo steps.
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(MainFormDrawing, CopyAndPasteBetweenTabsPutsTheCornerAtThePointAsOneUndoStep) {
    TLRectangle::CreateAt(drawing(), draft(), 30000000, 40000000, 50000000, 60000000)->Select();
    window->Action(QStringLiteral("CopyAction"))->trigger();
    // From here on draft(), shapes() and undoCount() mean the new tab, which starts without shapes
    // or undo steps.
    window->ShowDocumentInTab(window->NewDocument(true), true);
    // Lets the events pending from the tab change run before positions in the new draft are
    // converted.
    QCoreApplication::processEvents();
    // With snapping on, the corner would move to the grid and no longer equal the plain pixel
    // conversion.
    draft()->SetSnapToGrid(false);
    // From the context menu: the corner goes to the point where the menu opened.
    const QPoint point(130, 90);
    QCursor::setPos(draft()->mapToGlobal(point));
    // Called without really opening the menu; it takes the cursor position at this moment as the
    // point for the next paste, so the cursor must be set first.
    window->CadPopupMenuPopup();
    window->Action(QStringLiteral("PasteAction"))->trigger();
    ASSERT_EQ(shapes().size(), 1);
    TRect bounds = shapes().first()->GetBoundsRect();
    EXPECT_EQ(bounds.left, draft()->ScreenToModelX(point.x()));
    EXPECT_EQ(bounds.top, draft()->ScreenToModelY(point.y()));
    // The size is kept: 50000000 - 30000000 = 20000000. Only the position changes.
    EXPECT_EQ(bounds.right - bounds.left, 20000000);
    EXPECT_EQ(undoCount(), 1);
    // A point outside the drawing: the visible area's top-left corner.
    QCursor::setPos(window->mapToGlobal(QPoint(-50, -50)));
    window->CadPopupMenuPopup();
    window->Action(QStringLiteral("PasteAction"))->trigger();
    ASSERT_EQ(shapes().size(), 2);
    bounds = shapes().last()->GetBoundsRect();
    EXPECT_EQ(bounds.left, draft()->ScreenToModelX(0));
    EXPECT_EQ(bounds.top, draft()->ScreenToModelY(0));
    EXPECT_EQ(undoCount(), 2);
    window->Action(QStringLiteral("UndoAction"))->trigger();
    // Undo takes back the second paste only, which shows that the two were separate steps.
    EXPECT_EQ(shapes().size(), 1);
}

TEST_F(MainFormDrawing, PasteFromTheMenuGoesToItsPointAndByKeyToTheMouse) {
    TLRectangle::CreateAt(drawing(), draft(), 0, 0, 10000000, 10000000)->Select();
    window->Action(QStringLiteral("CopyAction"))->trigger();
    draft()->SetSnapToGrid(false);
    // Reads the last child, which is the shape pasted most recently.
    const auto pastedCorner = [&] {
        const TRect bounds = shapes().last()->GetBoundsRect();
        return QPair<int, int>(bounds.left, bounds.top);
    };
    const auto modelAt = [&](QPoint pixel) {
        return QPair<int, int>(draft()->ScreenToModelX(pixel.x()), draft()->ScreenToModelY(pixel.y()));
    };
    const QPoint menuPoint(200, 150);
    const QPoint mouse(60, 40);
    QMenu* menu = window->CadPopupMenu();
    QCursor::setPos(draft()->mapToGlobal(menuPoint));
    // popup returns at once, unlike exec, so the test can move the mouse while the menu is still
    // open.
    menu->popup(QCursor::pos());
    QCursor::setPos(draft()->mapToGlobal(mouse));
    menu->setActiveAction(window->Action(QStringLiteral("PasteAction")));
    // Return triggers the active menu entry without a click, so the mouse can stay at (60, 40)
    // while the paste must go to (200, 150), where the menu opened.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    QCoreApplication::processEvents();
    ASSERT_EQ(shapes().size(), 2);
    EXPECT_EQ(pastedCorner(), modelAt(menuPoint));
    // Triggered without the menu, as a shortcut would do it. The menu's point must no longer
    // count, so this paste goes to the mouse.
    window->Action(QStringLiteral("PasteAction"))->trigger();
    ASSERT_EQ(shapes().size(), 3);
    EXPECT_EQ(pastedCorner(), modelAt(mouse));
}

TEST_F(MainFormDrawing, CutPutsTheSelectionOnTheClipboardAndRemovesIt) {
    TLRectangle::CreateAt(drawing(), draft(), 0, 0, 10000000, 10000000)->Select();
    // Taken before the cut, since afterwards there is no selection left to compare with.
    const QString text = draft()->GetSelectionAsText();
    window->Action(QStringLiteral("CutAction"))->trigger();
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_EQ(
        QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(TZelMainForm::DrawingMimeType())),
        text);
    window->Action(QStringLiteral("UndoAction"))->trigger();
    EXPECT_EQ(shapes().size(), 1);
}

TEST_F(MainFormDrawing, AForeignOrEmptyClipboardInsertsNothing) {
    TLRectangle::CreateAt(drawing(), draft(), 0, 0, 10000000, 10000000)->Select();
    // Looks like drawing text but is stored as plain text. Paste goes by the data format and
    // ignores it.
    QGuiApplication::clipboard()->setText(QStringLiteral("object TLRectangle\nend\n"));
    window->Action(QStringLiteral("PasteAction"))->trigger();
    EXPECT_EQ(shapes().size(), 1);
    // Copy with nothing selected puts an empty drawing there.
    draft()->DeselectAll();
    window->Action(QStringLiteral("CopyAction"))->trigger();
    window->Action(QStringLiteral("PasteAction"))->trigger();
    EXPECT_EQ(shapes().size(), 1);
    EXPECT_EQ(undoCount(), 0);
    // Both cases are silent. A message appears only for data in the drawing format that cannot be
    // read, as the next test shows.
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(MainFormDrawing, UnreadableClipboardTextInsertsNothing) {
    // Right format, unknown class: the paste gets as far as reading the text, fails there and must
    // leave neither a shape nor an undo step.
    QGuiApplication::clipboard()->setMimeData(partData(QStringLiteral("object TLNoSuchShape\nend\n")));
    const int before = undoCount();
    window->Action(QStringLiteral("PasteAction"))->trigger();
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
}

TEST_F(MainFormDrawing, PrintWritesAPdfFile) {
    TLRectangle::CreateAt(drawing(), draft(), 0, 0, 10000000, 10000000);
    const QString pdf = home(QStringLiteral("out.pdf"));
    AnswerModalDialog<QPrintDialog> answer([&](QPrintDialog* dialog) {
        // Without a printer the dialog offers printing into a PDF file named in its file field.
        if (auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            fileName->setText(pdf);
        dialog->accept();
    });
    window->Action(QStringLiteral("PrintAction"))->trigger();
    answer.Wait();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so this shows that a real document was written
    // and not just an empty file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

} // namespace

namespace {

// Drops, placement and the drag cursor.
class MainFormDrop : public MainFormDrawing {
protected:
    // The drawing text of a part made by make on a scratch drawing.
    QString partText(const std::function<TLShape*(TLLayer*, TLDraft*)>& make) {
        // A document of its own keeps the window's shapes, selection and undo count untouched. It
        // is destroyed on return; the text outlives it as a QString.
        std::unique_ptr<TLZelCAD> scratch(TLCad::Create<TLZelCAD>());
        TLZelDraft* scratchDraft = scratch->GetZelDraft();
        TLLayer* layer = scratchDraft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        // The text covers selected shapes only, so without Select the part would be missing from
        // it.
        make(layer, scratchDraft)->Select();
        return scratchDraft->GetSelectionAsText();
    }
    QString rectangleText(int size) {
        return partText([size](TLLayer* layer, TLDraft* on) {
            // Starts at the origin, so a size of 10000000 gives a square from (0, 0) to (10000000,
            // 10000000).
            return TLRectangle::CreateAt(layer, on, 0, 0, size, size);
        });
    }
    QString elementText() {
        return partText([](TLLayer* layer, TLDraft* on) {
            // Creates the element by its registered class name, so no element header is needed for
            // it here.
            return TLClassList::FindClass(QStringLiteral("TLAndValve"))->createShape(layer, on, QString());
        });
    }
    // at is in draft pixels, as for a real drop. The grid is registered first because a drop from
    // an unknown source is refused, and the data lives only until this call ends.
    void dropFromGrid(const QString& text, QPoint at) {
        window->SetCatalogueGrids(&grid, nullptr);
        std::unique_ptr<QMimeData> data(partData(text));
        window->DraftDragDrop(&grid, data.get(), at.x(), at.y());
    }
    // A member, so the address handed to SetCatalogueGrids is still valid after dropFromGrid
    // returns.
    QObject grid;
};

TEST_F(MainFormDrop, ASnappedDropIsOneUndoStepAndReturnsToTheSelectTool) {
    draft()->SetSnapToGrid(true);
    // Leaves a drawing tool active on purpose: the drop must end it and go back to selecting.
    window->Action(QStringLiteral("RectangleAction"))->trigger();
    dropFromGrid(rectangleText(10000000), {103, 77});
    ASSERT_EQ(shapes().size(), 1);
    const TRect bounds = shapes().first()->GetBoundsRect();
    const TPoint snapped =
        draft()->SnapModelPoint({draft()->ScreenToModelX(103), draft()->ScreenToModelY(77)});
    EXPECT_EQ(bounds.left, snapped.x);
    EXPECT_EQ(bounds.top, snapped.y);
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(window->Action(QStringLiteral("SelectAction"))->isChecked());
}

TEST_F(MainFormDrop, TheDroppedElementsPartNumberFrameFollowsTheCommand) {
    const QString text = elementText();
    // Both values are tried with the same text, so a frame setting fixed in the part itself would
    // fail one of the rounds.
    for (bool framed : {true, false}) {
        // setChecked changes the state without emitting triggered, so the drop must follow the
        // checked state and not a click.
        window->Action(QStringLiteral("PartNumberFramedAction"))->setChecked(framed);
        dropFromGrid(text, {100, 100});
        auto* element = qobject_cast<TLSimulatableElement*>(shapes().last());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetPartNumberFramed(), framed);
    }
}

TEST_F(MainFormDrop, AnUnreadablePartInsertsNothing) {
    // The failure leaves the drop handler as an exception, and GuardEvent turns it into the one
    // message checked below. Without it the exception would end the test.
    GuardEvent([&] { dropFromGrid(QStringLiteral("object TLNoSuchShape\nend\n"), {10, 10}); });
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
}

TEST_F(MainFormDrop, TheDragCursorShowsPointerAndPartAndIsClipped) {
    const QImage small = window->DragCursorPicture(rectangleText(20000000)).toImage();
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(qAlpha(small.pixel(1, 3)), 255) << "the pointer";
    EXPECT_EQ(small.pixel(1, 3) & 0xFFFFFF, 0u);
    // The part begins at the picture's left edge, so its right edge is side pixels in. With a side
    // of 100, the probes are (100, 50) on the outline and (50, 50) in the unfilled middle.
    const int side = draft()->LengthToPixelsX(20000000);
    EXPECT_EQ(qAlpha(small.pixel(side, side / 2)), 255) << "the part's right edge";
    EXPECT_EQ(qAlpha(small.pixel(side / 2, side / 2)), 0) << "inside the part";
    // 2000000000 still fits into a 32-bit int, whose limit is 2147483647, but is far larger than
    // the picture may become, so both sides stop at 1024.
    const QImage large = window->DragCursorPicture(rectangleText(2000000000)).toImage();
    EXPECT_EQ(large.width(), 1024);
    EXPECT_EQ(large.height(), 1024);
    // Text made of blanks only holds no part and gives a null picture, not one with just the
    // pointer.
    EXPECT_TRUE(window->DragCursorPicture(QStringLiteral("  ")).isNull());
}

TEST_F(MainFormDrop, APlacementShowsThePartAndAClickDropsIt) {
    window->BeginImmediateDrag(rectangleText(10000000));
    ASSERT_TRUE(window->IsPlacing());
    // BitmapCursor is the shape Qt reports for a cursor made from a picture, so this tells the
    // part's cursor from the standard ones.
    EXPECT_EQ(draft()->cursor().shape(), Qt::BitmapCursor);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 50), draft()->mapToGlobal(QPointF(60, 50)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the draft widget, so the click passes through the same event handling as a
    // real one.
    QCoreApplication::sendEvent(draft(), &press);
    EXPECT_FALSE(window->IsPlacing());
    ASSERT_EQ(shapes().size(), 1);
    EXPECT_EQ(shapes().first()->GetBoundsRect().left,
              draft()->SnapModelPoint({draft()->ScreenToModelX(60), 0}).x);
    EXPECT_NE(draft()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(MainFormDrop, APlacementIsCancelledByEscapeAnotherClickATabChangeOrClose) {
    // The order counts: the third entry makes a new tab active, and the fourth closes that tab, so
    // closing has to come last.
    const std::vector<std::function<void()>> cancels = {
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(draft(), &escape);
        },
        [&] {
            // Same place as in the test above but with the right button: only the left one drops
            // the part.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 50),
                              draft()->mapToGlobal(QPointF(60, 50)), Qt::RightButton, Qt::RightButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(draft(), &press);
        },
        [&] { window->ShowDocumentInTab(window->NewDocument(true), true); },
        [&] { window->CloseActiveTab(); }};
    for (size_t i = 0; i < cancels.size(); ++i) {
        // Kept because draft() means another tab after the third cancel, while the cursor and the
        // layer to check belong to the draft where the placement began.
        TLDraft* placing = draft();
        window->BeginImmediateDrag(rectangleText(10000000));
        ASSERT_TRUE(window->IsPlacing()) << i;
        cancels[i]();
        EXPECT_FALSE(window->IsPlacing()) << i;
        // The last entry closes the tab that placing belongs to, so the pointer must not be used
        // after it.
        if (i < 3) {
            EXPECT_NE(placing->cursor().shape(), Qt::BitmapCursor) << i;
            EXPECT_TRUE(placing->FindLayer(QStringLiteral("Drawing"))->GetChildren().isEmpty()) << i;
        }
    }
}

TEST_F(MainFormDrop, AnElementDraggedOutOfTheDrawingIsRefused) {
    // The part text is valid, so the refusal can only come from the source being the draft itself.
    // Here the drop is tested directly, without the hover check before it.
    std::unique_ptr<QMimeData> data(partData(rectangleText(10000000)));
    window->DraftDragDrop(draft(), data.get(), 10, 10);
    EXPECT_TRUE(shapes().isEmpty());
}

} // namespace
