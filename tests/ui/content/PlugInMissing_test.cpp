// A missing plug-in costs only what it serves: the teaching content's film and document windows say in
// German which file is missing, and the program goes on.

#include "cad/utils/ScopedValue.h"
#include "tests/ui/content/ContentDatabaseFixture.h"
#include "ui/PlugInLibrary.h"
#include "ui/UiServices.h"
#include "ui/content/BaseViewer.h"
#include "ui/content/ContentViewers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// The caption to trigger and the complete message expected for it, including the name of the
// library file.
struct MissingPlugInCase {
    std::string name;
    friend void PrintTo(const MissingPlugInCase& testCase, std::ostream* out) { *out << testCase.name; }
    QString menuItem;
    QString message;
};

class MissingPlugInTest : public ContentTest, public testing::WithParamInterface<MissingPlugInCase> {
protected:
    // The real viewers are registered so that opening an item gets as far as looking for its
    // plug-in. The folder is created but left empty: it exists, and only the library in it is
    // missing.
    void SetUp() override {
        ContentTest::SetUp();
        RegisterContentViewers();
        ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("noplugins"))));
        m_folder.emplace(UiServices().PlugInFolder, home(QStringLiteral("noplugins")));
    }
    void TearDown() override {
        // Ends the replaced plug-in folder before the base class clears up, so the setting does
        // not reach other tests.
        m_folder.reset();
        ContentTest::TearDown();
    }

    // Optional because the guard takes its target and value on construction, and the folder is
    // only made in SetUp().
    std::optional<TScopedValue<QString>> m_folder;
};

TEST_P(MissingPlugInTest, TheTeachingMenuItemSaysWhichFileIsMissing) {
    {
        // The block ends the writer's life before the form opens the database.
        ContentDatabaseWriter db(databasePath());
        const int film = db.content(QStringLiteral("Einführung"), 5, "film");
        const int manual = db.content(QStringLiteral("Handbuch"), 1, "%PDF-1.4");
        // Item name and caption are the same text, which is also the text that the case looks for
        // in the menu.
        db.mainCaption(db.mainItem(QStringLiteral("Filme"), 1), 7, QStringLiteral("Filme"), film);
        db.mainCaption(db.mainItem(QStringLiteral("Handbuch"), 2), 7, QStringLiteral("Handbuch"), manual);
    }
    TZelMainForm* window = createMainForm();
    QAction* item = nullptr;
    for (QAction* action : window->DidacticMenu()->actions()) {
        if (action->text() == GetParam().menuItem)
            item = action;
    }
    // Stops the test here if the menu was not built, since the next step uses the pointer.
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_EQ(errors(), QStringList(GetParam().message));
    // Looks through all windows without a parent for a viewer that was created before its plug-in
    // turned out to be missing. The main form is among them but is not a TBaseViewerForm.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TBaseViewerForm*>(widget)) << "no half-made viewer is left";
    // A second message shows that the failure is not remembered: every attempt looks again and
    // reports again.
    item->trigger();
    EXPECT_EQ(errors().size(), 2) << "the plug-in is looked for again";
}

// Each kind of content depends on its own library: the film of type 5 on ZEL_Media.so, the
// document of type 1 on ZEL_PDF.so.
INSTANTIATE_TEST_SUITE_P(
    PlugIns, MissingPlugInTest,
    testing::Values(MissingPlugInCase{"Films", QStringLiteral("Filme"),
                                      QStringLiteral("Das Abspielen von Filmen ist nicht möglich: Die "
                                                     "Programmbibliothek \"ZEL_Media.so\" fehlt oder passt "
                                                     "nicht zu diesem Programm.")},
                    MissingPlugInCase{"Documents", QStringLiteral("Handbuch"),
                                      QStringLiteral("Die Anzeige von PDF-Dokumenten ist nicht möglich: Die "
                                                     "Programmbibliothek \"ZEL_PDF.so\" fehlt oder passt "
                                                     "nicht zu diesem Programm.")}),
    CaseName());

} // namespace
