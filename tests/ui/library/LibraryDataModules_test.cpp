/*
 * These tests run the system and the user library modules on real SQLite files and check each
 * change from two sides: by what the module's models and calls answer, and by reading the file
 * itself with separate SQL. Most tests write a file first, open a module on a folder, act on the
 * current folder or entry, and often disconnect before reading the file back. Messages, questions
 * and name inputs go through boxes(), which plays back prepared answers and records what was
 * shown. The preview tests paint drawing texts, mostly saved from real shapes, into an image and
 * probe single pixels or the bounds of the ink.
 */
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/CheckValves.h"
#include "tests/ui/library/LibraryTestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

const QString noteTitleMessage = QStringLiteral("Bitte geben Sie einen Titel ein!");

// --- drawing texts made from real shapes ---

QString textOf(const std::function<void(TLZelHelpShape*)>& build) {
    // The help shape serves as parent and as drawing for whatever build creates. Only its direct
    // children are saved here, one text after the other, so a shape put inside a group must reach
    // the text through its group.
    TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    build(help.get());
    QString text;
    for (TLShape* child : help->GetChildren())
        text += child->SaveToString();
    return text;
}

// Both sizes are given in millimetres and scaled by kMillimetre to drawing units. The rectangle
// starts at the origin, so the preview tests can expect its ink at the top left.
QString rectangleText(int widthMm, int heightMm) {
    return textOf([&](TLZelHelpShape* help) {
        TLRectangle::CreateAt(help, help, 0, 0, widthMm * kMillimetre, heightMm * kMillimetre);
    });
}

QString valveText() {
    return textOf([](TLZelHelpShape* help) { TLBase::Create<TLNoReturnValve>(help, help, QString()); });
}

// A group of a check valve (simulatable) and, when withDisplay, a display (an element that is not).
QString groupText(bool withDisplay) {
    // The valve, the display and the rectangle get the group as their parent, not help, so textOf
    // finds a single child to save. The rectangle is there in both variants, so the display is the
    // one difference between them.
    return textOf([&](TLZelHelpShape* help) {
        auto* group = TLBase::Create<TLZelGroupedShape>(help, help, QString());
        TLBase::Create<TLNoReturnValve>(group, help, QString());
        if (withDisplay)
            TLBase::Create<TLDisplay>(group, help, QString());
        TLRectangle::CreateAt(group, help, 0, 0, 5 * kMillimetre, 5 * kMillimetre);
    });
}

// --- pixel probes ---

