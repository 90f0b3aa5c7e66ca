// The main window's tool bars and tab list button, used as a person would: real clicks on the bars'
// buttons, mouse events on the drawing, the menu bar's menus and the panel's context menu.

#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ModelServices.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/TestMouse.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/ColorButton.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/PropertyEditorTextDialogs.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/partcreation/CreatePartDialogs.h"
#include "ui/partcreation/PartCreationDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Runs answer on the next popup menu while the code under test shows it (a menu's own event loop); a menu
// still up when the bound passed is closed, so a test never blocks on it.
class AnswerPopupMenu {
public:
    // Polls every 10 ms from a timer because a popup that runs its own event loop blocks the
    // caller until it closes, while timers still fire inside that loop. The clock starts here, so
    // the bound covers the whole wait from construction on, not the time since a menu appeared.
    // The object must therefore exist before the click that opens the menu.
    explicit AnswerPopupMenu(std::function<void(QMenu*)> answer) : m_answer(std::move(answer)) {
        m_elapsed.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    // True from the moment a menu was found, which is just before the answer runs, so it does not
    // say that the answer has finished.
    bool Answered() const { return m_answered; }

private:
    void poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && !m_answered) {
            // Set before the answer runs: the answer sends mouse clicks, which may let events
            // through, and a timer tick in between must not start the answer a second time.
            m_answered = true;
            m_answer(menu);
        } else if (m_elapsed.elapsed() > ModalDialogAnswer::DefaultTimeoutMs) {
            m_timer.stop();
            if (menu)
                menu->close();
        }
    }

    std::function<void(QMenu*)> m_answer;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_answered = false;
};

class MainFormToolBars : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = createShownMainForm();
    }
    void TearDown() override {
        // The hooks a test sets, such as InputText, belong to program-wide services and would
        // otherwise carry over into the next test.
        UiServices().MainWindow = {};
        ModelServices().ConversionDialogs = nullptr;
        UiTest::TearDown();
    }
    QAction* action(const QString& name) const { return window->Action(name); }
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    // Asked anew for each check, since drawing and converting change the layer. The tests rely on
    // the children's order being the order of drawing: the first shape drawn is at 0, the next at
    // 1.
    QList<TLShape*> shapes() const { return draft()->FindLayer(QStringLiteral("Drawing"))->GetChildren(); }
    // The tool bar button of a window's action, as the user sees it.
    QToolButton* button(const QString& actionName) const {
        // widgetForAction answers null for an action the bar does not hold, so the search moves on
        // to the second bar. Null comes back when neither bar has the action, or when its widget
        // is no QToolButton.
        for (QToolBar* bar : {window->StandardToolBar(), window->FormatToolBar()}) {
            if (QWidget* widget = bar->widgetForAction(action(actionName)))
                return qobject_cast<QToolButton*>(widget);
        }
        return nullptr;
    }
    void click(const QString& actionName) {
        QToolButton* target = button(actionName);
        // A failed assertion leaves only this helper, not the calling test, which goes on without
        // the click having happened.
        ASSERT_NE(target, nullptr) << actionName.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Opens the menu of the menu bar with the caption and clicks its item with the caption.
    void chooseMenuItem(const QString& menuCaption, const QString& itemCaption) {
        auto* menuBar = window->findChild<QMenuBar*>();
        QAction* menuAction = nullptr;
        // Captions are compared with the complete action text, so a mnemonic's ampersand would
        // have to be part of the argument. If two actions had the same caption, the last one would
        // be taken.
        for (QAction* each : menuBar->actions())
            if (each->text() == menuCaption)
                menuAction = each;
        ASSERT_NE(menuAction, nullptr) << menuCaption.toStdString();
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(menuAction).center());
        QMenu* menu = menuAction->menu();
        // The item's place in the menu is asked for only once the menu is showing, since the click
        // below goes to the centre of that rectangle.
        ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
        QAction* item = nullptr;
        for (QAction* each : menu->actions())
            if (each->text() == itemCaption)
                item = each;
        ASSERT_NE(item, nullptr) << itemCaption.toStdString();
        // If the item opens a modal dialog, the object that answers it must already exist when
        // this helper is called, as in the conversion test.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // A right click on a bar: the panel's context menu pops up (it answers for its bars).
    QMenu* openToolBarMenu(QToolBar* bar) {
        const QPoint point(5, 5);
        // The event is built by hand because a simulated mouse click on a widget brings no context
        // menu event with it. It carries the same spot twice, in the bar's coordinates and on the
        // screen. Qt passes a context menu event that the bar does not accept on to its parent.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
        QCoreApplication::sendEvent(bar, &event);
        // The menu may not be visible yet, so callers wait for it before they click an item.
        return window->ToolBarMenu();
    }
    QAction* menuItem(QMenu* menu, const QString& caption) const {
        for (QAction* each : menu->actions())
            if (each->text() == caption)
                return each;
        return nullptr;
    }

    TZelMainForm* window = nullptr;
};

