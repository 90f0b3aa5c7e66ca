/*
 * Drives a drawing's parts list through its buttons, header, model and export, and checks the rows
 * it builds from the drawing's elements. The fixture puts valves on a drawing layer, and Refresh()
 * then makes the list read them. The detailed list gives each valve a row of its own, while the
 * summed list merges valves with equal keys into one row with a quantity. Clear() empties the list
 * and a later Refresh() fills it again, a pair several tests use to see what outlives the rows.
 * The export command is tested through the main window and its file dialog instead.
 */
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Cad.h"
#include "model/electric/ElectricalElement.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Valves.h"
#include "model/settings/SettingsFolders.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/partslist/PartListManager.h"

#include <QCollator>
#include <QFileDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Column = TPartListModel::TColumn;

// Gives each test a new document with one drawing layer and a parts list attached to it. The list
// starts without rows, so a test adds its valves first and then calls Refresh().
class PartsList : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The flag decides whether a field belongs to the summed list: IdentNr is part of the
        // grouping key and stays visible there, Bemerkung is left out of both. The fields are set
        // before the list is created, so its first grid already has their columns.
        settings().SetUserFieldsPartList(
            {{QStringLiteral("Bemerkung"), false}, {QStringLiteral("IdentNr"), true}});
        document = newDocument();
        draft = document->GetZelDraft();
        layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        circuit.emplace(document, layer);
        list = std::make_unique<TPartListManager>(nullptr);
        list->SetDocument(document);
    }
    // The list and the circuit builder were both given the document, so they go before the base
    // class takes down its environment.
    void TearDown() override {
        list.reset();
        circuit.reset();
        UiTest::TearDown();
    }

    // A valve on the drawing layer; empty user fields are left unset.
    TLValve* addValve(const QString& identification, const QString& identNr = {}, const QString& remark = {},
                      const QString& partNumber = {}) {
        auto* valve = circuit->addElement<TLValve>();
        valve->SetIdentification(identification);
        setUserValue(valve, QStringLiteral("IdentNr"), identNr);
        setUserValue(valve, QStringLiteral("Bemerkung"), remark);
        // Only a valve with a part number gets a text child, and the text is created before the
        // number is set.
        if (!partNumber.isEmpty()) {
            TLBase::Create<TLText>(valve, draft, QString());
            valve->SetPartNumber(partNumber);
        }
        // Building the drawing must not count as a change: tests read GetCadChanged() afterwards
        // to learn whether the list itself modified the document.
        document->SetCadChanged(false);
        return valve;
    }
    // Skips empty values, so a valve without remark and number has no user data entries at all.
    // TheFixedColumnsTakeNoEdits relies on this when it expects a count of 0.
    static void setUserValue(TLShape* shape, const QString& name, const QString& value) {
        if (!value.isEmpty())
            shape->GetUserData()->SetValue(name, value);
    }

    // Clicking the button takes the same path as a user and rebuilds the rows at once, without
    // another Refresh().
    void showDetailedList() { list->DetailedListButton()->click(); }
    void showSummaryList() { list->SummaryListButton()->click(); }
    const TPartListModel& model() const { return *list->Model(); }
    int rows() const { return model().rowCount(); }
    QString cell(int row, int column) const { return model().CellText(row, column); }
    // The texts of a column from top to bottom.
    QStringList column(int index) const {
        QStringList texts;
        for (int row = 0; row < rows(); ++row)
            texts.append(cell(row, index));
        return texts;
    }
    // Both lists keep all columns in the model and hide some in the grid. Column indexes therefore
    // mean the same in either list, and hidden columns have to be left out here.
    QStringList visibleCaptions() const {
        QStringList captions;
        for (int index = 0; index < model().columnCount(); ++index) {
            if (!list->Grid()->isColumnHidden(index))
                captions.append(model().headerData(index, Qt::Horizontal, Qt::DisplayRole).toString());
        }
        return captions;
    }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLShape* layer = nullptr;
    // Optional because the builder needs the document and the layer, which exist only once SetUp()
    // has made them.
    std::optional<CircuitBuilder> circuit;
    std::unique_ptr<TPartListManager> list;
};

// User columns follow the fixed ones in the order of the settings: Bemerkung comes first, IdentNr
// second. Changing the order in SetUp() means changing these two constants as well.
constexpr int identNrColumn = Column::FirstUserColumn + 1;
constexpr int remarkColumn = Column::FirstUserColumn;

