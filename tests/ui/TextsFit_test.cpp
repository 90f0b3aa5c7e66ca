/*
 * Measures the texts that live windows show against the room their controls give them. The fixture
 * registers the forms and opens the main window; a test then fires one of its actions and looks at
 * the dialog inside an AnswerModalDialog handler. The handler copies sizes and texts into locals
 * and rejects the dialog, and the expectations mostly run after Wait, when the dialog has been
 * answered. Two dialogs are built directly instead, since their measures need no command. Widths
 * come from font metrics, so the results follow the font and scale in use.
 */
#include "cad/shapes/Rectangle.h"
#include "cad/widgets/FormatEdit.h"
#include "tests/ui/wizards/BaseWizardTestEnvironment.h"
#include "ui/dialogs/SheetDialogs.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/partcreation/CreatePartDialogs.h"
#include "ui/partslist/PartListManager.h"
#include "ui/windows/NewSheetPropertiesForm.h"
#include "ui/windows/SettingsWindows.h"
#include "ui/windows/TextWindows.h"
#include "ui/wizards/BaseWizard.h"
#include "ui/wizards/Wizards.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <memory>

// The windows' own texts are shown whole in the font the program runs with. The test program runs once as
// it is and once at 150 % (QT_SCALE_FACTOR=1.5, a test of its own in CTest).

namespace {

class TextsFit : public WizardTest {
protected:
    // The forms are registered before any test fires an action that opens one of them.
    void SetUp() override {
        WizardTest::SetUp();
        RegisterSettingsWindows();
        RegisterTextWindows();
        RegisterSheetDialogs();
        RegisterWizards();
        window = createShownMainForm();
    }
    // The looked-up action is used at once, so name must be that of an action the main window has.
    void trigger(const char* name) { window->Action(QLatin1String(name))->trigger(); }

    // The width left for text inside an edit field: its contents without the field's own text margins.
    static int textRoom(const QLineEdit* edit) {
        // The option is filled by hand because QLineEdit keeps its own initStyleOption protected.
        // The style needs the rectangle and the frame width to work out the contents area.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels free on each side of its text, inside the contents rectangle
        // and apart from textMargins. A contents width of 100 without text margins thus leaves 96
        // for text.
        constexpr int lineEditSideMargin = 2;
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
               margins.left() - margins.right() - 2 * lineEditSideMargin;
    }