// --- The buttons ---

enum class Kind { Command, Check, Tool, Control };

// For an action the name serves twice: as the key for the window's Action lookup and as the object
// name that the order test compares. For a control it is the widget's object name.
struct BarEntry {
    const char* name; // an action, or a control of the window
    Kind kind;
};

// What each bar holds, in order (separators left out).
const QList<BarEntry> standardBar = {{"NewProjectAction", Kind::Command},
                                     {"OpenProjectAction", Kind::Command},
                                     {"SaveProjectAction", Kind::Command},
                                     {"PrintAction", Kind::Command},
                                     {"UndoAction", Kind::Command},
                                     {"CutAction", Kind::Command},
                                     {"CopyAction", Kind::Command},
                                     {"PasteAction", Kind::Command},
                                     {"DeleteAction", Kind::Command},
                                     {"ZoomComboBox", Kind::Control},
                                     {"GridAction", Kind::Check},
                                     {"SnapToGridAction", Kind::Check},
                                     {"PartNumberFramedAction", Kind::Check},
                                     {"SelectAction", Kind::Tool},
                                     {"PanningAction", Kind::Tool},
                                     {"LineAction", Kind::Tool},
                                     {"LinkPointAction", Kind::Tool},
                                     {"RectangleAction", Kind::Tool},
                                     {"EllipseAction", Kind::Tool},
                                     {"PolygoneAction", Kind::Tool},
                                     {"PolyLineAction", Kind::Tool},
                                     {"ArcAction", Kind::Tool},
                                     {"BitmapAction", Kind::Tool},
                                     {"TextAction", Kind::Tool},
                                     {"LinkLineAction", Kind::Tool}};
// Read row by row, left before right: RotateLeftAction, RotateRightAction, FlipHorizontalAction
// and so on. The comparison is by position, so moving an entry here means moving it on the bar.
const QList<BarEntry> formatBar = {
    {"RotateLeftAction", Kind::Command},     {"RotateRightAction", Kind::Command},
    {"FlipHorizontalAction", Kind::Command}, {"FlipVerticalAction", Kind::Command},
    {"BringToFrontAction", Kind::Command},   {"SendToBackAction", Kind::Command},
    {"GroupAction", Kind::Command},          {"UnGroupAction", Kind::Command},
    {"LockAction", Kind::Command},           {"UnLockAction", Kind::Command},
    {"TextColorButton", Kind::Control},      {"FontNameComboBox", Kind::Control},
    {"TextSizeComboBox", Kind::Control},     {"PenColorButton", Kind::Control},
    {"BrushColorButton", Kind::Control},     {"ArrowStyleButton", Kind::Control},
    {"PenStyleButton", Kind::Control},       {"PenWidthButton", Kind::Control}};

