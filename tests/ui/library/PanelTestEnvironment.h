#pragma once

// The library panel's tests run the real main window, in German, over real library files that the test
// makes: a user library in a folder of the test's home (created by its first open) and, where a test asks
// for it, a system library. Move requests read a clock the test sets.

#include "cad/core/ClassList.h"
#include "cad/shapes/Rectangle.h"
#include "tests/ui/library/LibraryTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/library/CatalogueGrid.h"
#include "ui/library/DBTreeView.h"
#include "ui/library/LibraryDataModules.h"

#include <QAction>
#include <QDir>
#include <QTabWidget>
#include <memory>

class PanelTest : public LibraryTest {
protected:
    static constexpr int RootId = 1;

    void SetUp() override {
        LibraryTest::SetUp();
        m_user = std::make_unique<TZelUserLibraryDataModule>(nullptr, userFolder());
        ZelUserLibraryDataModule = m_user.get();
        ASSERT_TRUE(m_user->Open(false));
    }
    void TearDown() override {
        freeMainForm();
        ZelUserLibraryDataModule = nullptr;
        ZelSystemLibraryDataModule = nullptr;
        m_user.reset();
        m_system.reset();
        UiServices().CatalogueDragRunner = {};
        UiServices().MainWindow = {};
        LibraryTest::TearDown();
    }

    // The system library of the library tests with the given entries, opened.
    void makeSystemLibrary(const QList<Entry>& entries) {
        writeSystemLibrary(entries);
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        ASSERT_TRUE(m_system->Open(false));
    }

    // The window with the user page shown and the test's clock.
    TZelMainForm* openWindow() {
        window = createShownMainForm();
        window->SetLibraryClock([this] { return now; });
        window->LibraryPageControl()->setCurrentIndex(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return window;
    }

    static void addFolder(TZelLibraryDataModule* library, int id, int parentId, const QString& name) {
        library->ExecSQL(
            QStringLiteral("insert into Tree (ID, Description, IDParent, SortOrder) values (?, ?, ?, ?)"),
            {id, name, parentId, id});
    }
    static void addEntry(TZelLibraryDataModule* library, int id, int folderId, const QString& name,
                         const QVariant& text) {
        library->ExecSQL(
            QStringLiteral("insert into Catalogue (ID, IDTRee, Description, ContentW, SortOrder) "
                           "values (?, ?, ?, ?, ?)"),
            {id, folderId, name, text, id});
    }
    static int parentOf(TZelLibraryDataModule* library, int folderId) {
        return library->QueryInteger(QStringLiteral("select IDParent from Tree where ID = ?"),
                                     QStringLiteral("IDParent"), {folderId});
    }
    static int folderOfEntry(TZelLibraryDataModule* library, int entryId) {
        return library->QueryInteger(QStringLiteral("select IDTRee from Catalogue where ID = ?"),
                                     QStringLiteral("IDTRee"), {entryId});
    }

    TLDBTreeView* tree(bool system = false) const { return window->LibraryTreeView(system); }
    TCatalogueGrid* grid(bool system = false) const { return window->CatalogueGrid(system); }
    QAction* action(const char* name) const { return window->Action(QLatin1String(name)); }
    // Clicks folderId in the shown tree; the tree tells of it after the click's event.
    void click(int folderId) {
        ASSERT_TRUE(window->ActiveLibraryTreeView()->SelectFolder(folderId));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Selects a folder and shows its entries at once (the catalogue otherwise follows 100 ms later).
    void showFolder(int folderId, bool system = false) {
        ASSERT_TRUE(tree(system)->SelectFolder(folderId));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        TZelLibraryDataModule* library =
            system ? static_cast<TZelLibraryDataModule*>(m_system.get()) : m_user.get();
        library->ScrollTimerTimer();
    }

    // The drawing text of a part made on a scratch drawing.
    static QString partText(const std::function<TLShape*(TLLayer*, TLDraft*)>& make) {
        std::unique_ptr<TLZelCAD> scratch(TLCad::Create<TLZelCAD>());
        TLZelDraft* scratchDraft = scratch->GetZelDraft();
        TLLayer* layer = scratchDraft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        make(layer, scratchDraft)->Select();
        return scratchDraft->GetSelectionAsText();
    }
    static QString rectangleText(int size) {
        return partText([size](TLLayer* layer, TLDraft* on) {
            return TLRectangle::CreateAt(layer, on, 0, 0, size, size);
        });
    }

    qint64 now = 1000000;
    TZelMainForm* window = nullptr;
    std::unique_ptr<TZelUserLibraryDataModule> m_user;
    std::unique_ptr<TZelSystemLibraryDataModule> m_system;
};
