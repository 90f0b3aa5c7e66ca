// The main window's file commands: open, save, Save As, the recent-files and backup submenus.

#include "ui/MainForm.h"
#include "ui/WaitCursor.h"

#include "cad/utils/Utils.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/settings/SettingsFolders.h"
#include "model/settings/ZelSettings.h"
#include "ui/BackupFiles.h"
#include "ui/FileIdentity.h"
#include "ui/MessageBoxService.h"
#include "ui/Splash.h"
#include "ui/partslist/PartListManager.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>

namespace {

// Drawing files without regard to the case of their extension.
QString drawingFilter() {
    return TZelMainForm::tr("ZEL2-Dateien (*.[Zz][Ee][Ll]2)");
}
// QFileDialog appends this suffix to a name typed without one, so "plan" is saved as "plan.ZEL2".
// It has to match drawingFilter, or a file just saved would be missing from the open dialog.
const QString drawingSuffix = QStringLiteral("ZEL2");

QString dialogTitle(const QAction* action) {
    QString caption = action->text();
    caption.remove(QLatin1Char('&'));
    return RemoveTrailingDots(caption);
}

// Shared by opening and saving, which then differ in accept mode and selection. Qt's own dialog is
// used, and the filter details are hidden so that the user does not see the bracketed pattern of
// drawingFilter.
void prepareDrawingDialog(QFileDialog& dialog, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(drawingFilter());
    dialog.setDefaultSuffix(drawingSuffix);
    dialog.setDirectory(folder);
}

// Tells the user when fileName exists and may not be written, and answers whether it did: the saving rename
// would put a new file in the place of a protected one, so such a file is never replaced.
bool refusesProtectedFile(QWidget* parent, const QString& fileName) {
    if (!IsWriteProtected(fileName))
        return false;
    MessageBoxes().ShowError(
        parent,
        TZelMainForm::tr("Die Datei %1 ist schreibgeschützt und wird nicht überschrieben.").arg(fileName));
    return true;
}

} // namespace

// Loads the file into a document that belongs to no tab yet and shows it only when reading has
// succeeded, so a failed load leaves the open tabs as they were. A path that is no existing file
// is passed over without a message; for one already open, its tab is brought forward instead.
void TZelMainForm::OpenDrawing(const QString& fileName) {
    if (!QFileInfo(fileName).isFile() || IsAlreadyOpen(fileName))
        return;
    TLZelCAD* document = NewDocument(false);
    ReadOutcome outcome;
    try {
        const TWaitCursor waitCursor;
        outcome = document->LoadFromFile(fileName);
    } catch (...) {
        delete document;
        throw;
    }
    // Has to be asked before ShowDocumentInTab, which changes the tabs: the catch block below
    // needs to know whether the document took over an existing tab or got a new one.
    const bool reusesTab = !needsNewTab(false);
    ShowDocumentInTab(document, false);
    try {
        // A backup can be opened like any drawing but is kept out of the recent files.
        if (!IsBackupFileName(fileName))
            ZelSettings()->AddRecentFile(fileName);
        DraftShapesLoaded(document);
    } catch (...) {
        // No tab keeps a document that is about to be freed.
        if (reusesTab)
            replaceDocumentInTab(m_cadFiles->currentWidget(), NewDocument(true));
        else
            freeTab(m_cadFiles->currentIndex());
        cadFilesPageControlChange();
        throw;
    }
    if (outcome.endedInsideBlock)
        warnOfCutShortFile(fileName, outcome);
}

void TZelMainForm::warnOfCutShortFile(const QString& fileName, const ReadOutcome& outcome) {
    // The line's text goes in by the last arg call, so a percent sign with a digit inside it is
    // not taken for a placeholder.
    MessageBoxes().ShowError(
        this, tr("Die Datei %1 ist unvollständig: sie endet mitten in einem Objekt.").arg(fileName) +
                  QStringLiteral("\r\n") +
                  tr("Zuletzt gelesen wurde Zeile %1: %2").arg(outcome.lastLineNumber).arg(outcome.lastLine) +
                  QStringLiteral("\r\n") +
                  tr("Geöffnet ist, was bis dahin gelesen wurde; die Zeichnung gilt als geändert."));
}