TEST_F(MainFormToolBars, EachBarHoldsItsActionsAndControlsInOrder) {
    const QList<QPair<QToolBar*, QList<BarEntry>>> bars = {{window->StandardToolBar(), standardBar},
                                                           {window->FormatToolBar(), formatBar}};
    for (const auto& [bar, entries] : bars) {
        QStringList shown;
        for (QAction* each : bar->actions()) {
            if (each->isSeparator())
                continue;
            QWidget* widget = bar->widgetForAction(each);
            auto* toolButton = qobject_cast<QToolButton*>(widget);
            // A button the bar made for an action has that action as its default action and is
            // listed by the action's name. A widget placed on the bar is listed by its own name.
            // The class alone would not decide this, since a placed control can be a QToolButton
            // too.
            const bool ownButton = toolButton && toolButton->defaultAction() == each;
            shown.append(ownButton ? each->objectName() : widget->objectName());
        }
        QStringList expected;
        for (const BarEntry& entry : entries)
            expected.append(QLatin1String(entry.name));
        // Comparing whole lists catches a missing, an additional and a misplaced entry alike.
        EXPECT_EQ(shown, expected) << bar->objectName().toStdString();
    }
}

TEST_F(MainFormToolBars, EachButtonIsItsActionWithCheckGroupIconAndToolTip) {
    // The group of SelectAction is the yardstick: each entry of kind Tool must be in this same
    // group, and the others must not. Being exclusive, it keeps at most one tool checked.
    QActionGroup* tools = action(QStringLiteral("SelectAction"))->actionGroup();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isExclusive());
    for (const QList<BarEntry>& entries : {standardBar, formatBar}) {
        for (const BarEntry& entry : entries) {
            if (entry.kind == Kind::Control)
                continue;
            const QString name = QLatin1String(entry.name);
            SCOPED_TRACE(entry.name);
            QToolButton* target = button(name);
            ASSERT_NE(target, nullptr);
            QAction* bound = action(name);
            EXPECT_EQ(target->defaultAction(), bound);
            // The kind decides both expectations. CutAction (Command) is neither checkable nor in
            // the group, GridAction (Check) is checkable but outside the group, and LineAction
            // (Tool) is checkable and inside it.
            EXPECT_EQ(target->isCheckable(), entry.kind != Kind::Command);
            EXPECT_EQ(bound->actionGroup() == tools, entry.kind == Kind::Tool);
            // The expected text is a copy of the action's text without ampersands, because remove
            // changes the string it is called on.
            EXPECT_EQ(target->toolTip(), QString(bound->text()).remove(QLatin1Char('&')));
            EXPECT_FALSE(target->icon().pixmap(22, 22).isNull()) << "no icon";
        }
    }
    // The loop compares tool tips only with the actions' own texts, so a wrong text on an action
    // would pass there. These two fix the wording itself.
    EXPECT_EQ(button(QStringLiteral("UndoAction"))->toolTip(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(button(QStringLiteral("BitmapAction"))->toolTip(), QStringLiteral("Bild einfügen.."));
}

// The loop over the buttons skips controls, so the tool tips of the colour buttons are checked
// here by name.
TEST_F(MainFormToolBars, TheColourButtonsShowTheirCommandAsToolTip) {
    EXPECT_EQ(window->ColorButton(QStringLiteral("TextColorButton"))->toolTip(),
              QStringLiteral("Schriftfarbe"));
    EXPECT_EQ(window->ColorButton(QStringLiteral("PenColorButton"))->toolTip(),
              QStringLiteral("Linienfarbe"));
    EXPECT_EQ(window->ColorButton(QStringLiteral("BrushColorButton"))->toolTip(),
              QStringLiteral("Füllfarbe"));
}

// --- Drawing with the bar's tools ---

struct ToolCase {
    const char* action;
    int insertKind;
};

TEST_F(MainFormToolBars, AClickOnADrawingToolsButtonArmsItAndSelectDisarms) {
    const ToolCase tools[] = {{"LineAction", TLDraft::ikLine},
                              {"LinkPointAction", TLDraft::ikLinkPoint},
                              {"RectangleAction", TLDraft::ikRectangle},
                              {"EllipseAction", TLDraft::ikEllipse},
                              {"PolygoneAction", TLDraft::ikPolygon},
                              {"PolyLineAction", TLDraft::ikPolyLine},
                              {"ArcAction", TLDraft::ikArc},
                              {"BitmapAction", TLDraft::ikPicture},
                              {"TextAction", TLDraft::ikText},
                              {"LinkLineAction", TLDraft::ikManualLinkLine}};
    for (const ToolCase& tool : tools) {
        SCOPED_TRACE(tool.action);
        click(QLatin1String(tool.action));
        EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmInserting);
        EXPECT_EQ(draft()->GetInsertKind(), tool.insertKind);
        EXPECT_TRUE(button(QLatin1String(tool.action))->isChecked());
        EXPECT_FALSE(button(QStringLiteral("SelectAction"))->isChecked());
        // Going back to Select in each round gives every tool the same idle start, so a mode left
        // by the previous tool cannot make the next one pass.
        click(QStringLiteral("SelectAction"));
        EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
        EXPECT_FALSE(button(QLatin1String(tool.action))->isChecked());
    }
    // Panning has a mouse mode of its own and no insert kind, which is why it is not in the table.
    click(QStringLiteral("PanningAction"));
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmPanning);
}

