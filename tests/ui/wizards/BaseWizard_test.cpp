/*
 * Checks the common base of the wizards through a small wizard with two pages: paging, the choice
 * of medium, the closing hint, the fitting of an element to its parts, and the listing,
 * inspecting, inserting and drawing of library parts. The fixture installs the fixture library
 * before it creates the wizard and takes them down in reverse. Part texts are looked up in that
 * library by description. Inserted shapes live under the preview root, while inspection uses a
 * scratch root that has to be empty again afterwards.
 */
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Cylinders.h"
#include "tests/support/ui/FixtureSystemLibrary.h"
#include "tests/ui/wizards/BaseWizardTestEnvironment.h"
#include "ui/wizards/BaseWizard.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// A wizard with two pages of its own that counts its medium changes.
class TTestWizard : public TBaseWizzardForm {
public:
    explicit TTestWizard(QWidget* owner = nullptr) : TBaseWizzardForm(owner) {
        // The order of these calls is the order of the pages, which lie between the medium page
        // and the hint page of the base.
        first = AddPage(QStringLiteral("FirstPage"), QStringLiteral("Erste"));
        second = AddPage(QStringLiteral("SecondPage"), QStringLiteral("Zweite"));
    }
    using TBaseWizzardForm::SetReadyHint;

    QWidget* first = nullptr;
    QWidget* second = nullptr;
    int mediumChanges = 0;

protected:
    // The base calls this hook when the medium changes; counting the calls shows when it stays
    // silent.
    void ElementTypeRadioGroupClick() override { ++mediumChanges; }
};

class BaseWizard : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        // Comes after the base SetUp, so the library is already installed when the wizard is
        // built.
        wizard = createWizard<TTestWizard>();
    }
    void TearDown() override {
        // The wizard has to go first, as the base TearDown removes the library and the environment
        // it was built in.
        wizard.reset();
        WizardTest::TearDown();
    }
    QString pageName() const { return wizard->CurrentPage()->objectName(); }
    TLShape* root() const { return wizard->PreviewRoot(); }

    std::unique_ptr<TTestWizard> wizard;
};

TEST_F(BaseWizard, PagesRunFromTheMediumToTheHintWithTheButtonsOfEachPage) {
    struct Step {
        const char* page;
        bool previous, next, ok;
    };
    // One row for each page in order, with the state of the three buttons there. Back is off only
    // on the first page, and Next gives way to Ok on the last.
    const Step steps[] = {{"ElementTypeTabSheet", false, true, false},
                          {"FirstPage", true, true, false},
                          {"SecondPage", true, true, false},
                          {"ReadyTabSheet", true, false, true}};
    EXPECT_EQ(wizard->PageCount(), 4);
    for (const Step& step : steps) {
        EXPECT_EQ(pageName(), step.page);
        EXPECT_EQ(wizard->PreviousPageButton()->isEnabled(), step.previous) << step.page;
        EXPECT_EQ(wizard->NextPageButton()->isEnabled(), step.next) << step.page;
        EXPECT_EQ(wizard->OkButton()->isEnabled(), step.ok) << step.page;
        // In the last round the button is disabled, and Qt ignores click() on a disabled button,
        // so the wizard must still be on the last page after the loop.
        wizard->NextPageButton()->click();
    }
    EXPECT_EQ(pageName(), "ReadyTabSheet") << "no page after the last";
    EXPECT_EQ(wizard->PreviousPageButton()->text(), "&Zurück");
    EXPECT_EQ(wizard->NextPageButton()->text(), "&Weiter");
}

TEST_F(BaseWizard, HiddenPagesAreSkippedBothWays) {
    wizard->SetPageVisible(wizard->first, false);
    EXPECT_FALSE(wizard->IsPageVisible(wizard->first));
    // Calls the handler directly, so the step is taken whatever the state of the button.
    wizard->NextPageButtonClick();
    EXPECT_EQ(pageName(), "SecondPage");
    wizard->SetPageVisible(wizard->first, true);
    // Hides the page that is showing. Next must still find its way from there to the hint page,
    // and Back from the hint page must pass over it to the first page.
    wizard->SetPageVisible(wizard->second, false);
    wizard->NextPageButtonClick();
    EXPECT_EQ(pageName(), "ReadyTabSheet");
    wizard->PreviousPageButtonClick();
    EXPECT_EQ(pageName(), "FirstPage");
    wizard->PreviousPageButtonClick();
    // The call before this one already reached the medium page, so this one has nowhere to go and
    // must change nothing.
    wizard->PreviousPageButtonClick();
    EXPECT_EQ(pageName(), "ElementTypeTabSheet") << "no page before the first";
}

