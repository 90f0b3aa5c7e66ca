/*
 * Checks that forms restore and store their placement, and that dialogs validate, apply and close
 * in the right order. Small form classes each bring one trait, such as a fixed size, a minimum
 * size or a splitter. A form made with TBaseForm::Create has its stored placement when Create
 * returns and writes it back when it is destroyed. Tests therefore fill the settings before
 * creating a form and read them only after it is gone. The object name is the settings section,
 * and splitter sizes go into a section with ".Splitter" added.
 */
#include "tests/ui/UiTestEnvironment.h"
#include "ui/BaseDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The size of 400 x 300 is what remains when no stored size is applied; several tests count on
// these numbers.
class PlacedForm : public TBaseForm {
public:
    explicit PlacedForm(QWidget* owner = nullptr, TWindowState designed = wsNormal) : TBaseForm(owner) {
        setObjectName(QStringLiteral("PlacedForm"));
        SetDesignedState(designed);
        resize(400, 300);
    }
};

class FixedForm : public TBaseForm {
public:
    FixedForm() {
        setObjectName(QStringLiteral("FixedForm"));
        setFixedSize(300, 200);
    }
};

// Keeps the object name of PlacedForm and so reads the same settings section.
class MinimumForm : public PlacedForm {
public:
    MinimumForm() { setMinimumSize(350, 250); }
};

// The name of the left pane becomes part of the settings key, "LeftPane.Width".
class SplitForm : public TBaseForm {
public:
    SplitForm() {
        setObjectName(QStringLiteral("SplitForm"));
        resize(600, 400);
        auto* layout = new QVBoxLayout(this);
        m_splitter = new QSplitter(Qt::Horizontal, this);
        auto* left = new QWidget(m_splitter);
        left->setObjectName(QStringLiteral("LeftPane"));
        m_splitter->addWidget(left);
        m_splitter->addWidget(new QWidget(m_splitter));
        layout->addWidget(m_splitter);
    }
    QSplitter* m_splitter;
};

// Counts the calls of the overridden steps and lets a test choose the answer of Validate.
class RecordingDialog : public TBaseDialogForm {
public:
    explicit RecordingDialog(QWidget* owner = nullptr) : TBaseDialogForm(owner) {
        setObjectName(QStringLiteral("RecordingDialog"));
    }
    bool validation = true;
    int validated = 0;
    int applied = 0;
    int initialized = 0;

protected:
    bool Validate() override {
        ++validated;
        return validation;
    }
    void Apply() override { ++applied; }
    void Initialize() override { ++initialized; }
};

class BaseFormTest : public UiTest {
protected:
    // Create returns a raw pointer that the caller owns. The unique_ptr fixes the moment of
    // destruction and with it the moment when the placement is written.
    template <class T> std::unique_ptr<T> create() { return std::unique_ptr<T>(TBaseForm::Create<T>()); }
    void storePlacement(const QString& section, int left, int top, int width, int height) {
        settings().WriteInteger(section, QStringLiteral("Left"), left);
        settings().WriteInteger(section, QStringLiteral("Top"), top);
        settings().WriteInteger(section, QStringLiteral("Width"), width);
        settings().WriteInteger(section, QStringLiteral("Height"), height);
    }
};

TEST_F(BaseFormTest, AFormWithoutStoredPlacementIsCentredOnTheScreen) {
    auto form = create<PlacedForm>();
    form->show();
    EXPECT_EQ(form->frameGeometry().center(), TestScreen.center());
}

TEST_F(BaseFormTest, ADialogWithoutStoredPlacementIsCentredOnItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    std::unique_ptr<PlacedForm> form(TBaseForm::Create<PlacedForm>(&owner));
    // Makes the form a window of its own although it has a parent. Changing the flags hides a
    // widget, so this has to come before show().
    form->setWindowFlags(Qt::Dialog);
    form->show();
    EXPECT_EQ(form->frameGeometry().center(), owner.frameGeometry().center());
}

struct ClampCase {
    std::string name;
    int storedLeft;
    int storedTop;
    QPoint expected;
};

// Combines the settings fixture with parameters through WithParamInterface, since TestWithParam
// would bring in a second Test base.
class PositionClamp : public BaseFormTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(PositionClamp, KeepsTheWindowOnTheScreen) {
    storePlacement(QStringLiteral("PlacedForm"), GetParam().storedLeft, GetParam().storedTop, 400, 300);
    auto form = create<PlacedForm>();
    EXPECT_EQ(form->pos(), GetParam().expected);
}

// The screen is 1280 x 1024 and the form 400 x 300. A stored left of 1200 would end at 1600, so it
// becomes 880; a stored top of 2000 becomes 724.
INSTANTIATE_TEST_SUITE_P(
    BaseForm, PositionClamp,
    ::testing::Values(ClampCase{"NegativeLeftBecomesZero", -50, 20, QPoint(0, 20)},
                      ClampCase{"RightEdgeEndsAtTheScreenEdge", 1200, 20, QPoint(1280 - 400, 20)},
                      ClampCase{"BottomEdgeEndsAtTheScreenEdge", 30, 2000, QPoint(30, 1024 - 300)},
                      ClampCase{"InsideStaysAsStored", 30, 40, QPoint(30, 40)}),
    CaseName());

