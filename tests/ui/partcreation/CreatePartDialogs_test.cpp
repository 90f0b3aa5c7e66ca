// The part-creation dialogs as the conversion commands meet them: through the installed service, each leaf
// shows its caption and defaults and answers what the user entered; and each dialog's own checks and
// controls on their own.

#include "PartCreationTestEnvironment.h"

#include "cad/widgets/FormatEdit.h"
#include "model/elements/ModelServices.h"
#include "model/fluid/Connector.h"
#include "ui/partcreation/CreatePartDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Cad;

namespace {

// Gives the enumerator's name, so a failing comparison reads "mdRight" instead of a number. The
// enum must be registered with Qt's meta-object system; a value without a name gives an empty
// text.
template <class E> QString keyOf(E value) {
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(value));
}

QString yesNo(bool value) {
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

// Every answer as one line: the fields in the order of their declaration, joined by "|".
QString describe(const TCreateValvePartAnswer& a) {
    return QStringList{a.identification, QString::number(a.portCount), a.connections}.join('|');
}
QString describe(const TCreateControlElementAnswer& a) {
    return QStringList{a.identification, keyOf(a.moveDirection)}.join('|');
}
QString describe(const TCreateAutomaticControlElementAnswer& a) {
    return QStringList{a.identification, keyOf(a.moveDirection), QString::number(a.switchingPressure)}.join(
        '|');
}
QString describe(const TCreatePistonAnswer& a) {
    return QStringList{a.identification, yesNo(a.shockAbsorptionLeft), yesNo(a.shockAbsorptionRight)}.join(
        '|');
}
QString describe(const TCreateSimulatableElementAnswer& a) {
    return QStringList{a.identification, a.partNumber, keyOf(a.elementType)}.join('|');
}
QString describe(const TCreateValveAnswer& a) {
    // The cast picks the overload for the base part; without it the function would call itself
    // without end. The default valve gives "Wegeventil|1V1|etPneumatic" from the base, and
    // "|orHorizontal" is added here.
    return QStringList{describe(static_cast<const TCreateSimulatableElementAnswer&>(a)), keyOf(a.orientation)}
        .join('|');
}
QString describe(const TCreateCylinderAnswer& a) {
    // As for the valve, the base overload writes the first three fields and the stroke follows.
    return QStringList{describe(static_cast<const TCreateSimulatableElementAnswer&>(a)),
                       QString::number(a.simulationStroke)}
        .join('|');
}
// An empty optional means that the dialog was cancelled. No leaf case expects that word, so a
// dialog that did not accept fails the comparison.
template <class Answer> QString describe(const std::optional<Answer>& answer) {
    return answer ? describe(*answer) : QStringLiteral("abgebrochen");
}

// Gives null for a dialog of another class, and the callers use the result unchecked, so each case
// must name a class its dialog really has.
template <class Form> Form* as(QWidget* dialog) {
    return qobject_cast<Form*>(dialog);
}

// Rows count from 0, but column 0 holds the row's text, so a port's column equals its number: row
// 0 with column 2 is the path "1-2". The matrix must have been built, or there is no item to
// check.
void check(QTableWidget* grid, int row, int column) {
    grid->item(row, column)->setCheckState(Qt::Checked);
}

// Clicks the button as a user would instead of setting an index. A text that no button has clicks
// nothing and leaves the default, which then shows in the answer line.
void chooseRadio(TCreatePartRadioGroup* group, const QString& text) {
    for (QAbstractButton* button : group->Buttons()->buttons())
        if (button->text() == text)
            button->click();
}

// Typing the count alone does not create the grid; the rows appear with the click on Build.
void buildMatrix(TCreateValvePartDialogForm* form, const QString& ports) {
    form->PortCountEdit()->SetText(ports);
    form->BuildButton()->click();
}

using Call = std::function<QString(IConversionDialogs&)>;
const Call valvePart = [](IConversionDialogs& d) { return describe(d.CreateValvePart()); };
const Call manual = [](IConversionDialogs& d) { return describe(d.CreateManualControlElement()); };
const Call automatic = [](IConversionDialogs& d) { return describe(d.CreateAutomaticControlElement()); };
const Call piston = [](IConversionDialogs& d) { return describe(d.CreatePiston()); };
// The "1V1" passed in is the part number the dialog starts with, as "ValveDefaults" expects it
// back unchanged.
const Call valve = [](IConversionDialogs& d) {
    return describe(d.CreateValve({{QStringLiteral("1V1")}, {}}));
};
const Call cylinder = [](IConversionDialogs& d) {
    return describe(d.CreateCylinder({QStringLiteral("1A1")}));
};
const Call simulatableElement = [](IConversionDialogs& d) { return describe(d.CreateSimulatableElement()); };

// One run of a leaf dialog from call to answer. The texts are UTF-8 and are decoded in the test.
struct LeafCase {
    const char* name;
    Call call;
    const char* caption;
    // What the user enters before Ok; the identification is typed first.
    const char* identification;
    // Runs inside the open dialog, after the identification was typed and before Ok is pressed.
    std::function<void(QWidget*)> input;
    // The line that describe makes of the answer, with empty fields kept: "V|2|" has no paths.
    const char* expected;
};

const auto untouched = [](QWidget*) {};

// The table copies the Call objects above while it is initialised, so they must stay defined
// before it. Each dialog has a case that leaves the defaults, except the valve body, which cannot
// be accepted without a matrix.
const LeafCase leafCases[] = {
    {"ValvePartPaths", valvePart, "Auswahl in Ventilgrundkörper wandeln", "Ventil",
     [](QWidget* dialog) {
         auto* form = as<TCreateValvePartDialogForm>(dialog);
         buildMatrix(form, "3");
         // The paths are listed row by row in the form "from-to": row 0 with column 2 gives "1-2",
         // and row 2 with column 1 gives "3-1".
         check(form->ConnectionGrid(), 0, 2);
         check(form->ConnectionGrid(), 2, 1);
     },
     "Ventil|3|1-2,3-1"},
    {"ValvePartNothingChecked", valvePart, "Auswahl in Ventilgrundkörper wandeln", "V",
     [](QWidget* dialog) { buildMatrix(as<TCreateValvePartDialogForm>(dialog), "2"); }, "V|2|"},
    {"ValvePartDiagonal", valvePart, "Auswahl in Ventilgrundkörper wandeln", "V",
     [](QWidget* dialog) {
         auto* form = as<TCreateValvePartDialogForm>(dialog);
         buildMatrix(form, "2");
         // A port may be connected to itself; row 1 with column 2 is on the diagonal and gives
         // "2-2".
         check(form->ConnectionGrid(), 1, 2);
     },
     "V|2|2-2"},
    {"ManualDefaults", manual, "Auswahl in manuelle Betätigung wandeln", "Taster", untouched,
     "Taster|mdRight"},
    {"ManualBlanksAreAName", manual, "Auswahl in manuelle Betätigung wandeln", "   ", untouched,
     "   |mdRight"},
    {"ManualDown", manual, "Auswahl in manuelle Betätigung wandeln", "T",
     [](QWidget* d) {
         // The cast goes to the form class that holds the direction group, which is enough to
         // reach the buttons of the manual dialog.
         chooseRadio(as<TCreateControlElementDialogForm>(d)->MoveDirectionRadioGroup(), "nach unten");
     },
     "T|mdBottom"},
    {"ManualLeft", manual, "Auswahl in manuelle Betätigung wandeln", "T",
     [](QWidget* d) {
         chooseRadio(as<TCreateControlElementDialogForm>(d)->MoveDirectionRadioGroup(), "nach links");
     },
     "T|mdLeft"},
    {"ManualUp", manual, "Auswahl in manuelle Betätigung wandeln", "T",
     [](QWidget* d) {
         chooseRadio(as<TCreateControlElementDialogForm>(d)->MoveDirectionRadioGroup(), "nach oben");
     },
     "T|mdTop"},
    {"AutomaticDefaults", automatic, "Auswahl in pneu./hydr. Betätigung wandeln", "Druck", untouched,
     "Druck|mdRight|0"},
    {"AutomaticPressure", automatic, "Auswahl in pneu./hydr. Betätigung wandeln", "Druck",
     [](QWidget* d) {
         as<TCreateAutomaticControlElementDialogForm>(d)->SwitchingPressureEdit()->SetText("4");
     },
     "Druck|mdRight|4"},
    {"PistonDefaults", piston, "Auswahl in Kolbenstange wandeln", "Kolben", untouched, "Kolben|nein|nein"},
    {"PistonRightOnly", piston, "Auswahl in Kolbenstange wandeln", "Kolben",
     [](QWidget* d) { as<TCreatePistonDialogForm>(d)->ShockAbsorptionRightCheckBox()->click(); },
     "Kolben|nein|ja"},
    {"PistonLeftOnly", piston, "Auswahl in Kolbenstange wandeln", "Kolben",
     [](QWidget* d) { as<TCreatePistonDialogForm>(d)->ShockAbsorptionLeftCheckBox()->click(); },
     "Kolben|ja|nein"},
    {"ValveDefaults", valve, "Auswahl in Ventil wandeln", "Wegeventil", untouched,
     "Wegeventil|1V1|etPneumatic|orHorizontal"},
    {"ValveHydraulicUpDown", valve, "Auswahl in Ventil wandeln", "Wegeventil",
     [](QWidget* d) {
         auto* form = as<TCreateValveDialogForm>(d);
         chooseRadio(form->ElementTypeRadioGroup(), "hydraulisch");
         chooseRadio(form->OrientationRadioGroup(), "oben-unten");
         // Replaces the number passed to the call, so the answer must hold "2V1" and not "1V1".
         form->PartNumberEdit()->setText("2V1");
     },
     "Wegeventil|2V1|etHydraulic|orVertical"},
    {"CylinderDefaults", cylinder, "Auswahl in Zylinder wandeln", "Zylinder", untouched,
     "Zylinder|1A1|etPneumatic|10"},
    {"CylinderStrokeAboveRange", cylinder, "Auswahl in Zylinder wandeln", "Zylinder",
     [](QWidget* d) {
         auto* form = as<TCreateCylinderDialogForm>(d);
         // The stroke's upper limit is 20, so the typed 25 comes back as 20 without a message; the
         // default is 10.
         form->SimulationStrokeEdit()->SetText("25");
         chooseRadio(form->ElementTypeRadioGroup(), "hydraulisch");
     },
     "Zylinder|1A1|etHydraulic|20"},
    {"ElementDefaults", simulatableElement, "Auswahl in ZEL-Element wandeln", "Relais", untouched,
     "Relais||etNone"},
    {"ElementElectric", simulatableElement, "Auswahl in ZEL-Element wandeln", "Relais",
     [](QWidget* d) {
         auto* form = as<TCreateSimulatableElementDialogForm>(d);
         chooseRadio(form->ElementTypeRadioGroup(), "elektrisch");
         form->PartNumberEdit()->setText("K1");
     },
     "Relais|K1|etElectric"},
};

class LeafDialog : public PartCreationTest, public testing::WithParamInterface<LeafCase> {};

// Opens each dialog through the service that the conversion commands use, fills it in and compares
// the answer as a single line. That covers the caption, the defaults, the reading of the controls
// and the service's handover at once.
TEST_P(LeafDialog, ShowsItsCaptionAndAnswersWhatWasEntered) {
    const LeafCase& leaf = GetParam();
    QString caption;
    // Waiting for the common base class lets one answer serve every leaf dialog.
    AnswerModalDialog<TCreatePartDialogForm> answer([&](TCreatePartDialogForm* dialog) {
        // Copied while the dialog is open, as the test holds no dialog after the call returns.
        caption = dialog->windowTitle();
        dialog->IdentificationEdit()->setText(QString::fromUtf8(leaf.identification));
        leaf.input(dialog);
        PressOk(dialog);
    });
    const QString answered = leaf.call(*ModelServices().ConversionDialogs);
    answer.Wait();
    EXPECT_EQ(caption, QString::fromUtf8(leaf.caption));
    EXPECT_EQ(answered, QString::fromUtf8(leaf.expected));
    // A message here would mean that Ok ran into one of the dialog's checks.
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeafDialog, testing::ValuesIn(leafCases),
                         [](const testing::TestParamInfo<LeafCase>& leaf) {
                             // The name becomes part of the test's name, so it must be unique and
                             // consist of letters and digits.
                             return std::string(leaf.param.name);
                         });

// --- Every dialog's identification check ---

using Factory = std::function<TCreatePartDialogForm*()>;

// One maker for each leaf dialog. The caller owns the form it gets, and a new leaf belongs in this
// list to be covered by the identification check.
const Factory leafFactories[] = {
    [] { return TBaseForm::Create<TCreateValvePartDialogForm>(); },
    [] { return TBaseForm::Create<TCreateValveDialogForm>(); },
    [] { return TBaseForm::Create<TCreateManualControlElementDialogForm>(); },
    [] { return TBaseForm::Create<TCreateAutomaticControlElementDialogForm>(); },
    [] { return TBaseForm::Create<TCreatePistonDialogForm>(); },
    [] { return TBaseForm::Create<TCreateCylinderDialogForm>(); },
    [] { return TBaseForm::Create<TCreateSimulatableElementDialogForm>(); },
};

TEST_F(PartCreationTest, EveryDialogStaysOpenOnOkWithoutIdentification) {
    for (const Factory& create : leafFactories) {
        std::unique_ptr<TCreatePartDialogForm> form(create());
        // Names the form's class in a failure, since all forms share the same expectations.
        SCOPED_TRACE(form->metaObject()->className());
        // Cleared for each form, or the second one would already find two messages where one is
        // expected.
        boxes().boxes.clear();
        form->show();
        form->OkButton()->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(boxes().Texts("Inform"), QStringList{"Geben Sie bitte eine Bezeichnung ein"});
    }
}

// The refused Ok must leave the dialog usable: the second Ok accepts it, and the count of boxes
// stays at the one from the first try.
TEST_F(PartCreationTest, ANameTypedAfterTheMessageClosesTheDialog) {
    std::unique_ptr<TCreatePistonDialogForm> form(TBaseForm::Create<TCreatePistonDialogForm>());
    form->show();
    form->OkButton()->click();
    ASSERT_TRUE(form->isVisible());
    form->IdentificationEdit()->setText("Kolben");
    form->OkButton()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(boxes().boxes.size(), 1);
}

// The dialog has neither a name nor a matrix, so Ok would be refused here; Cancel must close it
// without a message all the same.
TEST_F(PartCreationTest, CancelClosesWithoutChecks) {
    std::unique_ptr<TCreateValvePartDialogForm> form(TBaseForm::Create<TCreateValvePartDialogForm>());
    form->show();
    form->CancelButton()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// --- The valve body's connection matrix ---

class ValvePartDialog : public PartCreationTest {
protected:
    void SetUp() override {
        PartCreationTest::SetUp();
        form.reset(TBaseForm::Create<TCreateValvePartDialogForm>());
        // The name is filled in so that Ok gets past the identification check and reaches the
        // check of the ports.
        form->IdentificationEdit()->setText("Ventil");
        form->show();
    }
    QTableWidget* grid() const { return form->ConnectionGrid(); }
    std::unique_ptr<TCreateValvePartDialogForm> form;
};

TEST_F(ValvePartDialog, StartsWithPortCountZeroAndNoMatrix) {
    EXPECT_EQ(form->PortCountEdit()->text(), "0");
    EXPECT_EQ(form->GetPortCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(form->GetConnections(), "");
}

// Three ports make 3 rows and 4 columns. Port n has its "nach" header in column n and its "von"
// text in row n - 1, which is why the loop counts from 1 and subtracts 1 for the row.
TEST_F(ValvePartDialog, TheMatrixHasATextColumnAndOneCheckColumnPerPort) {
    buildMatrix(form.get(), "3");
    ASSERT_EQ(grid()->rowCount(), 3);
    ASSERT_EQ(grid()->columnCount(), 4);
    for (int port = 1; port <= 3; ++port) {
        EXPECT_EQ(grid()->horizontalHeaderItem(port)->text(), QStringLiteral("nach P%1").arg(port));
        EXPECT_EQ(grid()->item(port - 1, 0)->text(), QStringLiteral("von P%1").arg(port));
        // The text column can't be edited, so the port names always fit the rows.
        EXPECT_FALSE(grid()->item(port - 1, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(grid()->columnWidth(port), 50);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(grid()->item(row, port)->checkState(), Qt::Unchecked);
    }
}

// The count stays at 2, so this shows that Build makes a fresh matrix even when its size does not
// change.
TEST_F(ValvePartDialog, RebuildingClearsEveryCheck) {
    buildMatrix(form.get(), "2");
    check(grid(), 0, 1);
    check(grid(), 1, 2);
    form->BuildButton()->click();
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(form->GetConnections(), "");
}

// The field says 4 but no rows exist, and the message still comes: the check goes by the built
// matrix and not by the typed number.
TEST_F(ValvePartDialog, OkWithATypedCountButNoMatrixShowsTheTwoPortMessage) {
    form->PortCountEdit()->SetText("4");
    form->OkButton()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes().Texts("Inform"), QStringList{"Ein Ventilgrundkörper benötigt mindestens 2 Anschlüsse"});
}

// Both checks would fail at the first Ok, but only the one for the name reports, as the first
// failure ends the checking. With a name the second Ok reaches the port check, where one row is
// less than the required two.
TEST_F(ValvePartDialog, OneBuiltPortIsTooFewAndTheNameIsCheckedFirst) {
    buildMatrix(form.get(), "1");
    form->IdentificationEdit()->clear();
    form->OkButton()->click();
    form->IdentificationEdit()->setText("V");
    form->OkButton()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes().Texts("Inform"),
              (QStringList{"Geben Sie bitte eine Bezeichnung ein",
                           "Ein Ventilgrundkörper benötigt mindestens 2 Anschlüsse"}));
}

// After the build the field is changed to 3 while the matrix keeps its 2 rows. The count follows
// the field, the path "2-1" comes from row 1 and column 1, and Ok accepts because two rows are
// enough.
TEST_F(ValvePartDialog, TheCountIsReadFromTheFieldAndThePathsFromTheBuiltMatrix) {
    buildMatrix(form.get(), "2");
    check(grid(), 1, 1);
    form->PortCountEdit()->SetText("3");
    EXPECT_EQ(form->GetPortCount(), 3);
    EXPECT_EQ(form->GetConnections(), "2-1");
    form->OkButton()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

struct PortCountCase {
    const char* typed;
    int ports;
};

class PortCount : public ValvePartDialog, public testing::WithParamInterface<PortCountCase> {};

// A count beyond 99 is forced to 99 when read: the matrix stays small enough to build.
TEST_P(PortCount, IsForcedIntoItsRangeAndBuildsAsManyRows) {
    // The forced count must show in the field's value and in the grid alike; the extra column is
    // the one with the row texts.
    buildMatrix(form.get(), GetParam().typed);
    EXPECT_EQ(form->GetPortCount(), GetParam().ports);
    EXPECT_EQ(grid()->rowCount(), GetParam().ports);
    EXPECT_EQ(grid()->columnCount(), GetParam().ports + 1);
}

// 99 is the upper bound and stays as it is, 150 is cut to it, and -5 becomes 0, which leaves a
// grid without rows.
INSTANTIATE_TEST_SUITE_P(Typed, PortCount,
                         testing::Values(PortCountCase{"150", 99}, PortCountCase{"9999999", 99},
                                         PortCountCase{"99", 99}, PortCountCase{"-5", 0}));

// --- The valve's connector grid ---

class ValveDialog : public PartCreationTest {
protected:
    void SetUp() override {
        PartCreationTest::SetUp();
        form.reset(TBaseForm::Create<TCreateValveDialogForm>());
    }
    // Sets just the label. The identification by which the grid sorts is passed separately in the
    // offer, so a test can choose the two independently.
    TLValveConnector* port(const QString& label) {
        auto* created = TLBase::Create<TLValveConnector>(layer, draft, QString());
        created->SetConnectionText(label);
        return created;
    }
    QTableWidget* grid() const { return form->AssignConnectorGrid(); }
    // The number is kept as the cell's edit value, the same role a test writes when it plays the
    // user's input.
    int numberInRow(int row) const {
        return grid()->item(row, TCreateValveDialogForm::InternalConnectorColumn)->data(Qt::EditRole).toInt();
    }

    std::unique_ptr<TCreateValveDialogForm> form;
};

// The order comes from the identification, the preset from the port's label. Ignoring case puts
// "arbeit" before "Bahn"; a case-sensitive sort would put it after "Zulauf". The labels "A", "B"
// and "P" give 4, 2 and 1, while "R" has no number and "12" is longer than one character, so both
// give 0.
TEST_F(ValveDialog, RowsAreSortedByIdentificationIgnoringCaseAndOneCharacterLabelsPresetTheNumber) {
    form->SetConnectors({{"Zulauf", port("P")},
                         {"arbeit", port("A")},
                         {"Bahn", port("B")},
                         {"entlüftung", port("R")},
                         {"Steuer", port("12")}});
    const QStringList texts{"arbeit", "Bahn", "entlüftung", "Steuer", "Zulauf"};
    const QList<int> numbers{4, 2, 0, 0, 1};
    ASSERT_EQ(grid()->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const QTableWidgetItem* text = grid()->item(row, TCreateValveDialogForm::ConnectorColumn);
        EXPECT_EQ(text->text(), texts.at(row));
        EXPECT_FALSE(text->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(numberInRow(row), numbers.at(row));
    }
    EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), "Anschluss");
    EXPECT_EQ(grid()->horizontalHeaderItem(1)->text(), "interner Anschluss");
}

// Each number from 1 to 5 presets itself, and "P", "B", "T" and "A" stand for 1 to 4. Other
// labels, the empty one among them, give 0.
TEST_F(ValveDialog, EveryOneCharacterLabelOfAPortNumberPresetsIt) {
    const QStringList labels{"1", "P", "2", "B", "3", "T", "4", "A", "5", "X", "6", ""};
    const QList<int> numbers{1, 1, 2, 2, 3, 3, 4, 4, 5, 0, 0, 0};
    QList<TConnectorOffer> offers;
    // The identifications run from "00" to "11". The leading zero keeps the sorted rows in the
    // order of the labels; without it "10" would sort before "2" and the rows would no longer
    // match the expected numbers.
    for (int i = 0; i < labels.size(); ++i)
        offers.append({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), port(labels.at(i))});
    form->SetConnectors(offers);
    for (int row = 0; row < labels.size(); ++row)
        EXPECT_EQ(numberInRow(row), numbers.at(row)) << "label " << labels.at(row).toStdString();
}

// "A" is offered second but sorts into row 0, so the typed 7 belongs to it. Each row must
// therefore remember its own port and not the position in the offer. "B" keeps its preset 2.
// Before ApplyConnectors both ports still have -1, which is what lets a cancelled dialog leave
// them untouched.
TEST_F(ValveDialog, ApplyWritesEachRowsNumberIntoItsPortOnlyWhenCalled) {
    TLValveConnector* b = port("B");
    TLValveConnector* a = port("A");
    form->SetConnectors({{"B", b}, {"A", a}});
    grid()->item(0, TCreateValveDialogForm::InternalConnectorColumn)->setData(Qt::EditRole, 7);
    EXPECT_EQ(a->GetReferenceConnection(), -1);
    EXPECT_EQ(b->GetReferenceConnection(), -1);
    form->ApplyConnectors();
    EXPECT_EQ(a->GetReferenceConnection(), 7);
    EXPECT_EQ(b->GetReferenceConnection(), 2);
}

// The first item is the default, so the order of the texts matters: the getters turn the chosen
// position into the medium and the direction.
TEST_F(ValveDialog, OffersOnlyTheTwoFluidMediaAndLeftRightFirst) {
    EXPECT_EQ(form->ElementTypeRadioGroup()->Items(), (QStringList{"pneumatisch", "hydraulisch"}));
    EXPECT_EQ(form->OrientationRadioGroup()->Items(), (QStringList{"links-rechts", "oben-unten"}));
    EXPECT_EQ(form->OrientationRadioGroup()->toolTip(), "in welcher Richtung findet die Bewegung statt");
}

// --- The groups with no item chosen ---

TEST_F(PartCreationTest, GroupsWithNoItemChosenGiveTheirFirstMeaning) {
    // An index of -1 leaves no button chosen. The getters must still give a valid value, the one
    // of the first item: "kein" means etNone here, and for the direction below it is mdRight.
    std::unique_ptr<TCreateSimulatableElementDialogForm> element(
        TBaseForm::Create<TCreateSimulatableElementDialogForm>());
    EXPECT_EQ(element->ElementTypeRadioGroup()->Items(),
              (QStringList{"kein", "pneumatisch", "hydraulisch", "elektrisch"}));
    element->ElementTypeRadioGroup()->SetItemIndex(-1);
    EXPECT_EQ(element->GetElementType(), etNone);

    std::unique_ptr<TCreateManualControlElementDialogForm> manualForm(
        TBaseForm::Create<TCreateManualControlElementDialogForm>());
    manualForm->MoveDirectionRadioGroup()->SetItemIndex(-1);
    EXPECT_EQ(manualForm->GetMoveDirection(), mdRight);
}

} // namespace