TEST_F(BaseWizard, TheMediumIsPneumaticUntilTheSecondItemIsChosen) {
    const QList<QAbstractButton*> items = wizard->ElementTypeRadioGroup()->buttons();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "&pneumatisch");
    EXPECT_EQ(items[1]->text(), "&hydraulisch");
    // Medium 1 is pneumatic and 2 hydraulic, one more than the index of the button.
    EXPECT_EQ(wizard->GetMedium(), 1);
    items[1]->click();
    EXPECT_EQ(wizard->GetMedium(), 2);
    EXPECT_EQ(wizard->mediumChanges, 1);
    // A checked radio button in an exclusive group stays checked when clicked, so the hook must
    // not run again.
    items[1]->click();
    EXPECT_EQ(wizard->mediumChanges, 1) << "choosing the chosen medium is no change";
    wizard->SetMedium(1);
    EXPECT_EQ(wizard->GetMedium(), 1);
    // Setting the medium from code runs the hook just as a click does, which brings the count to
    // two.
    EXPECT_EQ(wizard->mediumChanges, 2);
}

TEST_F(BaseWizard, TheHintOfTheLastPageNamesWhatIsPlaced) {
    // The words are put into the middle of a German sentence, so a caller passes them with the
    // article and in the accusative.
    wizard->SetReadyHint(QStringLiteral("den Zylinder"));
    const auto* hint = wizard->ReadyTabSheet()->findChild<QLabel*>(QStringLiteral("ReadyLabel"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Wenn Sie den Zylinder in den Schaltplan einfügen wollen, \n"
                            "bestätigen sie mit Ok und klicken mit der linken Maustaste\n"
                            "an der Einfügeposition.");
}

TEST_F(BaseWizard, WithoutASymbolTheTextIsEmpty) {
    // The test wizard does not override BuildSymbol, so this is the answer of the base, and
    // GetSymbolText has to cope with the null.
    EXPECT_EQ(wizard->BuildSymbol(), nullptr);
    EXPECT_TRUE(wizard->GetSymbolText().isEmpty());
}

struct FitCase {
    const char* name;
    TRect children[2];
    TRect expected;
};

// Takes the wizard from the fixture and adds the parameter through the interface class, as the
// fixture itself is not parameterised.
class FitToParts : public BaseWizard, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitToParts, CutsTheTopLeftAndRaisesTheBottomRightToWholeMillimetres) {
    const FitCase& item = GetParam();
    auto* element = TLBase::Create<TLZelElement>(root(), wizard->PreviewRoot(), QString());
    for (const TRect& child : item.children)
        TLRectangle::CreateAt(element, wizard->PreviewRoot(), child.left, child.top, child.right,
                              child.bottom);
    TBaseWizzardForm::FitToParts(element);
    EXPECT_EQ(element->GetBoundsRect(), item.expected);
}

// Worked through for PartsAreRounded, with 1000000 units to the millimetre: the smallest left is
// 1500000 and the smallest top 2999999, cut to 1 and 2 mm; the largest right is 4000001 and the
// largest bottom 5500000, raised to 5 and 6 mm. Below zero the cut drops the fraction instead of
// rounding down, so -1500000 becomes -1 mm and not -2 mm, while a right edge of -500000 rises to
// 0.
INSTANTIATE_TEST_SUITE_P(
    BaseWizard, FitToParts,
    ::testing::Values(FitCase{"WholeMillimetresStay",
                              {{kMillimetre, 2 * kMillimetre, 5 * kMillimetre, 6 * kMillimetre},
                               {3 * kMillimetre, 3 * kMillimetre, 4 * kMillimetre, 4 * kMillimetre}},
                              {kMillimetre, 2 * kMillimetre, 5 * kMillimetre, 6 * kMillimetre}},
                      FitCase{"PartsAreRounded",
                              {{1500000, 2999999, 4000001, 5000000},
                               {2 * kMillimetre, 3 * kMillimetre, 3 * kMillimetre, 5500000}},
                              {kMillimetre, 2 * kMillimetre, 5 * kMillimetre, 6 * kMillimetre}},
                      FitCase{"NegativeEdgesGoTowardZero",
                              {{-1500000, -2500000, -500000, -100000},
                               {-kMillimetre, -kMillimetre, -kMillimetre / 2, -kMillimetre / 2}},
                              {-kMillimetre, -2 * kMillimetre, 0, 0}}),
    CaseName());