// The three remarks differ on purpose. Bemerkung is no summary field, so the valves still share
// the key of Ventil and 4711 and end up in one row with quantity 3.
TEST_F(PartsList, ThreeEqualValvesAreThreeRowsInDetailAndOneSummedRow) {
    for (int i = 0; i < 3; ++i)
        addValve(QStringLiteral("Ventil"), QStringLiteral("4711"), QStringLiteral("Nr. %1").arg(i));
    list->Refresh();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(column(Column::PositionColumn), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(Column::QuantityColumn), QStringList({"1", "1", "1"}));
    EXPECT_EQ(column(remarkColumn), QStringList({"Nr. 0", "Nr. 1", "Nr. 2"}));

    showSummaryList();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::QuantityColumn), QStringLiteral("3"));
    EXPECT_EQ(cell(0, Column::UnitColumn), QStringLiteral("Stück"));
    EXPECT_EQ(cell(0, Column::DescriptionColumn), QStringLiteral("Ventil"));
    EXPECT_EQ(cell(0, identNrColumn), QStringLiteral("4711"));
    // The summed list hides the part number and Bemerkung, whose values can differ within a group.
    // The detailed list below shows them again: five fixed columns and two user fields make 7.
    EXPECT_EQ(visibleCaptions(), QStringList({"Position", "Menge", "Einheit", "Bezeichnung", "IdentNr"}));
    EXPECT_EQ(model().GroupAt(0)->Count(), 3);

    showDetailedList();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(visibleCaptions().size(), 7);
}

// Two valves, A and B, and the number of rows the summed list should make of them. The name
// becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
// must be unique.
struct GroupingCase {
    const char* name;
    const char* identificationA;
    const char* identNrA;
    const char* remarkA;
    const char* identificationB;
    const char* identNrB;
    const char* remarkB;
    int summedRows;
};

class PartsListGrouping : public PartsList, public testing::WithParamInterface<GroupingCase> {};

TEST_P(PartsListGrouping, SumsElementsWithEqualKeyParts) {
    const GroupingCase& c = GetParam();
    addValve(QString::fromUtf8(c.identificationA), QString::fromUtf8(c.identNrA),
             QString::fromUtf8(c.remarkA));
    addValve(QString::fromUtf8(c.identificationB), QString::fromUtf8(c.identNrB),
             QString::fromUtf8(c.remarkB));
    list->Refresh();
    // The detailed list does not merge, so even two equal valves give two rows. The expected
    // number applies to the summed list alone.
    EXPECT_EQ(rows(), 2);
    showSummaryList();
    EXPECT_EQ(rows(), c.summedRows);
    // A row shows its first element's texts.
    EXPECT_EQ(cell(0, Column::DescriptionColumn), QString::fromUtf8(c.identificationA));
}

// The key consists of the identification and the summary fields, compared with their case.
// Surrounding blanks are dropped for the key but not for display: " Ventil " joins "Ventil", yet
// the row shows it with its blanks. An empty part is replaced by its caption or field name, so an
// empty IdentNr matches the literal text "IdentNr". The parts stay separate: "Ventil1" with "2"
// and "Ventil" with "12" would both read "Ventil12" if simply joined, but they give two rows.
INSTANTIATE_TEST_SUITE_P(
    Keys, PartsListGrouping,
    testing::Values(
        GroupingCase{"Equal", "Ventil", "1", "", "Ventil", "1", "", 1},
        GroupingCase{"OnlyTheNonSummaryFieldDiffers", "Ventil", "1", "rot", "Ventil", "1", "blau", 1},
        GroupingCase{"TheSummaryFieldDiffers", "Ventil", "1", "", "Ventil", "2", "", 2},
        GroupingCase{"TheIdentificationDiffers", "Ventil", "1", "", "Zylinder", "1", "", 2},
        GroupingCase{"SurroundingBlanksDoNotCount", " Ventil ", "1 ", "", "Ventil", " 1", "", 1},
        GroupingCase{"NoIdentificationIsKeyedByTheCaption", "", "1", "", "Bezeichnung", "1", "", 1},
        GroupingCase{"AnEmptyFieldIsKeyedByItsName", "Ventil", "", "", "Ventil", "IdentNr", "", 1},
        GroupingCase{"PartsDoNotRunTogether", "Ventil1", "2", "", "Ventil", "12", "", 2},
        GroupingCase{"CaseCounts", "Ventil", "1", "", "ventil", "1", "", 2}),
    [](const testing::TestParamInfo<GroupingCase>& param) { return std::string(param.param.name); });