    // Borrowed: the base fixture owns the main window and frees it in TearDown.
    TZelMainForm* window = nullptr;
};

TEST_F(TextsFit, EveryFixedPartsListCaptionFitsItsColumn) {
    QTableView* grid = window->PartListAt(0)->Grid();
    QHeaderView* header = grid->horizontalHeader();
    // Stops before the first user column, so only the columns with fixed captions are measured.
    for (int column = 0; column < TPartListModel::FirstUserColumn; ++column) {
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        // The bare caption is checked apart from the section's size hint, so a failure tells
        // whether the text alone is too wide or only the text with its decorations.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(caption), grid->columnWidth(column));
        // Margins and the sort mark included, as the header draws it.
        EXPECT_LE(header->sectionSizeHint(column), grid->columnWidth(column));
    }
}

TEST_F(TextsFit, TheProgramSettingsShowTheirGridAndSnapSizesWhole) {
    // Both sizes carry a decimal part, so the fields have to hold more than a whole number. They
    // are set before the action opens the dialog.
    settings().SetGridSize(12.5);
    settings().SetSnapSize(2.5);
    QStringList cut;
    AnswerModalDialog<TNewSheetPropertiesForm> answer([&](TNewSheetPropertiesForm* dialog) {
        // Pending layout work has to run first, or the fields could be measured at a size they do
        // not keep.
        QApplication::processEvents();
        for (const char* name : {"GridSizeEdit", "SnapSizeEdit"}) {
            auto* edit = dialog->findChild<TFormatEdit*>(QLatin1String(name));
            // A missing field, an empty one and one whose text is too wide all land in the list.
            // The handler therefore never follows a null pointer, and the message names both
            // fields if both fail.
            if (!edit || edit->text().isEmpty() ||
                edit->fontMetrics().horizontalAdvance(edit->text()) > textRoom(edit))
                cut.append(QLatin1String(name) + QStringLiteral(": ") + (edit ? edit->text() : QString()));
        }
        dialog->reject();
    });
    trigger("ProgramPropertiesAction");
    answer.Wait();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

struct WizardCase {
    const char* name;
    const char* action;
};

class WizardHints : public TextsFit, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(WizardHints, TheLastPageShowsItsWholeHint) {
    // Filled inside the handler and compared after Wait, so the expectations do not touch the
    // wizard once it has been rejected.
    QSize shown;
    QSize wanted;
    AnswerModalDialog<TBaseWizzardForm> answer([&](TBaseWizzardForm* wizard) {
        // Ends at the ready page or as soon as Next is disabled. The second condition keeps a
        // wizard that will not go on from trapping the test in this loop.
        while (wizard->CurrentPage() != wizard->ReadyTabSheet() && wizard->NextPageButton()->isEnabled())
            wizard->NextPageButton()->click();
        QApplication::processEvents();
        auto* hint = wizard->ReadyTabSheet()->findChild<QLabel*>(QStringLiteral("ReadyLabel"));
        shown = hint->size();
        wanted = hint->sizeHint();
        wizard->reject();
    });
    trigger(GetParam().action);
    answer.Wait();
    // sizeHint is the room the label asks for to show its text whole; a smaller label would cut it
    // in that direction.
    EXPECT_GE(shown.width(), wanted.width());
    EXPECT_GE(shown.height(), wanted.height());
}

INSTANTIATE_TEST_SUITE_P(TextsFit, WizardHints,
                         ::testing::Values(WizardCase{"Cylinder", "CylinderWizardAction"},
                                           WizardCase{"Valve", "ValveWizardAction"}),
                         CaseName());

struct TitleCase {
    const char* name;
    const char* action;
};

// The width a title bar needs for title in a bold face, beside the window's icon and its close, maximise
// and minimise buttons, each at least 16 pixels wide.
int titleBarWidth(const QString& title) {
    // Four squares of 16 pixels: the icon and three buttons. A title 200 pixels wide in bold
    // therefore needs 264.
    constexpr int titleBarAllowance = 4 * 16;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + titleBarAllowance;
}

class DialogTitles : public TextsFit, public ::testing::WithParamInterface<TitleCase> {};

// Each dialog is at least as wide as its title in a bold face, so that a window manager need not cut it.
TEST_P(DialogTitles, TheMinimumWidthHoldsTheWholeTitle) {
    // Two shapes are drawn and selected for all cases alike, so that a command that works on a
    // selection finds one.
    auto* layer = window->ActiveDraft()->FindLayer(QStringLiteral("Drawing"));
    TLRectangle::CreateAt(layer, window->ActiveDraft(), 0, 0, 10 * Mm, 10 * Mm)->Select();
    TLRectangle::CreateAt(layer, window->ActiveDraft(), 20 * Mm, 20 * Mm, 30 * Mm, 30 * Mm)->Select();
    QString title;
    int minimum = 0;
    int width = 0;
    // Waits for the common base class, because the cases open dialogs of different classes.
    AnswerModalDialog<TBaseForm> answer([&](TBaseForm* dialog) {
        title = dialog->windowTitle();
        minimum = dialog->minimumWidth();
        width = dialog->width();
        dialog->reject();
    });
    trigger(GetParam().action);
    answer.Wait();
    const int needed = titleBarWidth(title);
    EXPECT_FALSE(title.isEmpty());
    // The minimum is checked as well as the present width: a dialog that merely opens wide enough
    // could still be shrunk until its title is cut.
    EXPECT_GE(minimum, needed) << title.toStdString();
    EXPECT_GE(width, needed) << title.toStdString();
}

// Dialogs whose titles a window manager cut before, made as their commands make them.
TEST_F(TextsFit, TheTextAndConversionDialogsHoldTheirWholeTitles) {
    // The array owns the dialogs, so they are gone at the end of the test, before TearDown frees
    // the main window they were created with.
    const std::unique_ptr<TBaseForm> dialogs[] = {
        std::unique_ptr<TBaseForm>(TBaseForm::Create<TTextInputDialogForm>(window)),
        std::unique_ptr<TBaseForm>(TBaseForm::Create<TCreateSimulatableElementDialogForm>(window)),
    };
    for (const std::unique_ptr<TBaseForm>& dialog : dialogs) {
        const QString title = dialog->windowTitle();
        SCOPED_TRACE(title.toStdString());
        // Shown without a modal loop, so no answer handler is needed. Showing a widget also
        // activates its layout, which settles the sizes measured next.
        dialog->show();
        EXPECT_GE(dialog->minimumWidth(), titleBarWidth(title));
        EXPECT_GE(dialog->width(), titleBarWidth(title));
        dialog->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(TextsFit, DialogTitles,
                         ::testing::Values(TitleCase{"Alignment", "AlignmentAction"},
                                           TitleCase{"Language", "SelectLanguageAction"},
                                           TitleCase{"ProgramSettings", "ProgramPropertiesAction"},
                                           TitleCase{"SheetProperties", "SheetPropertiesAction"},
                                           TitleCase{"TitleBlock", "TitleBlockAction"},
                                           TitleCase{"CylinderWizard", "CylinderWizardAction"},
                                           TitleCase{"Info", "InfoAction"}),
                         CaseName());

} // namespace
