#include "model/settings/SettingsFolders.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/BackupFiles.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTabWidget>

namespace {

class MainFormFiles : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = createMainForm();
    }
    QString filesFolder() const { return GetFilesFolder(); }
    QString inFiles(const QString& name) const { return filesFolder() + QLatin1Char('/') + name; }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The Save As dialog is answered with name in the Files folder.
    void answerSaveAs(const QString& name, const std::function<void()>& trigger) {
        AnswerModalDialog<QFileDialog> answer(
            [name](QFileDialog* dialog) { ChooseFileAndAccept(dialog, name); });
        trigger();
        answer.Wait();
    }
    QStringList menuCaptions(QMenu* menu) {
        window->FileMenuClick();
        QStringList captions;
        for (const QAction* item : menu->actions())
            captions.append(item->text());
        return captions;
    }
    // A file name of length characters in the Files folder holding a drawing.
    QString drawingWithNameLength(int length) {
        const QString name = QString(length - 5, QLatin1Char('n')) + QStringLiteral(".Zel2");
        const QString path = inFiles(name);
        EXPECT_TRUE(QFile::rename(writeDrawing(inFiles(QStringLiteral("short.Zel2"))), path));
        return path;
    }

    TZelMainForm* window = nullptr;
};

TEST_F(MainFormFiles, SaveAsOffersTheFilesFolderAndRenamesTheTab) {
    QString title;
    QString folder;
    AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("ZEL2"));
        ChooseFileAndAccept(dialog, QStringLiteral("saved"));
    });
    window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    answer.Wait();
    EXPECT_EQ(title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(folder, filesFolder());
    EXPECT_EQ(tabCaptions(), QStringList({"saved.ZEL2"}));
    EXPECT_TRUE(QFile::exists(inFiles(QStringLiteral("saved.ZEL2"))));
    EXPECT_EQ(settings().GetRecentFile(0), inFiles(QStringLiteral("saved.ZEL2")));
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
}

TEST_F(MainFormFiles, ACancelledSaveAsFromTheQuestionKeepsTheTab) {
    window->ActiveDocument()->SetCadChanged(true);
    boxes().answers = {QMessageBox::Yes};
    AnswerModalDialog<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
    window->Action(QStringLiteral("CloseProjectAction"))->trigger();
    answer.Wait();
    EXPECT_TRUE(window->SaveCancelled());
    EXPECT_EQ(window->TabCount(), 1);
}

