// The content database as it is built beside the program (zel_booksd.ABS in the build's program folder):
// its rows lead where they should, every item opens in the program's own viewer for its type, and the real
// main window shows its teaching menu, help and dictionary in German and, after the language dialog, in
// English. Skipped when the build makes no content database.

#include "tests/support/cad/TestMouse.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/LanguageSwitch.h"
#include "tests/ui/content/ContentDatabaseFixture.h"
#include "ui/TranslatorFilter.h"
#include "ui/content/BitmapViewer.h"
#include "ui/content/ContentLink.h"
#include "ui/content/FilmPlayerPlugIn.h"
#include "ui/content/MPGViewer.h"
#include "ui/content/MPGViewerPlayer.h"
#include "ui/content/PdfDocument.h"
#include "ui/content/PdfViewer.h"
#include "ui/content/PdfViewerControl.h"
#include "ui/windows/DictionaryDialog.h"
#include "ui/windows/LanguageDialog.h"
#include "ui/windows/TextWindows.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableWidget>

namespace {

// Every test here works on a private copy of the shipped database. rows() reads that copy with
// plain SQL, past the program's own code, while openModule() opens it through the data module, so
// a test can hold what the program does against what the tables say.
class ShippedContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The skip comes before the copy, so a build without content is reported as skipped and
        // not as failed. GTEST_SKIP returns from this SetUp alone; a derived SetUp goes on running
        // and has to ask IsSkipped() itself.
        if (!QFile::exists(QStringLiteral(ZEL_SHIPPED_CONTENT)))
            GTEST_SKIP() << "this build makes no content database (ZEL_BUILD_CONTENT=OFF)";
        // QFile::copy does not overwrite: it returns false when the target exists, so this
        // assertion also requires that nothing lies at databasePath() yet.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_SHIPPED_CONTENT), databasePath()));
    }

    // The rows of a query on the database, each as its values joined by "|".
    QStringList rows(const QString& sql) const {
        // A connection name of its own keeps this access apart from Qt's default connection. Each
        // call reuses the name, which is why the connection is removed again at the end.
        const QString name = QStringLiteral("shipped");
        QStringList result;
        {
            // The inner block ends the life of the database handle and the query before
            // removeDatabase() below. Qt requires that no object still uses a connection when it
            // is removed, otherwise it warns and the open queries stop working.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(databasePath());
            // Opened for reading only, a missing file fails to open; SQLite's default mode would
            // create an empty database there instead. The option has to be set before open().
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(database.open());
            QSqlQuery query(database);
            EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
            // After a failed exec() there is no row to step to, so the result is empty. The
            // expectation above has then already recorded the error, which matters for the tests
            // that expect an empty list.
            while (query.next()) {
                QStringList values;
                // A NULL turns into an empty string, so the row (7, NULL) comes out as "7|".
                for (int column = 0; column < query.record().count(); ++column)
                    values.append(query.value(column).toString());
                result.append(values.join(QLatin1Char('|')));
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    // count(*) without grouping yields one row even when nothing matches, so a database without
    // items of type 5 gives the list {"0"} and not an empty list.
    bool hasFilms() const {
        return rows(QStringLiteral("SELECT count(*) FROM content WHERE idcontenttype = 5")) !=
               QStringList({"0"});
    }
    // A fatal assertion in a helper leaves the helper and not the calling test. The tables are
    // opened after the database, and not at all if that fails.
    void openModule() {
        ASSERT_TRUE(module().OpenContentDatabase(true));
        module().OpenTables();
    }
};

// Both checks select the offending rows and expect none, so a failure prints the table and the id
// to repair. A NULL idcontent passes: such a row is a caption without an item.
TEST_F(ShippedContent, EveryMenuCaptionAndHelpRowLeadsToAnExistingItem) {
    EXPECT_EQ(
        rows(QStringLiteral("SELECT 'main', id, idcontent FROM mainmenudisplay WHERE idcontent IS NOT NULL "
                            "AND idcontent NOT IN (SELECT id FROM content) UNION ALL SELECT 'sub', id, "
                            "idcontent FROM submenudisplay WHERE idcontent IS NOT NULL AND idcontent NOT IN "
                            "(SELECT id FROM content)")),
        QStringList());
    // The inner join drops a help row whose item is missing or is not of type 1, so such a row
    // shows up here as a missing line. Language 7 is German and 9 is English.
    EXPECT_EQ(rows(QStringLiteral("SELECT h.idlang, c.name FROM help h JOIN content c ON c.id = h.idcontent "
                                  "WHERE c.idcontenttype = 1 ORDER BY h.idlang")),
              QStringList({"7|ZEL-Hilfe", "9|ZEL Help"}));
}

TEST_F(ShippedContent, TheDictionaryTranslatesEveryEntryBothWays) {
    // The relation has to be symmetric: a row (12, 40) needs a row (40, 12). The query returns the
    // rows that have no such partner.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT c.iddict1, c.iddict2 FROM crossdictionary c WHERE NOT EXISTS (SELECT 1 "
                            "FROM crossdictionary r WHERE r.iddict1 = c.iddict2 AND r.iddict2 = c.iddict1)")),
        QStringList())
        << "translations without their way back";
    // Counting with <> 1 catches both kinds of error: an entry without a translation counts 0, one
    // with two translations into the other language counts 2. Links between entries of the same
    // language are not counted.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT d.id, d.item FROM dictionary d WHERE (SELECT count(*) FROM "
                            "crossdictionary c JOIN dictionary t ON t.id = c.iddict2 WHERE c.iddict1 = d.id "
                            "AND t.idlang <> d.idlang) <> 1")),
        QStringList())
        << "entries without exactly one translation into the other language";
    const QStringList entries = rows(QStringLiteral("SELECT idlang, item, upperitem FROM dictionary"));
    // Given the two checks above, entries come in pairs of a term and its translation, so 280 rows
    // are 140 pairs. The lower bound also keeps the loop below from passing on an empty table.
    EXPECT_GE(entries.size(), 2 * 140);
    for (const QString& entry : entries) {
        const QStringList values = entry.split(QLatin1Char('|'));
        // The stored upper-case column is compared with Qt's Unicode conversion. SQLite's built-in
        // upper() changes ASCII letters alone, so a column filled with it would keep the "ö" of a
        // German term and fail here.
        EXPECT_EQ(values[2], values[1].toUpper()) << entry.toStdString();
        EXPECT_LE(values[1].size(), 100) << entry.toStdString();
    }
}