void TZelMainForm::DraftShapesLoaded(TLZelCAD* document) {
    // The document meets the shape-loaded handler only once it is wired, after loading: the elements of an
    // opened drawing get their names in the chosen language here. Naming them is no change of the drawing.
    const TLLayer* layer = document->GetZelDraft()->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName));
    if (!layer)
        return;
    // The flag is put back to its earlier value, not cleared, so a drawing that already counted as
    // changed still does.
    const bool changed = document->GetCadChanged();
    for (TLShape* shape : layer->GetChildren())
        DraftShapeLoaded(shape);
    document->SetCadChanged(changed);
}

void TZelMainForm::OpenDrawings(QStringList fileNames) {
    fileNames.sort(Qt::CaseInsensitive);
    for (const QString& fileName : fileNames)
        OpenDrawing(fileName);
}

// Empties the splash window's queue one name at a time, reading the count afresh on each pass, so
// a name that arrives while a drawing loads is opened too. The flag turns away a nested call,
// which can occur while OpenDrawing shows a message box and events are processed.
void TZelMainForm::OpenQueuedFiles() {
    if (m_openingQueuedFiles || !m_splash)
        return;
    m_openingQueuedFiles = true;
    while (m_splash->FileNameCount() > 0) {
        const QString fileName = m_splash->TakeFileName();
        if (!fileName.isEmpty())
            GuardEvent([this, &fileName] { OpenDrawing(fileName); });
    }
    m_openingQueuedFiles = false;
}

