// A system library that may not be written (installed for every user) opens for reading only: the main
// window's commands that would store into it are off on the "System" page and say why, while the user
// library stays writable.

#include "tests/ui/library/PanelTestEnvironment.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

namespace {

const QString readOnlyMessage = QStringLiteral("Die Systembibliothek ist schreibgeschützt.");
constexpr QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// The system library: root (1) with "Ventile" (2) holding one entry, and the user library's root.
class ReadOnlySystemLibrary : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeSystemLibrary({{2, QStringLiteral("Ventil"), QVariant(), rectangleText(5000000), QString(), 1}});
    }
    void TearDown() override {
        QFile::setPermissions(systemFile(), readable | QFile::WriteOwner);
        PanelTest::TearDown();
    }
    // Opens the system library as the program does at its start, then the window, active for keys.
    void start(QFile::Permissions permissions) {
        ASSERT_TRUE(QFile::setPermissions(systemFile(), permissions));
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        ASSERT_TRUE(m_system->Open(false));
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return window->isActiveWindow(); }));
    }
    // Clicks the tab of the page and the folder in its tree.
    void showPage(bool system, int folderId) {
        QTabBar* tabs = window->LibraryPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(system ? 0 : 1).center());
        ASSERT_EQ(window->IsSystemLibraryActive(), system);
        click(folderId);
    }
    // The item of the menu "Bibliothek" with the caption.
    QAction* libraryMenuItem(const QString& caption) const {
        for (QAction* menu : window->findChild<QMenuBar*>()->actions()) {
            if (menu->text() != QStringLiteral("Bibliothek"))
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == caption)
                    return item;
            }
        }
        return nullptr;
    }
    QAction* exportItem() const { return libraryMenuItem(QStringLiteral("In Bibliothek exportieren..")); }
    QAction* replaceItem() const { return libraryMenuItem(QStringLiteral("In Bibliothek ersetzen")); }
};

struct PermissionCase {
    const char* name;
    QFile::Permissions permissions;
    bool readOnly;
};

void PrintTo(const PermissionCase& row, std::ostream* out) {
    *out << row.name;
}

class SystemLibraryPermissions : public ReadOnlySystemLibrary,
                                 public ::testing::WithParamInterface<PermissionCase> {};

// Nobody's write permission decides even for root, whom the system lets write any file.
TEST_P(SystemLibraryPermissions, DecideWhetherThePageMayStoreParts) {
    start(GetParam().permissions);
    EXPECT_EQ(m_system->IsReadOnly(), GetParam().readOnly);
    showPage(true, 2);
    ASSERT_NE(exportItem(), nullptr);
    ASSERT_NE(replaceItem(), nullptr);
    EXPECT_EQ(exportItem()->isEnabled(), !GetParam().readOnly);
    EXPECT_EQ(replaceItem()->isEnabled(), !GetParam().readOnly);
    const QString why = GetParam().readOnly ? readOnlyMessage : QString();
    EXPECT_EQ(exportItem()->statusTip(), why);
    EXPECT_EQ(replaceItem()->statusTip(), why);
    EXPECT_EQ(window->LibraryPageControl()->tabToolTip(0), why);
    EXPECT_EQ(exportItem()->toolTip(),
              GetParam().readOnly ? readOnlyMessage : QStringLiteral("In Bibliothek exportieren.."));
    // Its shortcut asks for the export only where the export may store the part.
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")).size(), GetParam().readOnly ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, SystemLibraryPermissions,
    ::testing::Values(PermissionCase{"NoOneMayWrite", readable, true},
                      PermissionCase{"OwnerMayWrite", readable | QFile::WriteOwner, false}),
    [](const ::testing::TestParamInfo<PermissionCase>& row) { return std::string(row.param.name); });

TEST_F(ReadOnlySystemLibrary, TheUserPageStaysWritableAndTheSystemPageTurnsTheCommandsOffAgain) {
    start(readable);
    showPage(true, 2);
    EXPECT_FALSE(exportItem()->isEnabled());
    showPage(false, RootId);
    EXPECT_TRUE(exportItem()->isEnabled());
    EXPECT_TRUE(replaceItem()->isEnabled());
    EXPECT_TRUE(exportItem()->statusTip().isEmpty());
    EXPECT_EQ(exportItem()->toolTip(), QStringLiteral("In Bibliothek exportieren.."));
    EXPECT_FALSE(m_user->IsReadOnly());
    showPage(true, 2);
    EXPECT_FALSE(exportItem()->isEnabled());
    EXPECT_FALSE(replaceItem()->isEnabled());
}

TEST_F(ReadOnlySystemLibrary, ItsShortcutsStoreNothingAndAStoreIsRefusedWithTheReason) {
    start(readable);
    showPage(true, 2);
    const QByteArray before = bytesOf(systemFile());
    TLRectangle::CreateAt(window->ActiveDraft()->FindLayer(QStringLiteral("Drawing")), window->ActiveDraft(),
                          0, 0, 1000000, 1000000)
        ->Select();
    boxes().answers = {QMessageBox::Yes, QMessageBox::Yes};
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(boxes().Texts(QStringLiteral("Ask")).isEmpty());
    m_system->AddEntry(rectangleText(1000000), QStringLiteral("Neu"));
    m_system->RenameFolder(QStringLiteral("Anders"));
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList({readOnlyMessage, readOnlyMessage}));
    EXPECT_EQ(bytesOf(systemFile()), before);
}

} // namespace