TEST_F(ShippedContent, NamesAreUniqueWithoutRegardToCase) {
    // Names that differ in case alone fall together in the set, so the set is then smaller than
    // the list. With "Film" and "FILM" it would hold one name for two rows.
    const QStringList names = rows(QStringLiteral("SELECT name FROM content"));
    QSet<QString> upper;
    for (const QString& name : names)
        upper.insert(name.toUpper());
    EXPECT_EQ(upper.size(), names.size()) << names.join(QLatin1Char(',')).toStdString();
}

// Each document opens with the engine of the PDF viewer, with an outline (the English GRAFCET document has
// none, so that the viewer hides its tree) and links that each name an existing item.
TEST_F(ShippedContent, EveryDocumentOpensWithItsOutlineAndLinksToExistingItems) {
    openModule();
    const QStringList documents =
        rows(QStringLiteral("SELECT id FROM content WHERE idcontenttype = 1 ORDER BY id"));
    // Without a lower bound the loop would pass on a database that has no documents.
    EXPECT_GE(documents.size(), 10);
    for (const QString& idText : documents) {
        QByteArray data;
        int type = 0;
        QString name;
        ASSERT_TRUE(module().LoadContent(idText.toInt(), data, type, name));
        // Adds the document's name to each failure reported up to the end of this round of the
        // loop; the id alone would say little.
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<TPdfDocument> document = OpenPdfDocument(data);
        // Fatal, as the document is dereferenced from here on.
        ASSERT_NE(document, nullptr);
        ASSERT_GT(document->PageCount(), 0);
        EXPECT_FALSE(document->RenderPage(1, 18).isNull());
        // Compares two truth values, so it checks both directions: document 8 must have no outline
        // and the others must have one. Giving document 8 an outline means changing this line.
        EXPECT_EQ(document->Outline().isEmpty(), idText == QLatin1String("8"));
        for (int page = 1; page <= document->PageCount(); ++page) {
            for (const TPdfLink& link : document->PageLinks(page)) {
                // Links into the documents are stored as web links whose address ContentLinkName()
                // turns into an item name. Links with another target are passed over.
                if (link.target == TPdfLink::ltWeb) {
                    const std::optional<QString> target = ContentLinkName(link.url);
                    // A web link that names no content item fails the test, so a shipped document
                    // cannot point to an ordinary web page. Fatal, because the optional is
                    // dereferenced next.
                    ASSERT_TRUE(target) << "page " << page << " links to the web: " << link.url.toStdString();
                    EXPECT_GT(module().ContentIdByName(*target), 0)
                        << "page " << page << " links to " << link.url.toStdString();
                }
            }
        }
    }
}

