// The content text of the repository (data/content: manifest, menu, dictionary) builds a sound database
// over stand-in files, with the menu and dictionary the teaching material needs, also where the build
// makes no content database.

#include "tests/tools/contenttool/ContentToolTest.h"
#include "tools/contenttool/ContentCheck.h"
#include "tools/contenttool/ContentManifest.h"

namespace {

// Replaces the fixture's small inputs by the repository's text files but keeps its folder and
// output path, so rows() and out() work on the repository's content.
class RepositoryContent : public ContentToolTest {
protected:
    void SetUp() override {
        ContentToolTest::SetUp();
        const QString source = QStringLiteral(ZEL_CONTENT_SOURCE);
        const TContentManifest manifest = TContentManifest::Read(source + QStringLiteral("/manifest.tsv"));
        for (const TContentItem& item : manifest.Items())
            writeInput(item.file, "stand-in for " + item.file.toUtf8());
        // Starts from the usual request and exchanges just the three text files; inputs and target
        // stay in the temporary folder.
        TContentBuild repository = buildRequest();
        repository.manifest = source + QStringLiteral("/manifest.tsv");
        repository.menu = source + QStringLiteral("/menu.tsv");
        repository.dictionary = source + QStringLiteral("/dictionary.tsv");
        ASSERT_NO_THROW(BuildContentDatabase(repository));
    }
    // Answers the main menu in one language, in menu order. The LEFT JOIN gives items without a
    // caption a NULL; the WHERE drops those except separators, which are named "-". Their NULL
    // then becomes "-", so an item without an English caption vanishes from menu(9) while the
    // separator stays.
    QStringList menu(int language) const {
        return rows(QStringLiteral(
                        "SELECT d.stringcontent FROM mainmenu m LEFT JOIN mainmenudisplay d ON "
                        "d.idmainmenu = m.id AND d.idlang = %1 WHERE m.name = '-' OR d.id IS NOT NULL "
                        "ORDER BY m.sequence")
                        .arg(language))
            .replaceInStrings(QStringLiteral("NULL"), QStringLiteral("-"));
    }
    // Answers "caption=content id" for the sub items of a main item, which is found by its name
    // and not by its caption, so the German name serves for both languages. The inner join leaves
    // out items without a caption in that language. A caption without content would show as
    // "NULL", because joining text with NULL gives NULL in SQL.
    QStringList subMenu(const QString& main, int language) const {
        return rows(
            QStringLiteral("SELECT d.stringcontent || '=' || d.idcontent FROM submenu s JOIN mainmenu m ON "
                           "m.id = s.idmainmenu JOIN submenudisplay d ON d.idsubmenu = s.id AND d.idlang = "
                           "%1 WHERE m.name = '%2' ORDER BY s.id")
                .arg(language)
                .arg(main));
    }
};

TEST_F(RepositoryContent, BuildsASoundDatabase) {
    EXPECT_EQ(CheckContentDatabase(out()), QStringList());
}

TEST_F(RepositoryContent, TheTeachingMenuHasItsItemsInGermanAndEnglish) {
    EXPECT_EQ(menu(7), QStringList({"Einführung", "Bilder", "-", "Filme", "Kennzeichnung von Bauteilen"}));
    // "Kennzeichnung von Bauteilen" has no English caption and so is absent, not shown in German.
    EXPECT_EQ(menu(9), QStringList({"Introduction", "Pictures", "-", "Films"}));
    EXPECT_EQ(subMenu(QStringLiteral("Einführung"), 7),
              QStringList({"Grundlagen der Pneumatik=3", "Elektropneumatik=5", "GRAFCET – Grundlagen=7",
                           "Hydraulik: Grundschaltungen=9"}));
    // One entry fewer than in German: the hydraulics item has no English counterpart. The other
    // items open a different document in each language.
    EXPECT_EQ(subMenu(QStringLiteral("Einführung"), 9),
              QStringList({"Basics of pneumatics=4", "Electro-pneumatics=6", "GRAFCET – basics=8"}));
    // The nine pictures 10 to 18 serve both languages, so one list is compared with both menus,
    // order included; the captions themselves are not fixed.
    QStringList pictures;
    for (int id = 10; id <= 18; ++id)
        pictures.append(QString::number(id));
    for (int language : {7, 9}) {
        QStringList ids;
        // Takes the text after the last "=", so an equals sign within a caption does no harm.
        for (const QString& item : subMenu(QStringLiteral("Bilder"), language))
            ids.append(item.section(QLatin1Char('='), -1));
        EXPECT_EQ(ids, pictures) << language;
    }
    // These main items open a content directly. The film 19 is shared by both languages, while 21
    // has a German row alone.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT d.idlang, d.idcontent FROM mainmenudisplay d JOIN mainmenu m ON m.id = "
                            "d.idmainmenu WHERE m.name IN ('Filme', 'Kennzeichnung von Bauteilen') ORDER BY "
                            "m.sequence, d.idlang")),
        QStringList({"7|19", "9|19", "7|21"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT idlang, idcontent FROM help ORDER BY idlang")),
              QStringList({"7|1", "9|2"}));
}

TEST_F(RepositoryContent, TheDictionaryHoldsTheTermsOfTheLibraryAndTheTrade) {
    // A lower bound, so terms can be added without touching the test. A count answers one row even
    // for an empty table, so the index 0 is valid.
    EXPECT_GE(rows(QStringLiteral("SELECT count(*) FROM dictionary WHERE idlang = 7"))[0].toInt(), 150);
    // Spelling and letter case must match exactly. The ground sense of "Masse" carries an addition
    // in brackets because the build refuses a German term that appears twice.
    const QStringList required = {"Wegeventil=directional control valve",
                                  "3/2-Wegeventil=3/2-way valve",
                                  "Rückschlagventil=check valve",
                                  "Drosselrückschlagventil=one-way flow control valve",
                                  "Grenztaster=limit switch",
                                  "Schritt=step",
                                  "Öffner=normally closed contact",
                                  "Überdruck=gauge pressure",
                                  "Pascalsches Gesetz=Pascal's law",
                                  "Masse=mass",
                                  "Masse (elektrisch)=ground",
                                  "Ringfläche=annular area",
                                  "Entlüftung=exhaust",
                                  "Unterdruck=negative pressure",
                                  "Druckbetätigung=pilot actuation",
                                  "Taster=push button",
                                  "Stellglied=final control element",
                                  "Signalglied=signal element",
                                  "Impulsventil=impulse valve",
                                  "monostabil=monostable",
                                  "bistabil=bistable",
                                  "Magnetventil=solenoid valve",
                                  "Trockner=dryer",
                                  "Grundstellung=initial position",
                                  "Expansion=expansion",
                                  "Synchronisierung=synchronisation",
                                  "Zwangssteuerung=forcing",
                                  "Schrittvariable=step variable",
                                  "Flanke=edge",
                                  "dominantes Aus=dominant off",
                                  "absoluter Druck=absolute pressure"};
    // Links are stored in both directions; asking for German on the first side keeps one of them,
    // so each pair reads "German=English".
    const QStringList pairs = rows(QStringLiteral(
        "SELECT d1.item || '=' || d2.item FROM crossdictionary c JOIN dictionary d1 ON d1.id = "
        "c.iddict1 JOIN dictionary d2 ON d2.id = c.iddict2 WHERE d1.idlang = 7"));
    // Looks for each pair on its own and goes on after a miss, so one run names all the missing
    // terms.
    for (const QString& pair : required)
        EXPECT_TRUE(pairs.contains(pair)) << pair.toStdString();
}

} // namespace