TEST_F(MainFormToolBars, GridSnapAndFrameButtonsToggleTheDraft) {
    const struct {
        const char* action;
        std::function<bool()> state;
    } checks[] = {{"GridAction", [this] { return draft()->GetGridVisible(); }},
                  {"SnapToGridAction", [this] { return draft()->GetSnapToGrid(); }},
                  {"PartNumberFramedAction", [this] { return draft()->GetPartNumberFramed(); }}};
    for (const auto& check : checks) {
        SCOPED_TRACE(check.action);
        // The starting state is read rather than assumed. With a grid that is off at first, the
        // clicks must give on and then off again; one that is on at first goes the other way
        // round.
        const bool before = check.state();
        click(QLatin1String(check.action));
        EXPECT_EQ(check.state(), !before);
        EXPECT_EQ(button(QLatin1String(check.action))->isChecked(), !before);
        click(QLatin1String(check.action));
        EXPECT_EQ(check.state(), before);
    }
}

// "Text einfügen": the dialog takes what the user types, Return confirms it; a text with nothing to see
// makes no shape.
TEST_F(MainFormToolBars, TheTextDialogTakesTheTypedTextAndAnEmptyOneMakesNoShape) {
    // Puts the real dialog behind the window's text input hook, so the test types into the form a
    // user would see.
    UiServices().MainWindow.InputText = TTextInputDialogForm::InputText;
    TestMouse mouse(draft());
    const QList<QPair<QString, bool>> cases = {{"Zylinder 1A1 vor", true}, {"", false}, {"   ", false}};
    for (const auto& [typed, makesShape] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // Without this the shape from the first case would still be there, and the two cases that
        // expect 0 shapes would count 1.
        draft()->FindLayer(QStringLiteral("Drawing"))->ClearChildren();
        click(QStringLiteral("TextAction"));
        bool typedIntoTheText = false;
        // Made before the click on the drawing, which brings up the dialog. The flag starts false,
        // so the check after the wait also fails if the dialog never came.
        AnswerModalDialog<TTextInputDialogForm> answer([&](TTextInputDialogForm* dialog) {
            // The keys go to whatever has the focus when the dialog opens, not straight to the
            // text field. This shows that a user can type at once without clicking first.
            QWidget* focused = dialog->focusWidget();
            typedIntoTheText = focused == static_cast<QWidget*>(dialog->TextMemo());
            QTest::keyClicks(focused, typed);
            QTest::keyClick(focused, Qt::Key_Return);
        });
        mouse.click({100, 80});
        answer.Wait();
        EXPECT_TRUE(typedIntoTheText);
        ASSERT_EQ(shapes().size(), makesShape ? 1 : 0);
        if (makesShape) {
            EXPECT_EQ(qobject_cast<TLText*>(shapes().at(0))->GetText(), typed);
        }
        // Holds for the empty texts too: the tool is given up even when no shape came of it.
        EXPECT_TRUE(button(QStringLiteral("SelectAction"))->isChecked());
    }
}