// A click on a content link of a shipped document, in the program's own document viewer, opens the item it
// names.
TEST_F(ShippedContent, AClickOnALinkInADocumentOpensTheItemItNames) {
    openModule();
    QByteArray data;
    int type = 0;
    QString name;
    ASSERT_TRUE(module().LoadContent(module().ContentIdByName(QStringLiteral("Grundlagen der Pneumatik")),
                                     data, type, name));
    std::unique_ptr<TPDFViewerForm> viewer(TBaseForm::Create<TPDFViewerForm>(nullptr));
    viewer->resize(900, 700);
    viewer->show();
    viewer->LoadData(type, data);
    // Lets the pending layout and paint events run, so that the viewer has its real size before
    // positions are taken from it.
    QApplication::processEvents();
    TPdfViewerControl* control = viewer->Viewer();
    // The same bytes are opened a second time beside the viewer, to learn where the links lie
    // without asking the viewer under test.
    const std::unique_ptr<TPdfDocument> document = OpenPdfDocument(data);
    for (int page = 1; page <= document->PageCount(); ++page) {
        for (const TPdfLink& link : document->PageLinks(page)) {
            if (link.target != TPdfLink::ltWeb)
                continue;
            control->SetCurrentPage(page);
            QApplication::processEvents();
            // Fetched after the page change and its events, so that the size used below belongs to
            // the page now on show.
            QWidget* shownPage = control->PageWidget();
            // Link areas are fractions of the page, so they scale with the widget: a centre of
            // (0.5, 0.25) on a page shown at 600 x 800 pixels is clicked at (300, 200).
            const QPointF at(link.area.center().x() * shownPage->width(),
                             link.area.center().y() * shownPage->height());
            // Emptied right before the click, so that the single entry expected below can stem
            // from this click alone.
            shown.clear();
            TestMouse(shownPage).click(at.toPoint());
            // Fatal, because first() must not be called on an empty list.
            ASSERT_EQ(shown.size(), 1) << "page " << page << ", link " << link.url.toStdString();
            EXPECT_EQ(shown.first().name, ContentLinkName(link.url).value_or(QString()));
            EXPECT_TRUE(boxes().boxes.isEmpty());
            // One link is enough. The return ends the test as passed, so the FAIL below is reached
            // only when no page has a web link.
            return;
        }
    }
    FAIL() << "the document has no content link";
}

