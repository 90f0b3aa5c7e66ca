// The main window's print command: the active drawing on a page of its sheet's size and orientation, into
// a PDF file when no printer is installed.

#include "cad/utils/Utils.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/settings/SettingsFolders.h"
#include "ui/MainForm.h"
#include "ui/PlugInLibrary.h"
#include "ui/Printing.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <exception>

bool TZelMainForm::printerInstalled() {
    try {
        const auto& query = UiServices().PrinterInstalled;
        return query ? query() : PrintersInstalled();
    } catch (const EPlugInError&) {
        // Not an answer about the printers: the print command says that it cannot print.
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

bool TZelMainForm::HasPrinter() const {
    if (!m_hasPrinter)
        m_hasPrinter = printerInstalled();
    return *m_hasPrinter;
}

QString TZelMainForm::PrintFileName() const {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return {};
    const QFileInfo file(document->GetFileName());
    // A system file lies among the program's samples, where the user may not write.
    const QString folder =
        document->HasFile() && !document->IsSystemFile() ? file.absolutePath() : GetFilesFolder();
    return QDir(folder).filePath(StripFileExt(file.fileName()) + QStringLiteral(".pdf"));
}

void TZelMainForm::PrintActiveDocument(QPagedPaintDevice& printer) {
    if (TLZelDraft* draft = ActiveDraft())
        draft->Print(printer);
}

void TZelMainForm::PrintActionExecute() {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return;
    TPrintJob job;
    // Printing into a PDF file needs no printer; without one the dialog offers that file first.
    job.intoPdfFile = !HasPrinter();
    if (job.intoPdfFile)
        job.pdfFile = PrintFileName();
    job.setUpPage = [draft](QPagedPaintDevice& printer) { draft->SetUpPrinterPage(printer); };
    job.print = [this](QPagedPaintDevice& printer) { PrintActiveDocument(printer); };
    PrintWithDialog(this, job);
}