// Besides answering, this shows a message and brings the found tab to the front, so it suits a
// request to open and not a silent test. Documents without a file are skipped, as they have no
// path to compare.
bool TZelMainForm::IsAlreadyOpen(const QString& fileName) {
    for (int i = 0; i < TabCount(); ++i) {
        TLZelCAD* document = DocumentAt(i);
        if (document && document->HasFile() && IsSameFile(document->GetFileName(), fileName)) {
            MessageBoxes().Inform(this,
                                  tr("Die Datei ist bereits geöffnet:") + QStringLiteral("\r\n") + fileName);
            m_cadFiles->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void TZelMainForm::OpenActionExecute(bool samples) {
    const QAction* action =
        Action(samples ? QStringLiteral("OpenSamplesAction") : QStringLiteral("OpenProjectAction"));
    QFileDialog dialog(this, dialogTitle(action));
    prepareDrawingDialog(dialog, samples ? GetSamplesFolder() : GetFilesFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() == QDialog::Accepted)
        OpenDrawings(dialog.selectedFiles());
}

// --- Saving ---

bool TZelMainForm::SaveIfChanged() {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return true;
    StopActionExecute();
    if (!document->GetCadChanged())
        return true;
    const auto answer =
        MessageBoxes().Ask(this, tr("%1 hat sich geändert. Speichern?").arg(document->GetFileNameOnly()),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer != QMessageBox::Yes)
        return true;
    // saveAs sets this flag but does not clear it, so it is reset before the attempt; a Save As
    // cancelled earlier would otherwise look like a cancel now.
    m_saveCancelled = false;
    SaveProjectActionExecute();
    return !m_saveCancelled;
}

void TZelMainForm::SaveProjectActionExecute() {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return;
    // Save does not write straight back into a backup: like a drawing without a file, it goes to
    // the Save As dialog for a name.
    if (IsBackupFileName(document->GetFileName()) || !document->HasFile()) {
        SaveAsActionExecute();
        return;
    }
    if (document->IsSystemFile() &&
        MessageBoxes().Ask(
            this, tr("%1 ist eine Systemdatei. Trotzdem speichern?").arg(document->GetFileNameOnly()),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (refusesProtectedFile(this, document->GetFileName())) {
        saveAs(document->GetFileName());
        return;
    }
    SaveDocument(document->GetFileName());
}

void TZelMainForm::SaveAsActionExecute() {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return;
    const QString current = document->GetFileName();
    // For a backup no name is proposed, so that accepting the dialog at once does not overwrite
    // it.
    saveAs(IsBackupFileName(current) ? QString() : current);
}

void TZelMainForm::ExportActionExecute() {
    TLZelCAD* document = ActiveDocument();
    TPartListManager* partList = PartListAt(m_cadFiles->currentIndex());
    if (!document || !partList)
        return;
    QFileDialog dialog(this, dialogTitle(Action(QStringLiteral("ExportAction"))));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(tr("Textdateien (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(GetFilesFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The drawing's name without its extension is proposed, and the default suffix completes it:
    // plan.ZEL2 becomes plan.txt.
    dialog.selectFile(StripFileExt(QFileInfo(document->GetFileName()).fileName()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        partList->ExportToFile(dialog.selectedFiles().first());
}

// Asks until the user picks a name that is not write-protected, or cancels. Each round builds a
// new dialog and offers the name chosen last, so a refused one can be edited. A cancel is reported
// only through m_saveCancelled, which SaveIfChanged reads.
void TZelMainForm::saveAs(const QString& proposedName) {
    QString fileName = proposedName;
    do {
        QFileDialog dialog(this, dialogTitle(Action(QStringLiteral("SaveAsAction"))));
        prepareDrawingDialog(dialog, GetFilesFolder());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(QFileInfo(fileName).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            m_saveCancelled = true;
            return;
        }
        fileName = dialog.selectedFiles().first();
    } while (refusesProtectedFile(this, fileName));
    SaveDocument(fileName);
    TLZelCAD* document = ActiveDocument();
    m_cadFiles->setTabText(m_cadFiles->currentIndex(), QFileInfo(fileName).fileName());
    ZelSettings()->AddRecentFile(document->GetFileName());
}

void TZelMainForm::SaveDocument(const QString& fileName) {
    TLZelCAD* document = ActiveDocument();
    // System files are written without backups; fillBackupMenu leaves them out in the same way.
    if (document->IsSystemFile()) {
        document->SaveToFile(fileName);
        return;
    }
    TBackupRotation backups(fileName);
    // The order matters: the old state is copied aside before the write, and Commit is reached
    // only when SaveToFile has not thrown.
    backups.CopyAside();
    document->SaveToFile(fileName);
    backups.Commit();
}

// --- Recent files and backups ---

void TZelMainForm::FileMenuClick() {
    fillRecentMenu();
    fillBackupMenu();
}

void TZelMainForm::fillRecentMenu() {
    m_recentMenu->clear();
    const QString filesFolder = GetFilesFolder();
    for (int i = 0; i < TZelSettingsFile::RecentFileCount; ++i) {
        const QString fileName = ZelSettings()->GetRecentFile(i);
        // An empty slot is skipped and not taken as the end of the list, so later entries still
        // show.
        if (fileName.isEmpty())
            continue;
        const QFileInfo file(fileName);
        // A file in the drawings folder shows by its bare name, one elsewhere with its full path.
        // Ampersands are doubled because a menu takes a single one as the mark of a shortcut
        // letter: A&B.ZEL2 is entered as A&&B.ZEL2.
        QString caption = SamePath(file.absolutePath(), filesFolder) ? file.fileName() : fileName;
        QAction* item = m_recentMenu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(fileName);
        connect(item, &QAction::triggered, this,
                [this, fileName] { GuardEvent([&] { OpenDrawing(fileName); }); });
    }
    m_recentMenu->setEnabled(!m_recentMenu->isEmpty());
}

void TZelMainForm::fillBackupMenu() {
    m_backupMenu->clear();
    m_backupFiles.clear();
    TLZelCAD* document = ActiveDocument();
    if (document && document->HasFile() && !document->IsSystemFile()) {
        const QFileInfo file(document->GetFileName());
        m_backupFiles = ListBackupFiles(file.absolutePath(), file.fileName());
    }
    const QLocale locale;
    for (int i = 0; i < m_backupFiles.size(); ++i) {
        const QString backup = m_backupFiles.at(i);
        const QDateTime written = QFileInfo(backup).lastModified();
        const QString caption = tr("Backup") + QString::number(BackupNumber(backup)) + QStringLiteral(": ") +
                                locale.toString(written.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                locale.toString(written.time(), QLocale::ShortFormat);
        QAction* item = m_backupMenu->addAction(caption);
        item->setData(i);
        // The handler keeps its own copy of the path and not the index, since m_backupFiles is
        // cleared and refilled whenever this menu is built.
        connect(item, &QAction::triggered, this,
                [this, backup] { GuardEvent([&] { OpenDrawing(backup); }); });
    }
    m_backupMenu->setEnabled(!m_backupMenu->isEmpty());
}
