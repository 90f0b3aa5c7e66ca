/*
 * Drives the main window through its File menu commands and checks what they leave in the files
 * folder, the tabs, the recent list and the message boxes. A test first puts drawings on disk,
 * then queues replies in boxes().answers for message boxes and sets up an AnswerModalDialog for a
 * file dialog, and then triggers the action. The answer has to be set up before the trigger, and
 * Wait comes before the checks, since the lambdas fill the locals being checked. MainFormFiles
 * holds the window and the path helpers; ProtectedDrawing adds a read-only drawing with a backup,
 * and DamagedFiles runs one test body over several kinds of broken file.
 */
#include "cad/shapes/Rectangle.h"
#include "model/settings/SettingsFolders.h"
#include "tests/support/cad/CutFileOperations.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/BackupFiles.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace {

class MainFormFiles : public UiTest {
protected:
    // The base environment is set up before the form is created, so the window starts with the
    // test's own settings and folders.
    void SetUp() override {
        UiTest::SetUp();
        window = createMainForm();
    }
    QString filesFolder() const { return GetFilesFolder(); }
    QString inFiles(const QString& name) const { return filesFolder() + QLatin1Char('/') + name; }
    // The ASSERT leaves this helper alone, not the test that called it: after a failed open the
    // test is marked as failed but runs on.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A file that can't be opened yields the marker "<missing>" instead of an empty array, so a
    // lost file differs from an empty one in a comparison. Two missing files compare equal,
    // though.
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
    // FileMenuClick runs before the entries are read, so the captions reflect the present state of
    // the document and the settings. Some tests call this for that refresh alone and then use the
    // menu's actions.
    QStringList menuCaptions(QMenu* menu) {
        window->FileMenuClick();
        QStringList captions;
        for (const QAction* item : menu->actions())
            captions.append(item->text());
        return captions;
    }
    // A file name of length characters in the Files folder holding a drawing.
    QString drawingWithNameLength(int length) {
        // The ending ".Zel2" takes 5 of the characters: a length of 250 gives 245 times "n" plus
        // the ending.
        const QString name = QString(length - 5, QLatin1Char('n')) + QStringLiteral(".Zel2");
        const QString path = inFiles(name);
        // The drawing is written under a short name and then renamed, so only the rename has to
        // cope with the long name. EXPECT is used because an ASSERT can't stand in a function that
        // returns a value.
        EXPECT_TRUE(QFile::rename(writeDrawing(inFiles(QStringLiteral("short.Zel2"))), path));
        return path;
    }

    // Set anew in SetUp for every test; this class doesn't delete it.
    TZelMainForm* window = nullptr;
};

// The dialog is answered with "saved", without an ending; the default suffix ZEL2 turns it into
// saved.ZEL2, which must then appear alike in the tab, on disk and as the newest recent file.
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

// Yes to the question whether to save leads on to Save As, because the new document has no file
// yet. Rejecting that dialog has to stop the closing as well, or the unsaved changes would go with
// the tab.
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
    // Seven saves are two more than the five backups kept, so the rotation has to drop old ones.
    // The document is marked as changed before each save, as the save before it clears that mark.
    for (int save = 0; save < 7; ++save) {
        window->ActiveDocument()->SetCadChanged(true);
        window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    }
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
    QStringList expected;
    for (int number = 1; number <= 5; ++number)
        expected.append(QStringLiteral("Backup%1: ").arg(number));
    QStringList captions = menuCaptions(window->BackupMenu());
    // What follows the colon varies, so the caption is cut after the colon and the space: in
    // "Backup1: ..." the colon has index 7, and left(9) leaves "Backup1: ".
    for (QString& caption : captions)
        caption = caption.left(caption.indexOf(QLatin1Char(':')) + 2);
    EXPECT_EQ(captions, expected);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak6")));
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// With 250 characters the name of the first backup has 250 + 5 = 255, which still fits the usual
// limit of 255 bytes for a file name. The save must fail all the same, with one message, and leave
// the tab open, the changed mark set, the old bytes in place and no backup behind.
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

// With 252 characters the ending ".bak1" makes 257, over the usual limit of 255, so already the
// backup copy fails. The save must stop there, before the drawing itself is touched, and name the
// drawing in its message.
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