bool isWhite(QRgb pixel) {
    // A QRgb holds alpha in its top byte, and the mask drops it: 0xFFFFFFFF and 0x00FFFFFF both
    // count as white.
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// The bounding box of every pixel that is not white, leaving out the status dot's corner.
QRect inkBounds(const QImage& image, const QRect& leaveOut = QRect()) {
    // A null rectangle united with another gives the other, so the first ink pixel starts the
    // bounds and later ones widen them. Ink at (3, 4) and (10, 6) gives left 3, top 4, width 8 and
    // height 3. An image without ink returns the null rectangle, which callers test with isNull().
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isWhite(image.pixel(x, y)) && !leaveOut.contains(x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QColor pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

class LibraryModules : public LibraryTest {
protected:
    // The modules go before the base class tears down, so neither of them still lives when the
    // environment below it is dismantled.
    void TearDown() override {
        m_user.reset();
        m_system.reset();
        LibraryTest::TearDown();
    }

    // The module is made on the first call and kept until TearDown. A test can therefore write the
    // library file beforehand, and later calls reach the same module with its current folder and
    // entry. It has no parent object, so the unique_ptr is its only owner.
    TZelSystemLibraryDataModule& system() {
        if (!m_system)
            m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        return *m_system;
    }
    TZelUserLibraryDataModule& user() {
        if (!m_user)
            m_user = std::make_unique<TZelUserLibraryDataModule>(nullptr, userFolder());
        return *m_user;
    }
    // A user library with the folders "Ventile" (2) and "Leer" (3) below the root and one entry in each of
    // the given sort orders in "Ventile".
    TZelUserLibraryDataModule& userWithEntries(const QList<int>& sortOrders) {
        // Opening creates the file with its root folder 1, and the rows are added from outside
        // while the module is disconnected. Entries get the text in ContentW and no Content, and
        // their names carry the sort order: {2, 5} makes "Ventil 2" and "Ventil 5". The module
        // ends up open with "Ventile" as the current folder.
        EXPECT_TRUE(user().Open(false));
        user().Disconnect();
        execute(userFile(), {"INSERT INTO Tree VALUES (2, 'Ventile', 1, 1)",
                             "INSERT INTO Tree VALUES (3, 'Leer', 1, 2)"});
        for (int sortOrder : sortOrders)
            insertEntry(userFile(), {2, QStringLiteral("Ventil %1").arg(sortOrder), QVariant(),
                                     QStringLiteral("text %1").arg(sortOrder), QString(), sortOrder});
        openAt(user(), 2);
        return user();
    }

    QImage preview(bool showStatus, bool fit, const QString& text, QSize size = {200, 150}) {
        QImage image(size, QImage::Format_RGB32);
        // Grey is neither white nor a colour the tests look for, so a white pixel proves that the
        // preview painted its own background there.
        image.fill(Qt::gray);
        QPainter painter(&image);
        user().DrawPreview(&painter, QRect(QPoint(0, 0), size), showStatus, fit, text);
        return image;
    }

    std::unique_ptr<TZelSystemLibraryDataModule> m_system;
    std::unique_ptr<TZelUserLibraryDataModule> m_user;
};

// --- files ---

TEST_F(LibraryModules, AFirstOpenCreatesTheUserLibraryWithItsRootAndASecondLeavesItAsItIs) {
    ASSERT_FALSE(QFile::exists(userFile()));
    ASSERT_TRUE(user().Open(false));
    user().Disconnect();
    EXPECT_EQ(rows(userFile(), "select ID, Description, IDParent, SortOrder from Tree"),
              QStringList{"1|Nutzerbibliothek|NULL|NULL"});
    EXPECT_EQ(rows(userFile(),
                   "select name from sqlite_master where type = 'table' and name not like 'sqlite%' "
                   "order by name"),
              (QStringList{"Catalogue", "NoteBook", "Tree"}));
    EXPECT_EQ(rows(userFile(), "select name from pragma_table_info('Catalogue')"),
              (QStringList{"ID", "IDTRee", "Description", "Content", "SortOrder", "ContentW"}));
    EXPECT_EQ(
        rows(userFile(), "select name from sqlite_master where type = 'index' and name not like 'sqlite%' "
                         "order by name"),
        (QStringList{"Catalogue_Idx03", "Catalogue_idx02", "NoteBook_idx02", "Tree_idx02", "Tree_idx03"}));
    // The bytes of the whole file are compared, not its rows, so a second open that ran the table
    // creation again or rewrote a page would show up even if the data stayed equal.
    const QByteArray created = bytesOf(userFile());
    TZelUserLibraryDataModule again(nullptr, userFolder());
    ASSERT_TRUE(again.Open(false));
    again.OpenQueries();
    again.Disconnect();
    EXPECT_EQ(bytesOf(userFile()), created);
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// The Catalogue table made here has no ContentW column. Opening the module adds it, the existing
// row gets NULL there, and GetEntryContent falls back to Content. The old text is not copied over,
// as the final "old text|NULL" shows.
TEST_F(LibraryModules, AnOldUserLibraryGetsContentWAndKeepsReadingItsContent) {
    execute(userFile(),
            {"CREATE TABLE Tree (ID INTEGER PRIMARY KEY, Description TEXT, IDParent INTEGER, "
             "SortOrder INTEGER)",
             "CREATE TABLE NoteBook (ID INTEGER PRIMARY KEY, Description TEXT NOT NULL, Content TEXT)",
             "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY, IDTRee INTEGER NOT NULL, "
             "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER)",
             "INSERT INTO Tree VALUES (1, 'Nutzerbibliothek', NULL, NULL)",
             "INSERT INTO Catalogue VALUES (1, 1, 'Alt', 'old text', 1)"});
    openAt(user(), 1);
    EXPECT_EQ(user().GetEntryContent(), QStringLiteral("old text"));
    user().Disconnect();
    EXPECT_EQ(rows(userFile(), "select Content, ContentW from Catalogue"), QStringList{"old text|NULL"});
}

// Without its file the program runs without the system library, and says nothing about it.
TEST_F(LibraryModules, AMissingSystemLibraryIsNotReportedAndAnswersHarmlessly) {
    EXPECT_FALSE(system().Open(false));
    EXPECT_FALSE(system().Open(false));
    EXPECT_TRUE(boxes().boxes.isEmpty());
    EXPECT_FALSE(system().IsConnected());
    EXPECT_EQ(system().TreeModel()->rowCount(), 0);
    // English is set because names are translated only in that language. Without a connection
    // TranslateName has to hand back the name it was given.
    useLanguage(QLocale::English);
    system().OpenQueries();
    EXPECT_EQ(system().TranslateName(QStringLiteral("Ventil")), QStringLiteral("Ventil"));
    // The stale item shows that the list is emptied even when no query can run, so a caller never
    // goes on with the result of an earlier call.
    QStringList junctions{QStringLiteral("stale")};
    system().GetPartTypeContents(QStringLiteral("J"), junctions);
    EXPECT_TRUE(junctions.isEmpty());
    // Unlike the user library, the system library is not created when its file is missing.
    EXPECT_FALSE(QFile::exists(systemFile()));
}

// A case describes one damaged file and the library that has to open it. The bytes are written
// only when statements is empty, so a case with both left empty stands for a file of length zero.
struct UnreadableCase {
    const char* name;
    bool systemLibrary;
    QByteArray bytes;
    // When set, the file is an SQLite database that holds only the tables these statements make.
    QStringList statements;
};

class UnreadableLibrary : public LibraryModules, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableLibrary, IsReportedOnceLeftByteForByteAndShowsNoTree) {
    const QString file = GetParam().systemLibrary ? systemFile() : userFile();
    if (GetParam().statements.isEmpty())
        writeFile(file, GetParam().bytes);
    else
        execute(file, GetParam().statements);
    // The bytes are taken after the file is prepared, because a database made from statements has
    // no content known beforehand. The comparison at the end then proves that the failed opens,
    // the queries and the disconnect wrote nothing.
    const QByteArray written = bytesOf(file);
    TZelLibraryDataModule& library = GetParam().systemLibrary ? static_cast<TZelLibraryDataModule&>(system())
                                                              : static_cast<TZelLibraryDataModule&>(user());
    EXPECT_FALSE(library.Open(false));
    // The second attempt must fail like the first but without another message: the test expects
    // exactly one box in the end.
    EXPECT_FALSE(library.Open(false));
    EXPECT_FALSE(library.IsConnected());
    library.OpenQueries();
    EXPECT_EQ(library.TreeModel()->rowCount(), 0);
    EXPECT_EQ(library.TranslateName(QStringLiteral("Ventil")), QStringLiteral("Ventil"));
    library.Disconnect();
    EXPECT_EQ(boxes().Texts("ShowError"),
              QStringList{QStringLiteral("Die Datenbank '%1' kann nicht gelesen werden.").arg(file)});
    EXPECT_EQ(boxes().boxes.size(), 1);
    EXPECT_EQ(bytesOf(file), written);
}

// An empty file is a case of its own because SQLite accepts one as a new, empty database; here it
// must be reported, and the user library must not take it for a first start and fill it. The array
// with the zero byte uses QByteArrayLiteral, which keeps the length, where a plain char pointer
// would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableLibrary,
    testing::Values(UnreadableCase{"SystemText", true, "object Zel: TLZelCAD\r\nend\r\n", {}},
                    UnreadableCase{"SystemEmptyFile", true, QByteArray(), {}},
                    UnreadableCase{"SystemWithoutTables", true, {}, {"CREATE TABLE Other (ID INTEGER)"}},
                    UnreadableCase{"SystemWithoutCatalogue",
                                   true,
                                   {},
                                   {"CREATE TABLE Tree (ID INTEGER PRIMARY KEY, Description TEXT, IDParent "
                                    "INTEGER, SortOrder INTEGER)"}},
                    UnreadableCase{
                        "UserText", false, QByteArrayLiteral("Absolute Database\x00\x01\x02 not SQLite"), {}},
                    UnreadableCase{"UserEmptyFile", false, QByteArray(), {}}),
    [](const auto& item) { return std::string(item.param.name); });

// The engine's own text is English and names no file; the user reads which file failed.
TEST_F(LibraryModules, AFailingStatementSaysInGermanWhichFileFailed) {
    ASSERT_TRUE(user().Open(false));
    // Dropping the table through the module makes the next statement fail inside a library that
    // opened properly. The test thus reaches the error of a single statement, which is thrown as
    // ELibraryError, and not the message box of a failed open.
    user().ExecSQL(QStringLiteral("drop table Catalogue"));
    try {
        user().ExecSQL(QStringLiteral("select * from Catalogue"));
        ADD_FAILURE() << "no error";
    } catch (const ELibraryError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Der Zugriff auf die Datenbank '%1' ist fehlgeschlagen.").arg(userFile()));
    }
}

TEST_F(LibraryModules, AUserLibraryThatCannotBeCreatedIsReportedAndLeavesNoFile) {
    // A file stands where the user folder should be, so neither the folder nor a library inside it
    // can be made. The message names the library file that was wanted, and the blocking file keeps
    // its content.
    const QString blocked = home(QStringLiteral("blocked"));
    writeFile(blocked, "a file where the folder should be");
    TZelUserLibraryDataModule library(nullptr, blocked);
    EXPECT_FALSE(library.Open(false));
    EXPECT_FALSE(library.IsConnected());
    EXPECT_EQ(boxes().Texts("ShowError"),
              QStringList{QStringLiteral("Die Datenbank '%1' kann nicht gelesen werden.")
                              .arg(blocked + QStringLiteral("/Zel_User.ABS"))});
    EXPECT_EQ(bytesOf(blocked), QByteArray("a file where the folder should be"));
}

// --- folders ---

TEST_F(LibraryModules, DeletingAFolderRefusesEntriesAndSubFoldersAndKeepsTheRootSilently) {
    TZelUserLibraryDataModule& library = userWithEntries({1});
    // Three deletions meet three rules. "Ventile" holds an entry, which gives the first message.
    // The root holds no entry but has subfolders, which gives the second. Once the SQL has removed
    // all of that, the bare root is still kept, this time without a message, so only two messages
    // are expected.
    library.DeleteFolder();
    moveTo(library, 1);
    library.DeleteFolder();
    library.ExecSQL(QStringLiteral("delete from Tree where id <> 1"));
    library.ExecSQL(QStringLiteral("delete from Catalogue"));
    library.DeleteFolder();
    EXPECT_EQ(
        boxes().Texts("ShowError"),
        (QStringList{QStringLiteral("Knoten kann nicht gelöscht werden, da bereits Einträge vorhanden sind"),
                     QStringLiteral("Knoten kann nicht gelöscht werden, da Unterknoten vorhanden sind")}));
    library.Disconnect();
    EXPECT_EQ(rows(userFile(), "select ID from Tree"), QStringList{"1"});
}

TEST_F(LibraryModules, NewFoldersAreSortedAfterTheirSiblingsAndNamesKeepTheirQuotes) {
    TZelUserLibraryDataModule& library = userWithEntries({});
    // Inserting a child leaves "Leer" current, so the sibling that follows lands beside it under
    // the root. "Erster" is the first child of folder 3 and gets sort order 1; "Dritter" follows
    // siblings with 1 and 2 and gets 3.
    moveTo(library, 3);
    library.InsertChildFolder(QStringLiteral("Erster"));
    library.InsertSiblingFolder(QStringLiteral("Dritter"));
    moveTo(library, 2);
    library.RenameFolder(QStringLiteral("Ventil's \"Sonder\""));
    // The root can get neither a sibling nor another name: both calls leave the tree as it was.
    // The expected list follows the sort order across all parents (NULL, 1, 1, 2, 3), so "Erster"
    // comes before its own parent "Leer".
    moveTo(library, 1);
    library.InsertSiblingFolder(QStringLiteral("neben der Wurzel"));
    library.RenameFolder(QStringLiteral("Wurzel"));
    EXPECT_EQ(column(library.TreeModel(), QStringLiteral("description")),
              (QStringList{"Nutzerbibliothek", "Ventil's \"Sonder\"", "Erster", "Leer", "Dritter"}));
    library.Disconnect();
    EXPECT_EQ(rows(userFile(), "select Description, IDParent, SortOrder from Tree where id > 3 order by id"),
              (QStringList{"Erster|3|1", "Dritter|1|3"}));
}

TEST_F(LibraryModules, MovingAFolderRefusesItselfAndItsSubFoldersAndChangesNothing) {
    TZelUserLibraryDataModule& library = userWithEntries({});
    // This makes a chain in which 5 lies in 4 and 4 in 2. MoveFolder takes the folder to move and
    // puts it into the current one, so moving 2 while 5, 4 or 2 itself is current would cut the
    // branch off from the root.
    execute(userFile(),
            {"INSERT INTO Tree VALUES (4, 'Unter', 2, 1)", "INSERT INTO Tree VALUES (5, 'Tief', 4, 1)"});
    const QString message =
        QStringLiteral("Knoten kann nicht in sich selbst oder in einen seiner Unterknoten verschoben werden");
    for (int target : {5, 4}) {
        moveTo(library, target);
        library.MoveFolder(2);
    }
    moveTo(library, 2);
    library.MoveFolder(2);
    EXPECT_EQ(boxes().Texts("ShowError"), (QStringList{message, message, message}));
    // A permitted move changes only the parent of the folder that moves: 4 goes to 3, while 5
    // keeps 4 as its parent and so travels along. Moving the root changes nothing, and its parent
    // stays NULL.
    moveTo(library, 3);
    library.MoveFolder(4);
    library.MoveFolder(1);
    library.Disconnect();
    EXPECT_EQ(rows(userFile(), "select ID, IDParent from Tree order by id"),
              (QStringList{"1|NULL", "2|1", "3|1", "4|3", "5|4"}));
}

TEST_F(LibraryModules, MovingAFolderEndsOnAParentCycleOfADamagedFile) {
    TZelUserLibraryDataModule& library = userWithEntries({});
    // Folders 4 and 5 are each other's parent, so a walk upwards from 4 goes 5, 4, 5 and never
    // reaches the root. The check for subfolders has to stop by itself. As 3 is not on that path,
    // the move is carried out, and 3 ends up in 4. A walk without an end would hang the test, not
    // fail it.
    execute(userFile(), {"INSERT INTO Tree VALUES (4, 'A', 5, 1)", "INSERT INTO Tree VALUES (5, 'B', 4, 1)"});
    moveTo(library, 4);
    library.MoveFolder(3);
    EXPECT_EQ(
        library.QueryInteger(QStringLiteral("select idparent p from tree where id = 3"), QStringLiteral("p")),
        4);
}

TEST_F(LibraryModules, MovingAnEntryPutsItIntoTheCurrentFolder) {
    TZelUserLibraryDataModule& library = userWithEntries({1, 2});
    const int entry = library.GetEntryId();
    moveTo(library, 3);
    library.MoveEntry(entry);
    // The catalogue is read with a delay after the folder changes. Calling the timer's handler
    // runs the pending query at once, so the test need not wait.
    library.ScrollTimerTimer();
    EXPECT_EQ(column(library.CatalogueModel(), QStringLiteral("description")), QStringList{"Ventil 1"});
}

// --- entries ---

TEST_F(LibraryModules, ANewEntryFollowsTheLastSortOrderWithoutContent) {
    // The gap between 2 and 5 tells the highest sort order from the number of entries: the new
    // entry gets 5 + 1 = 6, not 3. In the empty folder 3 counting starts at 1. New text goes to
    // ContentW, and Content stays NULL.
    TZelUserLibraryDataModule& library = userWithEntries({2, 5});
    library.AddEntry(QStringLiteral("neuer Text"), QStringLiteral("Neu"));
    EXPECT_EQ(column(library.CatalogueModel(), QStringLiteral("description")),
              (QStringList{"Ventil 2", "Ventil 5", "Neu"}));
    moveTo(library, 3);
    library.AddEntry(QStringLiteral("erster Text"), QStringLiteral("Erster"));
    library.Disconnect();
    EXPECT_EQ(
        rows(userFile(), "select Description, SortOrder, Content, ContentW from Catalogue where id > 2"),
        (QStringList{"Neu|6|NULL|neuer Text", "Erster|1|NULL|erster Text"}));
}

TEST_F(LibraryModules, ANewEntryWithoutNameAsksForOneAndACancelChangesNothing) {
    TZelUserLibraryDataModule& library = userWithEntries({1});
    // The three calls without a name use these answers in order: a cancel, an empty name and a
    // usable one. Each asks, but only the third adds an entry. The fourth call has a name but no
    // text and ends without a question, so three are recorded.
    boxes().inputs = {std::nullopt, QString(), QStringLiteral("Gefragt")};
    for (int i = 0; i < 3; ++i)
        library.AddEntry(QStringLiteral("text"), QString());
    library.AddEntry(QString(), QStringLiteral("ohne Text"));
    EXPECT_EQ(boxes().Texts("InputText"),
              (QStringList(3, QStringLiteral("Bezeichnung des Bauteils eingeben|Bezeichnung"))));
    EXPECT_EQ(column(library.CatalogueModel(), QStringLiteral("description")),
              (QStringList{"Ventil 1", "Gefragt"}));
}

TEST_F(LibraryModules, ReplacingAnEntryEmptiesContentAndStaysOnIt) {
    TZelUserLibraryDataModule& library = userWithEntries({1, 2, 3});
    // An old text is put into Content of the middle entry so that the replacement can be seen to
    // clear it. Left in place, it would remain beside the new text in ContentW. The handler call
    // then reads the catalogue again before the row is chosen.
    library.ExecSQL(QStringLiteral("update Catalogue set Content = 'alt' where SortOrder = 2"));
    library.ScrollTimerTimer();
    library.SetCurrentEntryRow(1);
    // An empty name is accepted without a question here, unlike in AddEntry. The current row has
    // to survive the reload, because the next replacement works on the current entry. The last
    // call brings a name but no text and is ignored altogether, so its name does not appear in the
    // file.
    library.ReplaceEntry(QStringLiteral("ersetzt"), QString());
    EXPECT_EQ(library.CurrentEntryRow(), 1);
    EXPECT_EQ(library.GetEntryContent(), QStringLiteral("ersetzt"));
    library.ReplaceEntry(QStringLiteral("wieder"), QStringLiteral("Umbenannt"));
    library.ReplaceEntry(QString(), QStringLiteral("ohne Text"));
    library.Disconnect();
    EXPECT_EQ(rows(userFile(), "select Description, Content, ContentW from Catalogue where SortOrder = 2"),
              QStringList{"Umbenannt|NULL|wieder"});
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(LibraryModules, ReplacingAnEntryThatIsGoneSaysSoAndChangesNothing) {
    TZelUserLibraryDataModule& library = userWithEntries({1});
    // The row is deleted behind the module's back while its catalogue still shows the entry. The
    // update then finds no row; that must be reported and must not turn into an insert, hence the
    // count of 0.
    execute(userFile(), {"delete from Catalogue"});
    library.ReplaceEntry(QStringLiteral("neu"), QStringLiteral("Neu"));
    EXPECT_EQ(boxes().Texts("ShowError"), QStringList{QStringLiteral("Datensatz nicht gefunden!")});
    EXPECT_EQ(rows(userFile(), "select count(*) from Catalogue"), QStringList{"0"});
}

TEST_F(LibraryModules, DeletingAnEntryAsksFirst) {
    TZelUserLibraryDataModule& library = userWithEntries({1, 2});
    boxes().answers = {QMessageBox::No, QMessageBox::Yes};
    library.DeleteEntry();
    EXPECT_EQ(library.CatalogueModel()->rowCount(), 2);
    library.DeleteEntry();
    EXPECT_EQ(column(library.CatalogueModel(), QStringLiteral("description")), QStringList{"Ventil 2"});
    EXPECT_EQ(boxes().Texts("Ask"), (QStringList(2, QStringLiteral("Eintrag löschen?"))));
}

TEST_F(LibraryModules, AnEntryReadsContentWThenContentThenNothing) {
    // The four entries cover both columns filled, only Content, neither, and 8-bit bytes in
    // Content. ContentW wins over Content, and the bytes 0xF6 and 0xDF must come back as "ö" and
    // "ß". The literal is split before the "e" because that letter is a hex digit and would
    // otherwise become part of the escape.
    writeSystemLibrary({{2, "W", "alt", "neu", "", 1},
                        {2, "C", "nur alt", QVariant(), "", 2},
                        {2, "L", QVariant(), QVariant(), "", 3},
                        {2, "B",
                         QByteArray("Gr\xF6\xDF"
                                    "e"),
                         QVariant(), "", 4}});
    openAt(system(), 2);
    QStringList contents;
    for (int row = 0; row < system().CatalogueModel()->rowCount(); ++row) {
        system().SetCurrentEntryRow(row);
        contents.append(system().GetEntryContent());
        EXPECT_EQ(TZelLibraryDataModule::GetDataSetContent(system().CatalogueModel(), row), contents.last());
    }
    EXPECT_EQ(contents, (QStringList{"neu", "nur alt", "", QStringLiteral("Größe")}));
    // Row 7 does not exist. Without a current entry the id is 0 and the content empty.
    system().SetCurrentEntryRow(7);
    EXPECT_EQ(system().GetEntryId(), 0);
    EXPECT_EQ(system().GetEntryContent(), QString());
}

TEST_F(LibraryModules, PartTypesAreFoundByPrefixInTheGivenOrder) {
    // The type "J" also finds "JX", since it is matched as a prefix. "T2" is written first but
    // lies in folder 3, so the given order puts "t1" from folder 2 ahead of it. One text comes
    // from ContentW and the other from Content, so the rule for reading an entry holds here too.
    writeSystemLibrary({{3, "T2", "t2", QVariant(), "J", 2},
                        {2, "T1", QVariant(), "t1", "JX", 1},
                        {2, "Zylinder", QVariant(), "cc", "CC", 3}});
    ASSERT_TRUE(system().Open(false));
    QStringList list{QStringLiteral("stale")};
    system().GetPartTypeContents(QStringLiteral("J"), list, QStringLiteral("order by idtree, sortorder"));
    EXPECT_EQ(list, (QStringList{"t1", "t2"}));
    system().GetPartTypeContents(QStringLiteral("VC"), list);
    EXPECT_TRUE(list.isEmpty());
}

// --- languages ---

TEST_F(LibraryModules, InEnglishTheSystemLibraryShowsEnglishNamesWhereItHasThem) {
    writeSystemLibrary({{2, "Ventil", "", "v", "", 1}, {2, "Drossel", "", "d", "", 2}});
    // Only the row with language 9 counts as an English name. "Drossel" has one with 12, so it
    // keeps its German name in the catalogue and in TranslateName.
    execute(systemFile(), {"INSERT INTO CatalogueDisplay VALUES (1, 9, 'Valve')",
                           "INSERT INTO CatalogueDisplay VALUES (2, 12, 'Étrangleur')"});
    useLanguage(QLocale::English);
    openAt(system(), 2);
    EXPECT_EQ(column(system().TreeModel(), QStringLiteral("description")),
              (QStringList{"Bauteile", "Valves", "Zylinder"}));
    EXPECT_EQ(column(system().CatalogueModel(), QStringLiteral("description")),
              (QStringList{"Valve", "Drossel"}));
    EXPECT_EQ(system().TranslateName(QStringLiteral("Ventil")), QStringLiteral("Valve"));
    EXPECT_EQ(system().TranslateName(QStringLiteral("Drossel")), QStringLiteral("Drossel"));
    // A translation is kept once found; a missing one is asked for again.
    system().ExecSQL(QStringLiteral("update CatalogueDisplay set stringcontent = 'Throttle', idlang = 9 "
                                    "where idcatalogue = 2"));
    system().ExecSQL(QStringLiteral("delete from CatalogueDisplay where idcatalogue = 1"));
    EXPECT_EQ(system().TranslateName(QStringLiteral("Ventil")), QStringLiteral("Valve"));
    EXPECT_EQ(system().TranslateName(QStringLiteral("Drossel")), QStringLiteral("Throttle"));
    // In German the stored name is used as it is, even though "Valve" is still kept for "Ventil"
    // from before. The queries are opened again so that the tree is read with its German names.
    useLanguage(QLocale::German);
    system().OpenQueries();
    EXPECT_EQ(system().TranslateName(QStringLiteral("Ventil")), QStringLiteral("Ventil"));
    EXPECT_EQ(column(system().TreeModel(), QStringLiteral("description")),
              (QStringList{"Bauteile", "Ventile", "Zylinder"}));
}

// message is what the system library must show when it refuses. edit works on whatever folder and
// entry are current, so the test has to place both libraries first.
struct EditCase {
    const char* name;
    QString message;
    std::function<void(TZelLibraryDataModule&)> edit;
};

class EnglishEditing : public LibraryModules, public testing::WithParamInterface<EditCase> {
protected:
    // Every table of the library as text, to see that nothing changed.
    QStringList contents(const QString& file) {
        return rows(file, "select * from Tree") +
               rows(file, "select ID, IDTRee, Description, ContentW from Catalogue");
    }
};

TEST_P(EnglishEditing, TheSystemLibraryRefusesWithItsMessageAndTheUserLibraryAccepts) {
    writeSystemLibrary({{2, "Ventil", QVariant(), "v", "", 1}});
    useLanguage(QLocale::English);
    openAt(system(), 2);
    const QStringList before = contents(systemFile());
    GetParam().edit(system());
    EXPECT_EQ(boxes().Texts("ShowError"), QStringList{GetParam().message});
    EXPECT_EQ(contents(systemFile()), before);

    // The refusal of the system library is cleared, so the check below sees only messages caused
    // by the user library. Folder 2 with one entry is a starting point from which every listed
    // edit changes something; MoveFolder(3), for one, puts "Leer" into "Ventile".
    boxes().boxes.clear();
    TZelUserLibraryDataModule& library = userWithEntries({1});
    library.OpenQueries();
    moveTo(library, 2);
    const QStringList userBefore = contents(userFile());
    GetParam().edit(library);
    EXPECT_TRUE(boxes().boxes.isEmpty());
    EXPECT_NE(contents(userFile()), userBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EnglishEditing,
    testing::Values(
        EditCase{"Add", QStringLiteral("Teile nur in deutscher Version hinzufügen!"),
                 [](TZelLibraryDataModule& l) { l.AddEntry(QStringLiteral("x"), QStringLiteral("X")); }},
        EditCase{"Replace", QStringLiteral("Teile nur in deutscher Version ersetzen!"),
                 [](TZelLibraryDataModule& l) { l.ReplaceEntry(QStringLiteral("x"), QStringLiteral("X")); }},
        EditCase{"Rename", QStringLiteral("Knoten umbenennen nur in deutscher Version!"),
                 [](TZelLibraryDataModule& l) { l.RenameFolder(QStringLiteral("X")); }},
        EditCase{"InsertChild", QStringLiteral("Knoten nur in deutscher Version einfügen!"),
                 [](TZelLibraryDataModule& l) { l.InsertChildFolder(QStringLiteral("X")); }},
        EditCase{"InsertSibling", QStringLiteral("Knoten nur in deutscher Version einfügen!"),
                 [](TZelLibraryDataModule& l) { l.InsertSiblingFolder(QStringLiteral("X")); }},
        EditCase{"MoveFolder", QStringLiteral("Knoten verschieben nur in deutscher Version!"),
                 [](TZelLibraryDataModule& l) { l.MoveFolder(3); }},
        EditCase{"MoveEntry", QStringLiteral("Eintrag verschieben nur in deutscher Version!"),
                 [](TZelLibraryDataModule& l) {
                     // MoveEntry puts the entry into the current folder. Entry 1 already lies in
                     // folder 2, so without this step the user library would come out unchanged
                     // and the test would fail.
                     l.SetCurrentFolderId(3);
                     l.MoveEntry(1);
                 }}),
    [](const auto& item) { return std::string(item.param.name); });

TEST_F(LibraryModules, InEnglishTheSystemLibraryStillDeletes) {
    writeSystemLibrary({{2, "Ventil", QVariant(), "v", "", 1}});
    useLanguage(QLocale::English);
    // Folder 3 comes first because it is empty and can be deleted directly. Folder 2 holds the
    // entry, so there only the entry is deleted and the folder remains, which leaves the ids 1 and
    // 2.
    openAt(system(), 3);
    system().DeleteFolder();
    boxes().answers = {QMessageBox::Yes};
    moveTo(system(), 2);
    system().DeleteEntry();
    EXPECT_EQ(rows(systemFile(), "select count(*) from Catalogue"), QStringList{"0"});
    EXPECT_EQ(rows(systemFile(), "select ID from Tree order by ID"), (QStringList{"1", "2"}));
    EXPECT_TRUE(boxes().Texts("ShowError").isEmpty());
}

// --- delayed catalogue ---

TEST_F(LibraryModules, ScrollingThroughTwentyFoldersQueriesTheCatalogueOnce) {
    TZelUserLibraryDataModule& library = userWithEntries({1});
    // Folders 4 to 23 are added below the root, and only the last one gets an entry. The result
    // thus tells which folder was queried in the end. The refresh and the handler call after it
    // clear any pending query before counting starts.
    for (int folder = 4; folder < 24; ++folder)
        library.ExecSQL(QStringLiteral("insert into Tree values (?, 'F', 1, ?)"), {folder, folder});
    library.ExecSQL(
        QStringLiteral("insert into Catalogue (IDTRee, Description, SortOrder) values (23, 'Letzter', 1)"));
    library.RefreshTree();
    library.ScrollTimerTimer();
    int queries = 0;
    // A model also resets when it is merely emptied, which happens as folders change. Only a reset
    // that leaves an active query or some rows counts as a query of the catalogue.
    QObject::connect(library.CatalogueModel(), &QAbstractItemModel::modelReset, [&] {
        if (library.CatalogueModel()->query().isActive() || library.CatalogueModel()->rowCount() > 0)
            ++queries;
    });
    for (int folder = 4; folder < 24; ++folder) {
        library.SetCurrentFolderId(folder);
        EXPECT_TRUE(library.ScrollTimer()->isActive());
        EXPECT_EQ(library.CatalogueModel()->rowCount(), 0);
    }
    EXPECT_EQ(library.ScrollTimer()->interval(), 100);
    EXPECT_EQ(queries, 0);
    // The handler stands in for the 100 ms running out. Twenty folder changes have only left the
    // timer running and the catalogue empty; now a single query runs, for folder 23.
    library.ScrollTimerTimer();
    EXPECT_FALSE(library.ScrollTimer()->isActive());
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(column(library.CatalogueModel(), QStringLiteral("description")), QStringList{"Letzter"});
}

// --- previews ---

TEST_F(LibraryModules, APreviewOfNothingIsWhiteAndAMissingCanvasIsIgnored) {
    // A missing painter must simply be passed over. The text below consists of blanks and a line
    // break only, which counts as no drawing and shows neither ink nor a status dot, although the
    // status is asked for.
    user().DrawPreview(nullptr, QRect(0, 0, 10, 10), true, true, QStringLiteral("x"));
    const QImage image = preview(true, true, QStringLiteral("  \r\n "));
    EXPECT_TRUE(inkBounds(image).isNull());
}

// text is a function, so the shapes are made when the case runs and not already when the list of
// parameters is built.
struct DotCase {
    const char* name;
    std::function<QString()> text;
    QColor colour;
};

class PreviewDot : public LibraryModules, public testing::WithParamInterface<DotCase> {};

TEST_P(PreviewDot, ShowsTheSimulationStatusInTheTopRightCorner) {
    const QImage image = preview(true, false, GetParam().text());
    // The rectangle shrinks by a pixel: the dot spans (194, 1) to (199, 6).
    EXPECT_EQ(pixel(image, 196, 3), GetParam().colour);
    // These two probes lie just below and just left of the dot, so a larger or shifted one is
    // noticed. Painting without the status then shows that the colour came from the dot and not
    // from the symbol.
    EXPECT_TRUE(isWhite(image.pixel(196, 8)));
    EXPECT_TRUE(isWhite(image.pixel(190, 3)));
    const QImage without = preview(false, false, GetParam().text());
    EXPECT_TRUE(isWhite(without.pixel(196, 3)));
}

// Green needs a symbol that can be simulated as a whole. A rectangle alone is red, yet the same
// kind of rectangle inside a group with a valve does no harm, while a display in that group turns
// it red. Text that cannot be read counts as not simulatable.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PreviewDot,
    testing::Values(DotCase{"Valve", valveText, QColor(0, 0x80, 0)},
                    DotCase{"Rectangle", [] { return rectangleText(5, 5); }, QColor(0xFF, 0, 0)},
                    DotCase{"GroupOfSimulatables", [] { return groupText(false); }, QColor(0, 0x80, 0)},
                    DotCase{"GroupWithADisplay", [] { return groupText(true); }, QColor(0xFF, 0, 0)},
                    DotCase{"Unreadable", [] { return QStringLiteral("object A: TLNoSuchShape\r\nend\r\n"); },
                            QColor(0xFF, 0, 0)}),
    [](const auto& item) { return std::string(item.param.name); });

TEST_F(LibraryModules, AFittedPreviewShrinksALargeSymbolAndKeepsASmallOne) {
    // The corner with the dot is left out of the ink, as it would stretch the bounds to the right
    // edge. A side of 100 mm is about 378 pixels at 96 dpi, so in 200 by 150 pixels the height
    // limits the symbol. The lower bound of 140 shows that it fills this height, and the near
    // equal sides show that it is not distorted.
    const QRect dot(190, 0, 10, 10);
    const QRect large = inkBounds(preview(true, true, rectangleText(100, 100)), dot);
    EXPECT_GE(large.left(), 1);
    EXPECT_GE(large.top(), 1);
    // The rectangle ends at 149, exclusive as the preview's rectangles are.
    EXPECT_LE(large.bottom(), 149);
    EXPECT_GE(large.bottom(), 140);
    EXPECT_NEAR(large.width(), large.height(), 2);
    // 10 mm at 96 dpi are about 38 pixels, the same with and without fitting.
    for (bool fit : {true, false}) {
        const QRect small = inkBounds(preview(false, fit, rectangleText(10, 5)));
        EXPECT_EQ(small.topLeft(), QPoint(1, 1));
        EXPECT_NEAR(small.width(), 38, 2);
        EXPECT_NEAR(small.height(), 19, 2);
    }
    // Unfitted, the large one runs out of the rectangle.
    EXPECT_GT(inkBounds(preview(false, false, rectangleText(100, 100))).bottom(), 148);
}

TEST_F(LibraryModules, AnUnreadableTextIsDrawnAsItsMessage) {
    const QImage image = preview(false, true, QStringLiteral("object A: TLNoSuchShape\r\nend\r\n"));
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isNull());
    // The width tells a line of text from a stray dot or a single mark.
    EXPECT_GE(ink.left(), 1);
    EXPECT_GT(ink.width(), 20);
}

TEST_F(LibraryModules, AFramedPreviewOutlinesItsRectangleAndDrawsTenPixelsIn) {
    for (bool selected : {true, false}) {
        QImage image(100, 80, QImage::Format_RGB32);
        // Black marks what the preview leaves untouched. The frame is one colour at the edge, (5,
        // 5) lies between frame and drawing and stays black, and the white drawing area begins 10
        // pixels in.
        image.fill(Qt::black);
        QPainter painter(&image);
        user().DrawFramedPreview(&painter, image.rect(), selected, true, valveText());
        // Painting is finished before the pixels are read.
        painter.end();
        const QColor frame =
            selected ? QApplication::palette().color(QPalette::Highlight) : QColor(Qt::white);
        EXPECT_EQ(pixel(image, 50, 0), frame);
        EXPECT_EQ(pixel(image, 99, 40), frame);
        EXPECT_EQ(pixel(image, 5, 5), QColor(Qt::black));
        // The drawing area ends 10 pixels before the right edge, at 90. A status dot placed as in
        // the plain preview would span (84, 11) to (89, 16), so the probe at (87, 13) would hit
        // it.
        EXPECT_TRUE(isWhite(image.pixel(11, 11)));
        // No status dot in a framed preview.
        EXPECT_TRUE(isWhite(image.pixel(87, 13)));
    }
}

// --- notes ---

TEST_F(LibraryModules, TheNoteFilterMatchesTitlesAndOptionallyTextsWithoutRegardToCase) {
    openAt(user(), 1);
    user().ExecSQL(QStringLiteral("insert into NoteBook (Description, Content) values (?, ?)"),
                   {QStringLiteral("Übung Öl"), QStringLiteral("<b>Text</b>")});
    user().ExecSQL(QStringLiteral("insert into NoteBook (Description, Content) values (?, ?)"),
                   {QStringLiteral("Zweite"), QStringLiteral("mit ÖLDRUCK")});
    // This reader removes only the opening tag, so the first note is searched as "Text</b>". It
    // shows that the filter looks at what the reader returns and not at the stored markup.
    user().SetNotePlainTextReader(
        [](const QString& text) { return QString(text).remove(QStringLiteral("<b>")); });
    const auto titles = [this] { return column(user().NoteBookTable(), QStringLiteral("Description")); };
    // An active filter without a text shows no notes at all, not every note.
    user().SetNoteFilterActive(true);
    EXPECT_TRUE(titles().isEmpty());
    user().SetNoteFilterText(QStringLiteral("öl"));
    // The filter text is kept in upper case, umlauts included, so "öl" finds both "Öl" in a title
    // and "ÖLDRUCK" in a text. The second is found only once searching in the content is switched
    // on.
    EXPECT_EQ(user().NoteFilterText(), QStringLiteral("ÖL"));
    EXPECT_EQ(titles(), QStringList{"Übung Öl"});
    user().SetSearchInContent(true);
    EXPECT_EQ(titles(), (QStringList{"Übung Öl", "Zweite"}));
    user().SetNoteFilterText(QStringLiteral("btext"));
    EXPECT_TRUE(titles().isEmpty());
    user().SetNoteFilterActive(false);
    EXPECT_EQ(titles().size(), 2);
    // Switching the filter off shows both notes but does not forget its text: switched on again,
    // it still looks for "BTEXT" and finds nothing.
    user().SetNoteFilterActive(true);
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(user().NoteBookTableFilterRecord(QStringLiteral("ein BTEXT"), QString()));
}

TEST_F(LibraryModules, ANoteWithoutTitleIsNotStored) {
    openAt(user(), 1);
    TNoteBookTable* notes = user().NoteBookTable();
    const int row = notes->rowCount();
    ASSERT_TRUE(notes->insertRow(row));
    // A title of blanks counts as none. submitAll then returns false and shows the message, and no
    // row reaches the file.
    notes->setData(notes->index(row, notes->fieldIndex(QStringLiteral("Description"))),
                   QStringLiteral("   "));
    EXPECT_FALSE(notes->submitAll());
    EXPECT_EQ(boxes().Texts("ShowError"), QStringList{noteTitleMessage});
    EXPECT_EQ(rows(userFile(), "select count(*) from NoteBook"), QStringList{"0"});
    // The refused row stays in the model, so it is enough to fill in the title and submit again;
    // the user's input is not lost, and one row is stored.
    notes->setData(notes->index(row, notes->fieldIndex(QStringLiteral("Description"))),
                   QStringLiteral("Titel"));
    EXPECT_TRUE(notes->submitAll());
    EXPECT_EQ(rows(userFile(), "select Description from NoteBook"), QStringList{"Titel"});
}

} // namespace