// Puts everything that must be left out next to one real valve. The valve inside the group has an
// identification of its own, so it would show up as a second row if the list looked into groups.
TEST_F(PartsList, JunctionsPlainShapesAndGroupedElementsAreNoParts) {
    circuit->addElement<TLJoint>();
    circuit->addElement<TLElectricalJoint>();
    TLBase::Create<TLRectangle>(layer, draft, QString());
    TLShape* group = TLBase::Create<TLGroupedShape>(layer, draft, QString());
    TLBase::Create<TLValve>(group, draft, QString())->SetIdentification(QStringLiteral("gruppiert"));
    addValve(QStringLiteral("Ventil"));
    list->Refresh();
    EXPECT_EQ(column(Column::DescriptionColumn), QStringList({"Ventil"}));
}

TEST_F(PartsList, AnEditInASummedRowReachesEveryElementOfTheGroup) {
    TLValve* first = addValve(QStringLiteral("Ventil"), QStringLiteral("1"));
    TLValve* second = addValve(QStringLiteral("Ventil"), QStringLiteral("1"));
    list->Refresh();
    showSummaryList();
    ASSERT_EQ(rows(), 1);
    const QModelIndex index = model().index(0, identNrColumn);
    EXPECT_TRUE(model().flags(index) & Qt::ItemIsEditable);
    // One setData() call on the summed row has to write to both valves. If it reached only the
    // first, the two would have different keys and fall apart into two rows at the next refresh.
    EXPECT_TRUE(list->Model()->setData(index, QStringLiteral("42"), Qt::EditRole));
    for (TLValve* valve : {first, second})
        EXPECT_EQ(valve->GetUserData()->GetValue(QStringLiteral("IdentNr")), QStringLiteral("42"));
    EXPECT_TRUE(document->GetCadChanged());

    // Dropping and rebuilding the rows proves that the new value is read from the valves and was
    // not merely kept in the model.
    list->Clear();
    list->Refresh();
    EXPECT_EQ(cell(0, identNrColumn), QStringLiteral("42"));
}

TEST_F(PartsList, TheFixedColumnsTakeNoEdits) {
    TLValve* valve = addValve(QStringLiteral("Ventil"), QString(), QString(), QStringLiteral("1V1"));
    list->Refresh();
    // Runs from the position up to, but not including, the first user column. Flags and setData()
    // are checked separately, because code can call setData() without asking for the flags.
    for (int index = Column::PositionColumn; index < Column::FirstUserColumn; ++index) {
        SCOPED_TRACE(index);
        const QModelIndex cellIndex = model().index(0, index);
        EXPECT_FALSE(model().flags(cellIndex) & Qt::ItemIsEditable);
        EXPECT_FALSE(list->Model()->setData(cellIndex, QStringLiteral("neu"), Qt::EditRole));
    }
    EXPECT_EQ(valve->GetIdentification(), QStringLiteral("Ventil"));
    EXPECT_EQ(valve->GetPartNumber(), QStringLiteral("1V1"));
    EXPECT_EQ(valve->GetUserData()->Count(), 0);
    // Holds only because addValve() reset the changed flag after setting up the valve.
    EXPECT_FALSE(document->GetCadChanged());
    EXPECT_EQ(cell(0, Column::DescriptionColumn), QStringLiteral("Ventil"));
}

TEST_F(PartsList, TextColumnsSortByTheLocaleWithCaseCountingAndPositionsFollow) {
    const QStringList names = {"b", "B", "a", "ä", "A"};
    const QStringList numbers = {"2V1", "1V2", "1V1", "3V1", "10V1"};
    for (int i = 0; i < names.size(); ++i)
        addValve(names.at(i), QString(), QString(), numbers.at(i));
    list->Refresh();
    // Built with the default locale, so the expected order follows the locale the test runs under.
    // Numeric mode stays off, which puts "10V1" before "1V1", since the digit 0 sorts before the
    // letter V.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    for (const int index : {int(Column::PartNumberColumn), int(Column::DescriptionColumn)}) {
        SCOPED_TRACE(index);
        QStringList expected = index == Column::DescriptionColumn ? names : numbers;
        std::stable_sort(expected.begin(), expected.end(), collator);
        // Emits the header's signal directly in place of a mouse click. The first click on a
        // column sorts upwards, the second reverses it. The second pass of the loop starts while
        // the part numbers are still sorted downwards, so it also shows that a newly clicked
        // column begins upwards.
        emit list->Grid()->horizontalHeader()->sectionClicked(index);
        EXPECT_EQ(column(index), expected);
        emit list->Grid()->horizontalHeader()->sectionClicked(index);
        // Reversing gives the exact descending order because no two texts in a column are equal.
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(column(index), expected);
        EXPECT_EQ(list->SortOrder(), Qt::DescendingOrder);
        // Positions number the rows as displayed and do not move with their elements.
        EXPECT_EQ(column(Column::PositionColumn), QStringList({"1", "2", "3", "4", "5"}));
    }
}