TEST_F(MainFormToolBars, ARectangleATextAndALinkLineDrawnWithTheBarThenConvertedByTheMenu) {
    InstallPartCreationDialogs();
    UiServices().MainWindow.InputText = TTextInputDialogForm::InputText;
    TestMouse mouse(draft());
    click(QStringLiteral("RectangleAction"));
    mouse.drag({40, 40}, {240, 160});
    ASSERT_EQ(shapes().size(), 1);
    auto* rectangle = qobject_cast<TLRectangle*>(shapes().at(0));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_TRUE(button(QStringLiteral("SelectAction"))->isChecked()) << "a tool is used once";

    click(QStringLiteral("TextAction"));
    {
        // The block ends the life of this answer before the next step, so it cannot take part in a
        // later dialog.
        AnswerModalDialog<TTextInputDialogForm> answer([](TTextInputDialogForm* dialog) {
            dialog->SetText(QStringLiteral("1V1"));
            dialog->OkButton()->click();
        });
        mouse.click({100, 80});
        answer.Wait();
    }
    ASSERT_EQ(shapes().size(), 2);
    auto* text = qobject_cast<TLText*>(shapes().at(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("1V1"));

    click(QStringLiteral("LinkLineAction"));
    // The line gets three points: the start at (400,300), a corner at (400,400) and the end at
    // (520,400), where the double click finishes it.
    mouse.click({400, 300});
    mouse.move({400, 400});
    mouse.click({400, 400});
    mouse.move({520, 400});
    mouse.doubleClick({520, 400});
    ASSERT_EQ(shapes().size(), 3);
    EXPECT_NE(qobject_cast<TLZELLinkLine*>(shapes().at(2)), nullptr);

    click(QStringLiteral("SelectAction"));
    // The frame from (20,20) to (300,200) encloses the rectangle, which spans (40,40) to
    // (240,160), and the text placed at (100,80). The link line starts at x = 400, outside the
    // frame, and so stays unselected.
    mouse.drag({20, 20}, {300, 200});
    EXPECT_TRUE(rectangle->GetSelected());
    EXPECT_TRUE(text->GetSelected());
    EXPECT_FALSE(shapes().at(2)->GetSelected());
    {
        AnswerModalDialog<TCreateSimulatableElementDialogForm> answer(
            [](TCreateSimulatableElementDialogForm* dialog) {
                dialog->IdentificationEdit()->setText(QStringLiteral("Lampe"));
                dialog->OkButton()->click();
                // If OK does not accept the input the dialog stays open; rejecting it lets the
                // test go on and fail at the checks below instead of blocking.
                if (dialog->isVisible())
                    dialog->reject();
            });
        chooseMenuItem(QStringLiteral("Bibliothek"), QStringLiteral("Auswahl in ZEL-Element wandeln.."));
        answer.Wait();
    }
    EXPECT_TRUE(boxes().Texts(QStringLiteral("ShowError")).isEmpty());
    // Three shapes less the two converted ones plus the new element makes two. The pointers
    // rectangle and text must not be used from here on, since their shapes are gone.
    ASSERT_EQ(shapes().size(), 2) << "the rectangle and the text became one element beside the link line";
    TLSimulatableElement* element = nullptr;
    for (TLShape* shape : shapes())
        element = element ? element : qobject_cast<TLSimulatableElement*>(shape);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetIdentification(), QStringLiteral("Lampe"));
    // The conversion builds the element anew from the selection and frees the drawn shapes: their copies
    // lie inside it, the text as the element's part-number label.
    TLShapeList rectangles;
    element->CollectShapesOfClass(rectangles, &TLRectangle::staticMetaObject, true);
    EXPECT_EQ(rectangles.size(), 1);
    TLShapeList texts;
    element->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
    // Asserted rather than expected, because the next line takes the first entry of the list.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(static_cast<TLText*>(texts.first()), element->GetPartNumberLabel()) << "the text is the label";
}