// --- Part lists and insertion ---

TEST_F(BaseWizard, PartListsFollowTheLibraryOrderAndAreEmptyWithoutLibrary) {
    // Texts are turned into descriptions before comparing, so a failure shows readable names, and
    // a text that is not in the fixture shows as "?".
    EXPECT_EQ(descriptionsOf(TBaseWizzardForm::LoadPartList(QStringLiteral("CS"))),
              TFixtureSystemLibrary::Descriptions(QStringLiteral("CS")));
    EXPECT_EQ(descriptionsOf(TBaseWizzardForm::LoadPartList(QStringLiteral("VO"))).size(),
              TFixtureSystemLibrary::Descriptions(QStringLiteral("VO")).size());
    // Removes the installed library in the middle of the test. The list must then be empty, and
    // the later reset in TearDown finds nothing left to do.
    m_library.reset();
    EXPECT_TRUE(TBaseWizzardForm::LoadPartList(QStringLiteral("CS")).isEmpty());
}

TEST_F(BaseWizard, EveryFixturePartButTheUnreadableOneReadsBackUnderItsName) {
    for (const TFixtureEntry& entry : TFixtureSystemLibrary::Entries()) {
        QString name;
        const bool read = wizard->InspectPart(entry.text, [&](TLShape* first) {
            // Elements report their own identification; a shape of another kind has none and is
            // known by its class name.
            auto* element = qobject_cast<TLZelElement*>(first);
            name = element ? element->GetIdentification()
                           : QString::fromLatin1(first->metaObject()->className());
            return true;
        });
        // The callback accepts whatever it gets, so a false result means that the text could not
        // be read.
        EXPECT_EQ(read, entry.description != "CP unlesbar") << entry.description.toStdString();
        // Rectangles and groups appear here under a class name, which their German descriptions do
        // not begin with.
        if (!read || name == "TLRectangle" || name == "TLZelGroupedShape")
            continue;
        // Compares only the beginning, so several entries of one kind can share a name and differ
        // in what follows it.
        EXPECT_TRUE(entry.description.startsWith(name)) << entry.description.toStdString();
    }
    // Fixes the number of VP entries; adding one to the fixture or removing one means changing
    // this number.
    EXPECT_EQ(TFixtureSystemLibrary::Descriptions(QStringLiteral("VP")).size(), 25);
}

TEST_F(BaseWizard, InspectingAPartLeavesTheScratchRootEmpty) {
    struct Case {
        const char* description;
        bool isPiston;
    };
    const Case cases[] = {
        {"Kolben rechts", true}, {"CP Rechteck", false}, {"CP unlesbar", false}, {"", false}};
    for (const Case& item : cases) {
        const QString text = TFixtureSystemLibrary::Text(item.description);
        // The callback returns true, so false can only come from a part that was refused, either
        // as unreadable or as no piston.
        EXPECT_EQ(wizard->InspectPartAs<TLPiston>(text, [](TLPiston*) { return true; }), item.isPiston)
            << item.description;
        // Holds after success and after refusal alike: the shape read for inspection must not
        // outlive the call.
        EXPECT_EQ(wizard->ScratchRoot()->ChildCount(), 0) << item.description;
    }
}

TEST_F(BaseWizard, APartOfTheWrongClassOrAnUnreadableTextIsLeftOut) {
    auto* owner = TLBase::Create<TLZelElement>(root(), wizard->PreviewRoot(), QString());
    // The rectangle is readable but is no TLZelElement, so it tests the class check, and the
    // second text tests the reading. In either case nothing may remain under the owner.
    const char* refused[] = {"CP Rechteck", "CP unlesbar", ""};
    for (const char* description : refused) {
        EXPECT_EQ(wizard->InsertPartAt<TLZelElement>(owner, TFixtureSystemLibrary::Text(description),
                                                     {40 * kMillimetre, 15 * kMillimetre}),
                  nullptr)
            << description;
        EXPECT_EQ(owner->ChildCount(), 0) << description;
    }
}