TEST_F(PartsList, ASortSurvivesLeavingThePageButNotASwitchOfList) {
    for (const char* name : {"Ventil B", "Ventil C", "Ventil A"})
        addValve(QString::fromUtf8(name));
    list->Refresh();
    list->SortByColumn(Column::DescriptionColumn, Qt::DescendingOrder);
    list->Clear();
    EXPECT_EQ(rows(), 0);
    // While the list is empty it reports no sort column, but it remembers the sort and applies it
    // again in the next Refresh().
    EXPECT_EQ(list->SortColumn(), -1);
    list->Refresh();
    EXPECT_EQ(list->SortColumn(), int(Column::DescriptionColumn));
    EXPECT_EQ(column(Column::DescriptionColumn), QStringList({"Ventil C", "Ventil B", "Ventil A"}));

    showSummaryList();
    EXPECT_EQ(list->SortColumn(), -1);
    // Without a sort the rows stand in the order the valves were added: B, C, A. The second
    // Clear() and Refresh() make sure that the switch also discarded the remembered sort.
    EXPECT_EQ(column(Column::DescriptionColumn), QStringList({"Ventil B", "Ventil C", "Ventil A"}));
    list->Clear();
    list->Refresh();
    EXPECT_EQ(list->SortColumn(), -1);
    EXPECT_EQ(column(Column::DescriptionColumn), QStringList({"Ventil B", "Ventil C", "Ventil A"}));
}

TEST_F(PartsList, RecreatingTheGridShowsTheNewFieldsAndTheDetailedList) {
    addValve(QStringLiteral("Ventil"), QStringLiteral("1"));
    addValve(QStringLiteral("Ventil"), QStringLiteral("1"));
    list->Refresh();
    showSummaryList();
    ASSERT_EQ(rows(), 1);
    settings().SetUserFieldsPartList({{QStringLiteral("Farbe"), true}});
    // Replaces the columns by those of the changed settings. It also goes back to the detailed
    // list, so the one summed row becomes two again.
    list->RecreateGrid();
    EXPECT_TRUE(list->DetailedListButton()->isChecked());
    EXPECT_EQ(visibleCaptions(),
              QStringList({"Position", "Menge", "Einheit", "Bauteilnummer", "Bezeichnung", "Farbe"}));
    EXPECT_EQ(rows(), 2);

    // A list that is not shown stays empty.
    list->Clear();
    // The columns are rebuilt here too, but a cleared list must not be filled by it.
    list->RecreateGrid();
    EXPECT_FALSE(list->HasRows());
    EXPECT_EQ(rows(), 0);
}

// Answers the parts list's captions in English.
class EnglishCaptions : public QTranslator {
public:
    // A QTranslator that has loaded no file counts as empty, and installTranslator() would then
    // return false and send no language change event.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static const QHash<QString, QString> english = {{"Position", "Item"},
                                                        {"Menge", "Quantity"},
                                                        {"Einheit", "Unit"},
                                                        {"Bauteilnummer", "Part number"},
                                                        {"Bezeichnung", "Description"}};
        // A null string means "no translation", so Qt goes on to other translators or the source
        // text. Texts of other classes are left alone this way, as are captions missing from the
        // table.
        if (qstrcmp(context, "TPartListManager") != 0)
            return {};
        return english.value(QString::fromUtf8(sourceText));
    }
};

TEST_F(PartsList, TheFixedCaptionsFollowTheLanguage) {
    EnglishCaptions translator;
    QCoreApplication::installTranslator(&translator);
    list->UpdateColumnCaptions();
    // Read while the translator is installed. The user fields keep their names, because they come
    // from the settings and are not translated.
    const QStringList captions = visibleCaptions();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(captions, QStringList({"Item", "Quantity", "Unit", "Part number", "Description", "Bemerkung",
                                     "IdentNr"}));
    list->UpdateColumnCaptions();
    EXPECT_EQ(visibleCaptions().first(), QStringLiteral("Position"));
}