// --- Showing and hiding the bars ---

TEST_F(MainFormToolBars, TheContextMenuHidesABarAndANewWindowKeepsItHidden) {
    QMenu* menu = openToolBarMenu(window->StandardToolBar());
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    QAction* format = menuItem(menu, QStringLiteral("Format"));
    ASSERT_NE(format, nullptr);
    ASSERT_NE(menuItem(menu, QStringLiteral("Standard")), nullptr);
    EXPECT_TRUE(format->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(format).center());
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false for
    // a bar whose window is not showing.
    EXPECT_TRUE(window->FormatToolBar()->isHidden());
    EXPECT_FALSE(window->StandardToolBar()->isHidden());

    // The menu and its actions go with the old window, so both are fetched again from the new one
    // before they are used.
    freeMainForm();
    window = createShownMainForm();
    EXPECT_TRUE(window->FormatToolBar()->isHidden());
    EXPECT_FALSE(window->StandardToolBar()->isHidden());
    menu = openToolBarMenu(window->StandardToolBar());
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    format = menuItem(menu, QStringLiteral("Format"));
    EXPECT_FALSE(format->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(format).center());
    EXPECT_FALSE(window->FormatToolBar()->isHidden());
}

TEST_F(MainFormToolBars, WithBothBarsHiddenTheMenuBarOffersTheMenu) {
    window->SetToolBarVisible(window->StandardToolBar(), false);
    window->SetToolBarVisible(window->FormatToolBar(), false);
    auto* menuBar = window->findChild<QMenuBar*>();
    // With both bars hidden there is no bar left to click on. The spot is 5 pixels from the right
    // end of the menu bar, away from the titles that begin at its left.
    const QPoint point(menuBar->width() - 5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, menuBar->mapToGlobal(point));
    QCoreApplication::sendEvent(menuBar, &event);
    QMenu* menu = window->ToolBarMenu();
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    QAction* standard = menuItem(menu, QStringLiteral("Standard"));
    ASSERT_NE(standard, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(standard).center());
    EXPECT_FALSE(window->StandardToolBar()->isHidden());
}

// --- The tab list button ---

TEST_F(MainFormToolBars, TheTabListButtonListsTheOpenDocumentsAndActivatesOne) {
    window->OpenDrawing(writeDrawing(QStringLiteral("eins.Zel2")));
    window->OpenDrawing(writeDrawing(QStringLiteral("zwei & drei.Zel2")));
    click(QStringLiteral("NewProjectAction"));
    ASSERT_EQ(window->TabCount(), 3);
    QStringList listed;
    QList<bool> checked;
    // Must exist before the button is clicked, as the click may not return until the menu has
    // closed. The entries are copied out while the menu is up, and the checks run afterwards on
    // the copies.
    AnswerPopupMenu answer([&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            listed.append(item->text());
            checked.append(item->isChecked());
        }
        // value(0) gives null for an empty menu instead of failing, and the menu is then closed so
        // that the click on the button can return.
        QAction* first = menu->actions().value(0);
        if (first)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
        else
            menu->close();
    });
    QTest::mouseClick(window->TabListButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(0), QStringLiteral("eins.Zel2"));
    // A single ampersand in a menu text marks a mnemonic and is not drawn, so the file name's "&"
    // has to appear doubled in the item.
    EXPECT_EQ(listed.at(1), QStringLiteral("zwei && drei.Zel2"));
    // The new document has no file name to expect, so its entry is compared with the caption of
    // its tab.
    EXPECT_EQ(listed.at(2), tabCaptions().at(2));
    EXPECT_EQ(checked, QList<bool>({false, false, true}));
    // The new document at index 2 was the active one before, so index 0 can only come from the
    // click on the first item.
    EXPECT_EQ(window->CadFilesPageControl()->currentIndex(), 0);
    EXPECT_EQ(window->ActiveDocument(), window->DocumentAt(0));
}

} // namespace