// A save over a drawing with five backups is cut after each of its file operations in turn, then the
// drawing is saved again: the drawing is never damaged, and afterwards the backups hold every version in
// order, without a hole, with nothing else left in the folder.
TEST_F(MainFormFiles, ASaveCutAtAnyStepLosesNoVersionOnceSavedAgain) {
    const QString file = writeDrawing(inFiles(QStringLiteral("d.Zel2")));
    window->OpenDrawing(file);
    TLZelCAD* document = window->ActiveDocument();
    // The layer is looked up once and used in all rounds, since the document stays open while its
    // file on disk is replaced.
    TLLayer* drawing = document->GetDraft()->FindLayer(QStringLiteral("Drawing"));
    const QByteArray first = "version A";
    // One more shape makes the next save's text differ from every one before.
    const auto changeAndSave = [&] {
        TLRectangle::CreateAt(drawing, document->GetDraft(), 0, 0, 10000000, 10000000);
        document->SetCadChanged(true);
        window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    };
    int cut = 0;
    // The rounds cut after 0, 1, 2 and more operations. The first round whose save ends before its
    // cut is reached sets wasCut to false and is the last one; it is checked like the others.
    for (bool wasCut = true; wasCut; ++cut) {
        ASSERT_LT(cut, 40) << "a save that never ends";
        SCOPED_TRACE(cut);
        // Hidden files are removed too, so that nothing left over from the round before can pass
        // for a result of this one.
        for (const QString& name : QDir(filesFolder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(inFiles(name));
        // The list runs from the newest version to the oldest: index 0 is the drawing itself and
        // index n the backup with number n. The entries are short distinct texts, so a swapped or
        // lost backup shows up at once.
        QList<QByteArray> versions = {first};
        writeFile(file, first);
        for (int number = 1; number <= TBackupRotation::MaxBackups; ++number) {
            versions.append("older " + QByteArray::number(number));
            writeFile(TBackupRotation::BackupName(file, number), versions.last());
        }
        {
            TCutFileOperations operations(cut);
            changeAndSave();
            wasCut = operations.WasCut();
        }
        // After the cut the drawing holds either the old bytes or the complete new ones. In the
        // second case the cut save counts as a version of its own and goes to the front of the
        // list; the closing "end" shows that it wasn't written halfway.
        const QByteArray afterCut = contents(file);
        if (afterCut != first) {
            EXPECT_TRUE(TLCad::ReadDrawingFileText(file).trimmed().endsWith(QStringLiteral("end")));
            versions.prepend(afterCut);
        }
        changeAndSave();
        // If the cut came before the drawing was replaced, the list is now new, "version A", older
        // 1 and so on, so backup 1 must hold "version A" and backup 5 "older 4". If it came after,
        // backup 2 holds "version A" and backup 5 "older 3". Entries beyond index 5 have dropped
        // out of the rotation.
        versions.prepend(contents(file));
        EXPECT_NE(versions.at(0), versions.at(1));
        QStringList expectedFiles = {QStringLiteral("d.Zel2")};
        for (int number = 1; number <= TBackupRotation::MaxBackups; ++number) {
            EXPECT_EQ(contents(TBackupRotation::BackupName(file, number)), versions.at(number)) << number;
            expectedFiles.append(QStringLiteral("d.Zel2.bak%1").arg(number));
        }
        // The full listing, hidden files included, also catches a temporary file that the cut save
        // left and the next one didn't clear away.
        EXPECT_EQ(QDir(filesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedFiles);
    }
    // The counter has also been raised for the final uncut round, so 10 here means nine cut saves
    // and one complete one.
    EXPECT_GE(cut, 10) << "the copy, the write, the rename and every step of the backups were each cut";
}

// A drawing made read-only (no write permission for anyone; the test also holds when it runs as the
// administrator, who could write the file all the same) with a backup beside it.
class ProtectedDrawing : public MainFormFiles {
protected:
    // The permissions are taken away last, after the drawing has been written, opened, marked as
    // changed and read into before. The read permissions stay, so that the tests can still compare
    // its contents.
    void SetUp() override {
        MainFormFiles::SetUp();
        file = writeDrawing(inFiles(QStringLiteral("d.Zel2")));
        writeFile(TBackupRotation::BackupName(file, 1), "older");
        window->OpenDrawing(file);
        window->ActiveDocument()->SetCadChanged(true);
        before = contents(file);
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // The owner gets the write permission back before the base class tears down, so its clean-up
    // meets an ordinary file.
    void TearDown() override {
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        MainFormFiles::TearDown();
    }
    // Sorted by name and with hidden files, so a test can compare the whole folder with a fixed
    // list.
    QStringList folderFiles() const {
        return QDir(filesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString protectedMessage() const {
        return QStringLiteral("Die Datei %1 ist schreibgeschützt und wird nicht überschrieben.").arg(file);
    }

    QString file;
    QByteArray before;
};

// The refusal leads straight on to Save As, which proposes the drawing's own name. Saving under
// another name moves the tab to the copy and clears the changed mark, while the protected file and
// its backup keep their bytes and no further backup appears.
TEST_F(ProtectedDrawing, SaveLeavesItAndItsBackupsAndOffersSaveAs) {
    QString title;
    QString proposed;
    AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        ChooseFileAndAccept(dialog, QStringLiteral("copy.Zel2"));
    });
    window->Action(QStringLiteral("SaveProjectAction"))->trigger();
    answer.Wait();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList{protectedMessage()});
    EXPECT_EQ(title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(proposed, QStringLiteral("d.Zel2"));
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(contents(TBackupRotation::BackupName(file, 1)), QByteArray("older"));
    EXPECT_EQ(folderFiles(), QStringList({"copy.Zel2", "d.Zel2", "d.Zel2.bak1"}));
    EXPECT_EQ(tabCaptions(), QStringList({"copy.Zel2"}));
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
}

TEST_F(ProtectedDrawing, SaveAsOntoItAsksAgainAndACancelKeepsEverything) {
    // Both answers are created inside the first dialog's lambda but must outlive it, so they are
    // kept out here in optionals.
    std::optional<AnswerModalDialog<QMessageBox>> overwrite;
    std::optional<AnswerModalDialog<QFileDialog>> second;
    bool askedAgain = false;
    // The order matters: accepting an existing name brings up the overwrite question, so its
    // answer is set up before the accept. The answer for the second file dialog follows after it,
    // so that it isn't given to the first dialog.
    AnswerModalDialog<QFileDialog> first([&](QFileDialog* dialog) {
        overwrite.emplace([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        ChooseFileAndAccept(dialog, QStringLiteral("d.Zel2"));
        second.emplace([&](QFileDialog* again) {
            askedAgain = true;
            again->reject();
        });
    });
    window->Action(QStringLiteral("SaveAsAction"))->trigger();
    first.Wait();
    // Using an empty optional would be undefined behaviour, so the test stops here if the first
    // dialog's lambda didn't get that far.
    ASSERT_TRUE(second.has_value());
    second->Wait();
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList{protectedMessage()});
    EXPECT_TRUE(window->SaveCancelled());
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(folderFiles(), QStringList({"d.Zel2", "d.Zel2.bak1"}));
    EXPECT_TRUE(window->ActiveDocument()->GetCadChanged());
}

// The number 12 lies above the five backups kept, so the ending has to be recognised by its form
// and not by its range. Save must not write back into the backup: it asks for a name, and the
// proposal may not end in .bak12.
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

// Sorted as text, "10" would come before "2"; the menu must list Backup2 first. Marking the same
// document as a system file then empties and disables the menu, although the backups are still on
// disk.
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

// Only the file's own name may decide whether something is a backup. A check that looks for ".bak"
// in the whole path would take this drawing for one, and keep it out of the recent list.
TEST_F(MainFormFiles, ABackupOfADrawingInAFolderNamedBakIsListed) {
    const QString file = writeDrawing(home(QStringLiteral("old.bak/d.Zel2")));
    ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".bak1")));
    window->OpenDrawing(file);
    EXPECT_EQ(menuCaptions(window->BackupMenu()).size(), 1);
    EXPECT_EQ(settings().GetRecentFile(0), file);
}

// A single "&" in a menu text marks the shortcut letter, so the entry has to read "A&&B.Zel2" to
// show one. The path to open can't be taken from the caption for that reason, and the tab must
// show the plain name.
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
        // Each added file becomes the newest, so the expected list grows at the front: after r0,
        // r1 and r2 it reads r2, r1, r0.
        newestFirst.prepend(name);
    }
    auto* fileMenu = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
    ASSERT_NE(fileMenu, nullptr);
    // The File menu is really opened here instead of calling FileMenuClick, which proves that
    // opening it is enough to fill the submenu.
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

// The replies are used in the order of the questions: Yes to saving, then No to overwriting a
// system file. The No gives up the save but not the closing, so no tab is left.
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

// The recent list leads to the broken file without a dialog. One message must appear, and the tab
// and document counts of 1 show that no half-read document stays behind.
TEST_F(MainFormFiles, AnUnreadableFileGoesToTheGuardsMessage) {
    const QString bad = writeBrokenDrawing(inFiles(QStringLiteral("bad.Zel2")));
    settings().AddRecentFile(bad);
    menuCaptions(window->RecentFilesMenu());
    window->RecentFilesMenu()->actions().first()->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(window->TabCount(), 1);
    EXPECT_EQ(CadManager().GetCount(), 1);
}

// A drawing file, damaged or foreign, opened through "Projekt öffnen..".
enum class Damage { CutInsideABlock, CutAfterAnInnerEnd, CutAtTheLastEnd, Png, Empty, PlainText };
// Warned opens what could be read, with a message and the changed mark; Opened gives neither
// message nor mark; Refused opens no tab and leaves the file as it is.
enum class Outcome { Warned, Opened, Refused };

struct DamagedFileCase {
    const char* name;
    Damage damage;
    Outcome outcome;
};

class DamagedFiles : public MainFormFiles, public ::testing::WithParamInterface<DamagedFileCase> {
protected:
    // The lines of a drawing file of two rectangles on the drawing layer, as the program writes it.
    QStringList writtenDrawingLines() {
        std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
        TLDraft* draft = document->GetDraft();
        TLLayer* layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        TLRectangle::CreateAt(layer, draft, 0, 0, 10000000, 10000000);
        TLRectangle::CreateAt(layer, draft, 20000000, 0, 30000000, 10000000);
        const QString path = inFiles(QStringLiteral("whole.Zel2"));
        document->SaveToFile(path);
        return TLCad::ReadDrawingFileText(path).split(QStringLiteral("\r\n"));
    }
    // The index of the first line from `from` on whose first word is `keyword` and which holds `part`.
    static qsizetype lineIndex(const QStringList& lines, const QString& keyword, const QString& part,
                               qsizetype from = 0) {
        for (qsizetype i = from; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            if (line.section(QLatin1Char(' '), 0, 0).compare(keyword, Qt::CaseInsensitive) == 0 &&
                line.contains(part))
                return i;
        }
        // The failure is recorded without leaving the function, and the last index is returned so
        // that callers still index within the list.
        ADD_FAILURE() << "no line " << keyword.toStdString() << " " << part.toStdString();
        return lines.size() - 1;
    }
    // The text as the program writes a file: UTF-8 with a byte-order mark.
    static QByteArray asWritten(const QString& text) {
        return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    }
    // The lines up to and including lastLine, each with its line end.
    static QByteArray cutAfter(const QStringList& lines, qsizetype lastLine) {
        return asWritten(lines.mid(0, lastLine + 1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    static QByteArray png() {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The file's contents; for a drawing cut short, lastLine is the index of the last line it holds.
    QByteArray contentsFor(Damage damage, qsizetype& lastLine) {
        const QStringList lines = writtenDrawingLines();
        const qsizetype firstRectangle =
            lineIndex(lines, QStringLiteral("object"), QStringLiteral("TLRectangle"));
        switch (damage) {
        case Damage::CutInsideABlock:
            // The search starts one line after the first rectangle and so finds the second; the +
            // 1 keeps one more line, which leaves that block open.
            lastLine = lineIndex(lines, QStringLiteral("object"), QStringLiteral("TLRectangle"),
                                 firstRectangle + 1) +
                       1;
            return cutAfter(lines, lastLine);
        case Damage::CutAfterAnInnerEnd:
            // The first "end" from the first rectangle on closes an inner block, while the blocks
            // around it stay open. A file that finishes with "end" must therefore still count as
            // incomplete.
            lastLine = lineIndex(lines, QStringLiteral("end"), QString(), firstRectangle);
            return cutAfter(lines, lastLine);
        case Damage::CutAtTheLastEnd:
            // Only white space at the ends is lost, such as the last line end. All blocks are
            // closed, so this file has to open without a warning.
            return asWritten(lines.join(QStringLiteral("\r\n")).trimmed());
        case Damage::Png:
            return png();
        case Damage::Empty:
            return QByteArray();
        case Damage::PlainText:
            // The text has a line with "=" and an "end", much like a drawing, but no object; these
            // alone must not make it pass as one.
            return QByteArrayLiteral("Einkaufsliste\r\nBrot = 2\r\nend\r\n");
        }
        return QByteArray();
    }
    void openThroughTheMenu(const QString& name) {
        AnswerModalDialog<QFileDialog> answer(
            [&](QFileDialog* dialog) { ChooseFileAndAccept(dialog, name); });
        window->Action(QStringLiteral("OpenProjectAction"))->trigger();
        answer.Wait();
    }
};

// Writes the damaged bytes, opens them through the menu and then follows the expected outcome: the
// refused and the cleanly opened case return early, and the rest of the body is for the warning.
TEST_P(DamagedFiles, OpenWithAWarningOrAreRefused) {
    const DamagedFileCase& item = GetParam();
    qsizetype lastLine = -1;
    const QByteArray bytes = contentsFor(item.damage, lastLine);
    const QString name = QStringLiteral("damaged.Zel2");
    const QString path = inFiles(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered; otherwise the window could read a shorter file
    // than the one intended.
    file.close();
    const QStringList linesWritten = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    const QStringList tabsBefore = tabCaptions();

    openThroughTheMenu(name);

    if (item.outcome == Outcome::Refused) {
        EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
                  QStringList({QStringLiteral("Die Datei %1 ist keine Zeichnung: sie enthält weder einen "
                                              "Dateikopf noch ein Objekt.")
                                   .arg(path)}));
        // Apart from the message, a refusal may leave no trace: the same tabs, another active
        // document and unchanged bytes on disk.
        EXPECT_EQ(tabCaptions(), tabsBefore);
        EXPECT_NE(window->ActiveDocument()->GetFileName(), path);
        EXPECT_EQ(contents(path), bytes);
        return;
    }
    EXPECT_EQ(window->CadFilesPageControl()->tabText(window->CadFilesPageControl()->currentIndex()), name);
    EXPECT_EQ(window->ActiveDocument()->GetFileName(), path);
    TLLayer* drawing = window->ActiveDraft()->FindLayer(QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    if (item.outcome == Outcome::Opened) {
        EXPECT_TRUE(boxes().boxes.isEmpty());
        EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
        EXPECT_EQ(drawing->ChildCount(), 2);
        return;
    }
    const QString expected =
        QStringLiteral("Die Datei %1 ist unvollständig: sie endet mitten in einem Objekt.\r\n"
                       "Zuletzt gelesen wurde Zeile %2: %3\r\n"
                       "Geöffnet ist, was bis dahin gelesen wurde; die Zeichnung gilt als geändert.")
            .arg(path)
            .arg(lastLine + 1)
            .arg(linesWritten.at(lastLine).trimmed());
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList({expected}));
    EXPECT_TRUE(window->ActiveDocument()->GetCadChanged());
    EXPECT_EQ(window->PanelText(TZelMainForm::spChanged), QStringLiteral("geändert"));
    // The first rectangle must survive in both cut cases. The second was either just begun or not
    // reached, so no exact count is demanded.
    EXPECT_GE(drawing->ChildCount(), 1);
}

// CutAtTheLastEnd is the counterpart to the two real cuts: it shows that the warning depends on
// open blocks, not on a missing last line end.
INSTANTIATE_TEST_SUITE_P(
    MainForm, DamagedFiles,
    ::testing::Values(DamagedFileCase{"CutInsideABlock", Damage::CutInsideABlock, Outcome::Warned},
                      DamagedFileCase{"CutAfterAnInnerEnd", Damage::CutAfterAnInnerEnd, Outcome::Warned},
                      DamagedFileCase{"CutAtTheLastEnd", Damage::CutAtTheLastEnd, Outcome::Opened},
                      DamagedFileCase{"Png", Damage::Png, Outcome::Refused},
                      DamagedFileCase{"Empty", Damage::Empty, Outcome::Refused},
                      DamagedFileCase{"PlainText", Damage::PlainText, Outcome::Refused}),
    CaseName());

} // namespace