TEST_F(BaseWizard, APartIsInsertedWithItsReferencePointAtThePoint) {
    auto* owner = TLBase::Create<TLZelElement>(root(), wizard->PreviewRoot(), QString());
    auto* piston = wizard->InsertPartAt<TLPiston>(owner, TFixtureSystemLibrary::Text("Kolben rechts"),
                                                  {40 * kMillimetre, 15 * kMillimetre});
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(piston->GetOwner(), owner);
    EXPECT_EQ(piston->GetReference(), (TPoint{40 * kMillimetre, 15 * kMillimetre}));
    // The piston begins 4 mm to the right of its reference point, so the point that is placed lies
    // outside the bounds. Placing the part by its top left corner would give 40 mm here instead of
    // 44.
    EXPECT_EQ(piston->GetBoundsRect(),
              (TRect{44 * kMillimetre, 15 * kMillimetre, 46 * kMillimetre, 23 * kMillimetre}));
    EXPECT_FALSE(piston->GetSelected());
}

TEST_F(BaseWizard, AGroupedActuatorGivesItsChildrenToTheOwnerAndAnswersNothing) {
    auto* owner = TLBase::Create<TLZelElement>(root(), wizard->PreviewRoot(), QString());
    TLShape* answer = wizard->InsertPartAt<TLShape>(owner, TFixtureSystemLibrary::Text("VO Gruppe links"),
                                                    {52 * kMillimetre, 15 * kMillimetre});
    // Null is no failure here: the group dissolves into its children, and there is no single shape
    // to return. The child count of the owner tells this apart from a refused part.
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(owner->ChildCount(), 2);
    QStringList names;
    for (TLShape* child : owner->GetChildren()) {
        auto* actuator = qobject_cast<TLManualControlElement*>(child);
        ASSERT_NE(actuator, nullptr);
        names.append(actuator->GetIdentification());
    }
    EXPECT_EQ(names, (QStringList{"Gruppe Hebel", "Gruppe Raste"}));
    // The group's reference point (right edge, 8 mm above the bottom) went to the point.
    EXPECT_EQ(owner->GetChild(0)->GetBoundsRect(),
              (TRect{44 * kMillimetre, 15 * kMillimetre, 52 * kMillimetre, 23 * kMillimetre}));
    EXPECT_EQ(owner->GetChild(1)->GetBoundsRect(),
              (TRect{36 * kMillimetre, 15 * kMillimetre, 44 * kMillimetre, 23 * kMillimetre}));
}

// --- Part choices ---

TEST_F(BaseWizard, APartChoiceKeepsTheWantedPartOrTakesTheFirst) {
    TPartComboBox box;
    const QStringList parts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    box.SetParts(parts, QStringLiteral("b"));
    EXPECT_EQ(box.SelectedPart(), "b");
    EXPECT_EQ(box.Parts(), parts);
    // A wanted part that is not in the list falls back to the first entry, so a filled box always
    // has a selection; the empty list below has none.
    box.SetParts(parts, QStringLiteral("x"));
    EXPECT_EQ(box.SelectedPart(), "a");
    box.SetParts({});
    EXPECT_TRUE(box.SelectedPart().isEmpty());
}

TEST_F(BaseWizard, PartItemsAreEightyPixelsHighPreviews) {
    TPartComboBox box;
    box.SetParts({TFixtureSystemLibrary::Text("CP Rechteck")});
    QStyleOptionViewItem option;
    // The state flags are left without the selected one, so the delegate draws an ordinary item.
    option.rect = QRect(0, 0, 200, TPartComboBox::ItemHeight);
    EXPECT_EQ(box.itemDelegate()->sizeHint(option, box.model()->index(0, 0)).height(), 80);
    QImage image(200, 80, QImage::Format_RGB32);
    // Black to begin with, so a white pixel found later must have been painted by the delegate.
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter painter(&image);
        box.itemDelegate()->paint(&painter, option, box.model()->index(0, 0));
    }
    EXPECT_EQ(image.pixelColor(0, 40), QColor(Qt::white)) << "the frame of an item not selected";
    int ink = 0;
    // Leaves out 11 pixels on each side of the 200 by 80 image, so the frame does not count as
    // ink.
    for (int y = 11; y < 69; ++y)
        for (int x = 11; x < 189; ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 0) << "the part is drawn";
}

} // namespace