TEST_F(BaseFormTest, AStoredWidthBelowTheMinimumIsRaised) {
    storePlacement(QStringLiteral("PlacedForm"), 10, 10, 100, 100);
    std::unique_ptr<MinimumForm> form(TBaseForm::Create<MinimumForm>());
    EXPECT_EQ(form->size(), QSize(350, 250));
}

TEST_F(BaseFormTest, AFixedSizeDialogTakesTheStoredPositionButNotTheSize) {
    storePlacement(QStringLiteral("FixedForm"), 70, 80, 900, 700);
    auto form = create<FixedForm>();
    EXPECT_EQ(form->geometry(), QRect(70, 80, 300, 200));
}

// The stored 500 x 350 is not applied, so the form keeps 400 x 300. Its destruction at the end of
// the inner block then replaces the stored left of 70 by 15 and the width of 500 by 400.
TEST_F(BaseFormTest, AWindowDesignedMaximisedWritesItsPlacementButDoesNotReadIt) {
    storePlacement(QStringLiteral("PlacedForm"), 70, 80, 500, 350);
    {
        std::unique_ptr<PlacedForm> form(TBaseForm::Create<PlacedForm>(nullptr, TBaseForm::wsMaximized));
        EXPECT_EQ(form->size(), QSize(400, 300));
        form->move(15, 25);
    }
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("PlacedForm"), QStringLiteral("Left"), -1), 15);
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("PlacedForm"), QStringLiteral("Width"), -1), 400);
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("PlacedForm"), QStringLiteral("WindowState"), -1), 0);
}

TEST_F(BaseFormTest, PlacementAndSplitterSurviveSeveralRunsUnchanged) {
    {
        auto form = create<SplitForm>();
        form->show();
        form->move(33, 44);
        form->resize(640, 480);
        // Applies the new form size to the splitter at once; otherwise the sizes read next could
        // still belong to the old width.
        form->layout()->activate();
        const QList<int> sizes = form->m_splitter->sizes();
        // The right pane gets the rest of the unchanged total, so the splitter has no reason to
        // scale the 150.
        form->m_splitter->setSizes({150, sizes.value(0) + sizes.value(1) - 150});
        ASSERT_EQ(form->m_splitter->sizes().value(0), 150);
    }
    const QString left = QStringLiteral("LeftPane.Width");
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("SplitForm.Splitter"), left, -1), 150);
    // Each round reads the placement and writes it again on destruction, so even a shift of one
    // pixel per run, for example by the window frame, would show up.
    for (int run = 0; run < 3; ++run) {
        auto form = create<SplitForm>();
        form->show();
        EXPECT_EQ(form->pos(), QPoint(33, 44)) << "run " << run;
        EXPECT_EQ(form->size(), QSize(640, 480)) << "run " << run;
        EXPECT_EQ(form->m_splitter->sizes().value(0), 150) << "run " << run;
    }
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("SplitForm"), QStringLiteral("Width"), -1), 640);
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("SplitForm.Splitter"), left, -1), 150);
}

TEST_F(BaseFormTest, AFormNeverShownWritesBackTheSplitterItRead) {
    settings().WriteInteger(QStringLiteral("SplitForm.Splitter"), QStringLiteral("LeftPane.Width"), 123);
    // The temporary is destroyed at the end of this statement. Its splitter was never laid out on
    // screen, and yet the 123 must be written back unchanged.
    create<SplitForm>();
    EXPECT_EQ(
        settings().ReadInteger(QStringLiteral("SplitForm.Splitter"), QStringLiteral("LeftPane.Width"), -1),
        123);
}

// The first click is refused by Validate, so Apply must not run. The second click on the same open
// dialog passes, applies once and closes it as accepted.
TEST_F(BaseFormTest, ADialogWhoseValidationFailsStaysOpenAndAppliesNothing) {
    auto dialog = create<RecordingDialog>();
    dialog->validation = false;
    dialog->show();
    EXPECT_EQ(dialog->initialized, 1);
    dialog->OkButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->validated, 1);
    EXPECT_EQ(dialog->applied, 0);
    dialog->validation = true;
    dialog->OkButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->applied, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(BaseFormTest, ClosingADialogWithTheCloseBoxOrEscapeAppliesNothing) {
    auto dialog = create<RecordingDialog>();
    dialog->show();
    dialog->close();
    // Shown again, so that Escape is tested on an open dialog. The key event is sent directly to
    // the dialog and needs no keyboard focus.
    dialog->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->validated, 0);
    EXPECT_EQ(dialog->applied, 0);
}

// With OK hidden there is nothing left to cancel, so the button's text changes, and it must change
// back when OK returns.
TEST_F(BaseFormTest, HidingOkTurnsCancelIntoClose) {
    auto dialog = create<RecordingDialog>();
    dialog->SetOkButtonVisible(false);
    EXPECT_TRUE(dialog->OkButton()->isHidden());
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Schließen"));
    dialog->SetOkButtonVisible(true);
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Abbrechen"));
}

TEST_F(BaseFormTest, ExecuteShowsTheFormModallyAndFreesIt) {
    QPointer<QWidget> shown;
    // Has to be set up before Execute, which blocks until the dialog is closed; the answer runs
    // while the dialog is open. The QPointer turns null when the dialog is deleted, which proves
    // that Execute freed it.
    AnswerModalDialog<RecordingDialog> answer([&](RecordingDialog* dialog) {
        shown = dialog;
        dialog->reject();
    });
    TBaseForm::Execute<RecordingDialog>(nullptr);
    answer.Wait();
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(shown.isNull());
}

} // namespace