TEST_F(ShippedContent, EveryPictureOpensInThePictureViewer) {
    openModule();
    const QStringList pictures =
        rows(QStringLiteral("SELECT id FROM content WHERE idcontenttype BETWEEN 2 AND 4 ORDER BY id"));
    EXPECT_EQ(pictures.size(), 9);
    // Ties the stored content type to the format name that QImageReader reports.
    const QHash<int, QByteArray> formats = {{2, "bmp"}, {3, "jpeg"}, {4, "png"}};
    for (const QString& idText : pictures) {
        QByteArray data;
        int type = 0;
        QString name;
        ASSERT_TRUE(module().LoadContent(idText.toInt(), data, type, name));
        SCOPED_TRACE(name.toStdString());
        QBuffer bytes(&data);
        bytes.open(QIODevice::ReadOnly);
        // imageFormat() on a device looks at the bytes themselves, so a JPEG stored as type 4 is
        // found even though it would still display. A type missing from the table gives an empty
        // name and fails too.
        EXPECT_EQ(QImageReader::imageFormat(&bytes), formats.value(type));
        std::unique_ptr<TBitmapViewerForm> viewer(TBaseForm::Create<TBitmapViewerForm>(nullptr));
        viewer->LoadData(type, data);
        EXPECT_FALSE(viewer->Image()->Picture().isNull());
        EXPECT_GE(viewer->Image()->Picture().width(), 100);
    }
}

// The film window plays every film with the program's player: it reaches playing and knows the length.
TEST_F(ShippedContent, EveryFilmPlaysInTheFilmWindow) {
    if (!hasFilms())
        GTEST_SKIP() << "this build leaves the films out (ZEL_BUILD_FILMS=OFF)";
    // Called before the first player is made, since Qt Multimedia loads its backend once, at first
    // use.
    SelectFilmBackend();
    openModule();
    const QList<TMainDataModule::TFilm> films = module().Films();
    ASSERT_EQ(films.size(), 2);
    for (const TMainDataModule::TFilm& film : films) {
        SCOPED_TRACE(film.name.toStdString());
        auto player = std::make_unique<TMediaFilmPlayer>();
        // The viewer takes ownership of the player below. This plain pointer stays for looking at
        // the player and is good for as long as the viewer lives.
        TMediaFilmPlayer* real = player.get();
        std::unique_ptr<TMPGViewerForm> viewer(TBaseForm::Create<TMPGViewerForm>(nullptr, std::move(player)));
        const QList<QTableWidgetItem*> rowsOfFilm =
            viewer->MPegContentGrid()->findItems(film.name, Qt::MatchExactly);
        ASSERT_EQ(rowsOfFilm.size(), 1);
        viewer->MPegContentGrid()->setCurrentItem(rowsOfFilm[0]);
        viewer->StartButton()->click();
        // The wait ends in two ways: the film plays and its length is known, or the viewer has
        // left its playing state because the film failed. The second saves waiting the full 30
        // seconds, but it also makes the result true, so the state is checked separately below.
        const bool playing = WaitUntil(
            [&] {
                return viewer->State() != TMPGViewerForm::psPlaying ||
                       (real->MediaPlayer()->playbackState() == QMediaPlayer::PlayingState &&
                        real->Duration() > 0);
            },
            30000);
        // A viewer that gave up skips the test, including the remaining films, unless
        // ZEL_REQUIRE_MEDIA is "1"; then the state check below fails. A viewer that still claims
        // to play after 30 seconds is not skipped, and EXPECT_TRUE(playing) reports it.
        if (viewer->State() != TMPGViewerForm::psPlaying && qgetenv("ZEL_REQUIRE_MEDIA") != "1")
            GTEST_SKIP() << "No media backend here plays MPEG-1 program streams: "
                         << real->MediaPlayer()->errorString().toStdString();
        EXPECT_TRUE(playing);
        EXPECT_EQ(viewer->State(), TMPGViewerForm::psPlaying);
        EXPECT_GT(real->Duration(), 0);
        viewer->StopButton()->click();
        boxes().boxes.clear();
    }
}