TEST_F(PartsList, ANewDocumentReplacesTheRowsOfAShownList) {
    addValve(QStringLiteral("Ventil"));
    list->Refresh();
    TLZelCAD* other = newDocument();
    other->GetZelDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    list->SetDocument(other);
    // HasRows() tells whether the list is filled, not whether it has at least one row: the new
    // document has no parts, so it answers true with a row count of 0.
    EXPECT_TRUE(list->HasRows());
    EXPECT_EQ(rows(), 0);
}

// The export starts with the UTF-8 byte order mark, which toUtf8() does not add.
QByteArray utf8WithMark(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

TEST_F(PartsList, TheExportWritesTheShownListAsTabSeparatedLines) {
    // Tabs and line breaks inside a text would break the table, so each becomes a blank. The pair
    // \r\n counts as one break: "zwei\r\nZeilen\n" is written as "zwei Zeilen " with a single
    // blank in the middle and one at the end.
    addValve(QStringLiteral("Ventil"), QStringLiteral("4711"), QStringLiteral("mit\tTab"),
             QStringLiteral("1V1"));
    addValve(QStringLiteral("Ventil"), QStringLiteral("4711"), QStringLiteral("zwei\r\nZeilen\n"),
             QStringLiteral("1V2"));
    addValve(QStringLiteral("Zylinder"), QString(), QString(), QStringLiteral("1A1"));
    // A list that is not shown is exported as its list type shows it, and stays empty.
    EXPECT_EQ(list->ExportText(),
              utf8WithMark(u"Position\tMenge\tEinheit\tBauteilnummer\tBezeichnung\tBemerkung\tIdentNr\r\n"
                           u"1\t1\tStück\t1V1\tVentil\tmit Tab\t4711\r\n"
                           u"2\t1\tStück\t1V2\tVentil\tzwei Zeilen \t4711\r\n"
                           u"3\t1\tStück\t1A1\tZylinder\t\t\r\n"_qs));
    EXPECT_FALSE(list->HasRows());

    list->Refresh();
    showSummaryList();
    list->SortByColumn(Column::DescriptionColumn, Qt::DescendingOrder);
    // The export follows the hidden columns, the sums and the sort. Zylinder comes first and gets
    // position 1, and its missing IdentNr still leaves the tab before the line end.
    EXPECT_EQ(list->ExportText(), utf8WithMark(u"Position\tMenge\tEinheit\tBezeichnung\tIdentNr\r\n"
                                               u"1\t1\tStück\tZylinder\t\r\n"
                                               u"2\t2\tStück\tVentil\t4711\r\n"_qs));
    EXPECT_EQ(rows(), 2);
}

TEST_F(PartsList, AnExportToAnUnwritablePlaceFailsWithItsMessage) {
    // The path leads into a folder the test does not create. The export has to throw instead of
    // creating that folder, and no file may appear.
    const QString fileName = home(QStringLiteral("kein Ordner/Liste.txt"));
    EXPECT_THROW(list->ExportToFile(fileName), ECadFileError);
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST_F(PartsList, TheExportCommandWritesTheActiveDrawingsList) {
    TZelMainForm* window = createShownMainForm();
    TLZelCAD* active = window->ActiveDocument();
    TLShape* drawing = active->GetZelDraft()->FindLayer(QStringLiteral("Drawing"));
    TLBase::Create<TLValve>(drawing, active->GetZelDraft(), QString())
        ->SetIdentification(QStringLiteral("Ventil"));
    const QString fileName = QDir(GetFilesFolder()).filePath(QStringLiteral("Liste.txt"));
    QString title;
    QStringList filters;
    // Set up before the command runs, because the file dialog is modal and has to be answered
    // while it is open. Title and filters are copied out, since they are checked after the dialog
    // is done.
    AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        EXPECT_EQ(QDir(dialog->directory()), QDir(GetFilesFolder()));
        // Chooses the name without an extension. The file is expected as Liste.txt, so the suffix
        // has to be added on the way.
        ChooseFileAndAccept(dialog, QStringLiteral("Liste"));
    });
    window->ExportActionExecute();
    answer.Wait();
    EXPECT_EQ(title, QStringLiteral("Exportieren"));
    EXPECT_EQ(filters, QStringList({"Textdateien (*.txt)"}));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              utf8WithMark(u"Position\tMenge\tEinheit\tBauteilnummer\tBezeichnung\tBemerkung\tIdentNr\r\n"
                           u"1\t1\tStück\t\tVentil\t\t\r\n"_qs));
}

} // namespace