TEST_F(MainFormFiles, SaveWritesTheFileAndKeepsBackupsUpToFive) {
    const QString file = writeDrawing(inFiles(QStringLiteral("d.Zel2")));
    window->OpenDrawing(file);
    for (int save = 0; save < 7; ++save) {
        window->ActiveDocument()->SetCadChanged(true);
        window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    }
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
    QStringList expected;
    for (int number = 1; number <= 5; ++number)
        expected.append(QStringLiteral("Backup%1: ").arg(number));
    QStringList captions = menuCaptions(window->BackupMenu());
    for (QString& caption : captions)
        caption = caption.left(caption.indexOf(QLatin1Char(':')) + 2);
    EXPECT_EQ(captions, expected);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak6")));
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(MainFormFiles, AFailedSaveKeepsTabDataFileAndBackups) {
    const QString file = drawingWithNameLength(250);
    window->OpenDrawing(file);
    const QByteArray before = contents(file);
    window->ActiveDocument()->SetCadChanged(true);
    boxes().answers = {QMessageBox::Yes};
    window->Action(QStringLiteral("CloseProjectAction"))->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    ASSERT_EQ(window->TabCount(), 1);
    EXPECT_TRUE(window->ActiveDocument()->GetCadChanged());
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(QDir(filesFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(MainFormFiles, AFailedBackupCopyStopsTheSaveWithItsMessage) {
    const QString file = drawingWithNameLength(252);
    window->OpenDrawing(file);
    const QByteArray before = contents(file);
    window->ActiveDocument()->SetCadChanged(true);
    window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    ASSERT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).first(),
              QStringLiteral("Die Sicherungskopie von %1 kann nicht angelegt werden").arg(file));
    EXPECT_TRUE(window->ActiveDocument()->GetCadChanged());
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(QDir(filesFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(MainFormFiles, ABackupOpensWithoutARecentEntryAndSaveAsksForANewName) {
    const QString file = writeDrawing(inFiles(QStringLiteral("d.Zel2")));
    const QString backup = file + QStringLiteral(".bak12");
    ASSERT_TRUE(QFile::copy(file, backup));
    window->OpenDrawing(backup);
    EXPECT_EQ(tabCaptions(), QStringList({"d.Zel2.bak12"}));
    EXPECT_EQ(settings().GetRecentFile(0), QString());
    QString proposed = QStringLiteral("<none>");
    AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    answer.Wait();
    EXPECT_FALSE(proposed.endsWith(QStringLiteral(".bak12")));
}

TEST_F(MainFormFiles, TheBackupMenuListsNumericallyAndNothingForASystemFile) {
    const QString file = writeDrawing(inFiles(QStringLiteral("d.Zel2")));
    for (const char* suffix : {".bak10", ".bak2"})
        ASSERT_TRUE(QFile::copy(file, file + QLatin1String(suffix)));
    window->OpenDrawing(file);
    const QStringList captions = menuCaptions(window->BackupMenu());
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions.at(0).startsWith(QStringLiteral("Backup2: ")));
    EXPECT_TRUE(captions.at(1).startsWith(QStringLiteral("Backup10: ")));
    EXPECT_TRUE(window->BackupMenu()->isEnabled());
    window->ActiveDocument()->SetSystemFile(true);
    EXPECT_TRUE(menuCaptions(window->BackupMenu()).isEmpty());
    EXPECT_FALSE(window->BackupMenu()->isEnabled());
}

TEST_F(MainFormFiles, ABackupOfADrawingInAFolderNamedBakIsListed) {
    const QString file = writeDrawing(home(QStringLiteral("old.bak/d.Zel2")));
    ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".bak1")));
    window->OpenDrawing(file);
    EXPECT_EQ(menuCaptions(window->BackupMenu()).size(), 1);
    EXPECT_EQ(settings().GetRecentFile(0), file);
}

TEST_F(MainFormFiles, RecentFilesShowFilesFolderEntriesWithoutFolderAndOpenByTheirPath) {
    const QString inFolder = writeDrawing(inFiles(QStringLiteral("A&B.Zel2")));
    const QString elsewhere = writeDrawing(home(QStringLiteral("other/e.Zel2")));
    settings().AddRecentFile(elsewhere);
    settings().AddRecentFile(inFolder);
    EXPECT_EQ(menuCaptions(window->RecentFilesMenu()), QStringList({"A&&B.Zel2", elsewhere}));
    window->RecentFilesMenu()->actions().first()->trigger();
    EXPECT_EQ(tabCaptions(), QStringList({"A&B.Zel2"}));
    EXPECT_EQ(window->ActiveDocument()->GetFileName(), inFolder);
}

TEST_F(MainFormFiles, AFullRecentListShowsEveryEntryNewestFirstInTheOpenedFileMenu) {
    QStringList newestFirst;
    for (int i = 0; i < TZelSettingsFile::RecentFileCount; ++i) {
        const QString name = QStringLiteral("r%1.Zel2").arg(i);
        settings().AddRecentFile(writeDrawing(inFiles(name)));
        newestFirst.prepend(name);
    }
    auto* fileMenu = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
    ASSERT_NE(fileMenu, nullptr);
    fileMenu->popup(QPoint(0, 0));
    QStringList shown;
    for (const QAction* item : window->RecentFilesMenu()->actions())
        shown.append(item->text());
    fileMenu->hide();
    EXPECT_EQ(shown, newestFirst);
}

TEST_F(MainFormFiles, AnEmptyRecentListDisablesItsMenu) {
    EXPECT_TRUE(menuCaptions(window->RecentFilesMenu()).isEmpty());
    EXPECT_FALSE(window->RecentFilesMenu()->isEnabled());
}

TEST_F(MainFormFiles, AChangedSystemFileClosedWithYesAsksASecondTime) {
    window->OpenDrawing(writeDrawing(inFiles(QStringLiteral("sys.Zel2"))));
    window->ActiveDocument()->SetSystemFile(true);
    window->ActiveDocument()->SetCadChanged(true);
    boxes().answers = {QMessageBox::Yes, QMessageBox::No};
    window->Action(QStringLiteral("CloseProjectAction"))->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")),
              QStringList({"sys.Zel2 hat sich geändert. Speichern?",
                           "sys.Zel2 ist eine Systemdatei. Trotzdem speichern?"}));
    EXPECT_EQ(window->TabCount(), 0);
}

TEST_F(MainFormFiles, OpenChoosesFromTheFilesFolder) {
    const QString file = writeDrawing(inFiles(QStringLiteral("chosen.ZEL2")));
    QString title;
    AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        EXPECT_EQ(dialog->directory().absolutePath(), filesFolder());
        ChooseFileAndAccept(dialog, QStringLiteral("chosen.ZEL2"));
    });
    window->Action(QStringLiteral("OpenProjectAction"))->trigger();
    answer.Wait();
    EXPECT_EQ(title, QStringLiteral("Projekt öffnen"));
    EXPECT_EQ(tabCaptions(), QStringList({"chosen.ZEL2"}));
}

TEST_F(MainFormFiles, AnUnreadableFileGoesToTheGuardsMessage) {
    const QString bad = writeBrokenDrawing(inFiles(QStringLiteral("bad.Zel2")));
    settings().AddRecentFile(bad);
    menuCaptions(window->RecentFilesMenu());
    window->RecentFilesMenu()->actions().first()->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(window->TabCount(), 1);
    EXPECT_EQ(CadManager().GetCount(), 1);
}

} // namespace
