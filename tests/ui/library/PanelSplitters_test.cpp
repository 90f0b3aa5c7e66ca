#include "tests/support/ui/UserInput.h"
#include "tests/ui/library/PanelTestEnvironment.h"

#include <QScreen>
#include <QSplitter>

namespace {

// The program started and ended again and again: the window shown maximised as at every start, closed
// with its settings written to the file and read back from it by the next start.
class PanelSplitters : public PanelTest {
protected:
    void start() {
        window = createMainForm();
        window->showMaximized();
        ASSERT_TRUE(WaitUntil([this] { return isLaidOutMaximised(); }));
        QCoreApplication::processEvents();
    }
    void closeAndSave() {
        freeMainForm();
        window = nullptr;
        ASSERT_TRUE(settings().UpdateFile());
        FormSettings = nullptr;
        CreateSettingsObjects();
        FormSettings = ZelSettings();
    }
    void showPage(bool system) {
        window->LibraryPageControl()->setCurrentIndex(system ? 0 : 1);
        QCoreApplication::processEvents();
    }
    // Drags the handle above the page's catalogue by distance pixels; the catalogue's height after it.
    int dragCatalogueHandle(bool system, int distance) {
        showPage(system);
        DragSplitterHandle(splitter(system), 1, distance);
        QCoreApplication::processEvents();
        return grid(system)->height();
    }
    QSplitter* splitter(bool system) const { return static_cast<QSplitter*>(grid(system)->parentWidget()); }
    static int stored(const char* key) {
        return settings().ReadInteger(QStringLiteral("ZelMainForm.Splitter"), QLatin1String(key), -1);
    }

private:
    bool isLaidOutMaximised() const {
        return window->isMaximized() &&
               window->frameGeometry().size() == window->screen()->availableGeometry().size();
    }
};

TEST_F(PanelSplitters, KeepTheCatalogueHeightsTheUserLeftOverTenMaximisedStarts) {
    start();
    const int designed = grid(true)->height();
    const int systemHeight = dragCatalogueHandle(true, 60);
    const int userHeight = dragCatalogueHandle(false, 30);
    ASSERT_EQ(systemHeight, designed - 60);
    ASSERT_EQ(userHeight, designed - 30);
    for (int run = 0; run < 10; ++run) {
        closeAndSave();
        EXPECT_EQ(stored("SystemCatalogueGrid.Height"), systemHeight) << "run " << run;
        EXPECT_EQ(stored("UserCatalogueGrid.Height"), userHeight) << "run " << run;
        start();
        // The program opens on the "System" page; every other run the user looks at the "Nutzer" page
        // too, so the page left hidden at the close alternates.
        EXPECT_EQ(grid(true)->height(), systemHeight) << "run " << run;
        EXPECT_GT(splitter(true)->sizes().value(0), 0) << "the folder tree stays visible, run " << run;
        if (run % 2 == 1) {
            showPage(false);
            EXPECT_EQ(grid(false)->height(), userHeight) << "run " << run;
        }
    }
}

TEST_F(PanelSplitters, StoreTheCatalogueNotTheFolderTreeAndTheDesignForAPageNeverShown) {
    start();
    closeAndSave();
    EXPECT_EQ(stored("SystemCatalogueGrid.Height"), TCatalogueGrid::DefaultHeight);
    EXPECT_EQ(stored("UserCatalogueGrid.Height"), TCatalogueGrid::DefaultHeight)
        << "never shown: it keeps the height it was designed with, not that of a page never laid out";
    EXPECT_EQ(stored("SystemLibraryTreeView.Height"), -1);
    EXPECT_EQ(stored("UserLibraryTreeView.Height"), -1);
    start();
    showPage(false);
    EXPECT_EQ(grid(false)->height(), TCatalogueGrid::DefaultHeight);
}

} // namespace