// The real main window over the shipped database, its language switched through the language dialog.
class ShippedContentWindow : public ShippedContent {
protected:
    void SetUp() override {
        ShippedContent::SetUp();
        // The skip in the base class left its own SetUp only. Without this check a main window
        // would be built although there is no database to show.
        if (IsSkipped())
            return;
        m_languages.Begin();
        m_window = createShownMainForm();
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp as well, so End() also runs without a
        // Begin() before it.
        m_languages.End();
        ShippedContent::TearDown();
    }
    static TLocalisation& localisation() { return TLocalisation::Instance(); }

    QMenu* didactic() const { return m_window->DidacticMenu(); }
    static QStringList captions(const QMenu* menu) {
        QStringList result;
        for (const QAction* item : menu->actions())
            // A separator shows as a line alone: a text on it would be drawn as a heading.
            result.append(item->isSeparator() && item->text().isEmpty() ? QStringLiteral("-") : item->text());
        return result;
    }
    // Compares the whole caption, dots included. A caption that is missing is recorded as a
    // failure and gives null.
    QAction* item(const QString& caption) const {
        for (QAction* action : didactic()->actions()) {
            if (action->text() == caption)
                return action;
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    QAction* menuBarItem(const char* name) const { return LanguageSwitch::MenuBarItem(m_window, name); }
    void chooseLanguage(const QString& nativeName) { LanguageSwitch::ChooseLanguage(m_window, nativeName); }
    // The names of the items the help command opens.
    QString helpShown() {
        // Clearing first ties the result to this one trigger. If the command opens nothing, or
        // more than one item, the result is empty and the caller's comparison fails.
        shown.clear();
        menuBarItem("ZelHelpAction")->trigger();
        return shown.size() == 1 ? shown[0].name : QString();
    }
    // The German item names that the teaching menu opens, in menu order, as the database lists them.
    QStringList germanMenuItemNames() const {
        QStringList names;
        // Walks the main entries in their sequence. An entry with submenu rows adds the items of
        // its German captions; an entry without such rows adds its own item. An entry whose
        // submenu has no German caption adds nothing, because the second case asks for submenu
        // rows in any language.
        for (const QString& main : rows(QStringLiteral("SELECT id FROM mainmenu ORDER BY sequence"))) {
            const QStringList subs =
                rows(QStringLiteral("SELECT c.name FROM submenu s JOIN submenudisplay d ON "
                                    "d.idsubmenu = s.id JOIN content c ON c.id = d.idcontent "
                                    "WHERE s.idmainmenu = %1 AND d.idlang = 7 ORDER BY s.id")
                         .arg(main));
            names += subs;
            if (rows(QStringLiteral("SELECT count(*) FROM submenu WHERE idmainmenu = %1").arg(main)) ==
                QStringList({"0"}))
                names += rows(QStringLiteral("SELECT c.name FROM mainmenudisplay d JOIN content c ON c.id = "
                                             "d.idcontent WHERE d.idmainmenu = %1 AND d.idlang = 7")
                                  .arg(main));
        }
        return names;
    }

    TZelMainForm* m_window = nullptr;
    LanguageSwitch m_languages;
};

TEST_F(ShippedContentWindow, TheTeachingMenuOpensEveryItemInGerman) {
    QStringList expected = {
        "Wörterbuch..", "Einführung", "Bilder", "-", "Filme", "Kennzeichnung von Bauteilen"};
    if (!hasFilms())
        expected.removeOne(QStringLiteral("Filme"));
    EXPECT_EQ(captions(didactic()), expected);
    EXPECT_EQ(captions(item(QStringLiteral("Einführung"))->menu()),
              QStringList({"Grundlagen der Pneumatik", "Elektropneumatik", "GRAFCET – Grundlagen",
                           "Hydraulik: Grundschaltungen"}));
    // Sets off the items as a user would, from top to bottom, so that the names collected in shown
    // follow the menu order. The dictionary entry is left out: it opens a modal dialog, in which
    // trigger() would wait for an answer.
    for (QAction* action : didactic()->actions()) {
        if (action->menu()) {
            for (QAction* sub : action->menu()->actions())
                sub->trigger();
        } else if (!action->isSeparator() && action->objectName() != QLatin1String("DictionaryAction")) {
            action->trigger();
        }
    }
    QStringList names;
    for (const Shown& item : std::as_const(shown)) {
        names.append(item.name);
        EXPECT_FALSE(item.data.isEmpty()) << item.name.toStdString();
    }
    // Compares order and repetitions too, with names read from the tables by plain SQL. The lower
    // bound that follows keeps two empty lists from counting as a match.
    EXPECT_EQ(names, germanMenuItemNames());
    EXPECT_GE(names.size(), hasFilms() ? 15 : 14);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ShippedContentWindow, TheDictionaryFromTheTeachingMenuFindsAValveAndItsEnglishTerm) {
    QStringList listed;
    // Prepared before the menu item is triggered, because trigger() does not return while the
    // modal dialog is open. The function runs on the open dialog and has to close it.
    AnswerModalDialog<TDictionaryDialogForm> answer([&](TDictionaryDialogForm* dialog) {
        TypeInto(dialog->SearchEdit(), QStringLiteral("wegeventil"));
        QSqlQueryModel* query = dialog->DictionaryQuery();
        // QSqlQueryModel loads SQLite results in portions, and rowCount() covers just the rows
        // loaded so far. Without this loop a match further down would be missed.
        while (query->canFetchMore())
            query->fetchMore();
        for (int row = 0; row < query->rowCount(); ++row)
            listed.append(query->index(row, 0).data().toString() + QLatin1Char('=') +
                          query->index(row, 1).data().toString());
        dialog->CancelButton()->click();
    });
    // The dictionary is the first entry of the teaching menu. value(0) gives null on an empty
    // menu, where at(0) would be out of range.
    didactic()->actions().value(0)->trigger();
    answer.Wait();
    // Typing "wegeventil" has to find "Wegeventil" and "3/2-Wegeventil", so the search ignores
    // case and also matches inside a term. Other hits are allowed, hence contains().
    EXPECT_TRUE(listed.contains(QStringLiteral("Wegeventil=directional control valve")))
        << listed.join(',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("3/2-Wegeventil=3/2-way valve")))
        << listed.join(',').toStdString();
}

TEST_F(ShippedContentWindow, HelpAndTeachingMenuFollowTheLanguage) {
    EXPECT_EQ(helpShown(), QStringLiteral("ZEL-Hilfe"));

    chooseLanguage(QStringLiteral("British English"));
    // Fatal, because the English captions below mean nothing if the switch did not happen.
    ASSERT_EQ(localisation().CurrentCode(), QStringLiteral("en_GB"));
    QStringList english = {"Introduction", "Pictures", "-", "Films"};
    if (!hasFilms())
        english.removeOne(QStringLiteral("Films"));
    // mid(1) leaves out the dictionary entry at the top, so its English caption is not checked
    // here.
    EXPECT_EQ(captions(didactic()).mid(1), english) << "no \"Kennzeichnung von Bauteilen\" in English";
    EXPECT_EQ(captions(item(QStringLiteral("Introduction"))->menu()),
              QStringList({"Basics of pneumatics", "Electro-pneumatics", "GRAFCET – basics"}))
        << "the German-only document is left out";
    EXPECT_EQ(helpShown(), QStringLiteral("ZEL Help"));
    shown.clear();
    item(QStringLiteral("Introduction"))->menu()->actions().value(0)->trigger();
    // value(0) gives an empty entry when nothing was opened, so that case fails as a wrong name
    // and not with an access out of range.
    EXPECT_EQ(shown.value(0).name, QStringLiteral("Basics of pneumatics"));

    // Switching back shows that the menu and the help follow the language in both directions, and
    // not just once after the start.
    chooseLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(captions(didactic()).mid(1, 2), QStringList({"Einführung", "Bilder"}));
    EXPECT_EQ(helpShown(), QStringLiteral("ZEL-Hilfe"));
}

} // namespace
