// The exports of the print plug-in: the printer, the print dialog and the list of the system's printers.

#include "ui/Printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" __attribute__((visibility("default"))) const char* ZelPlugInInterface() {
    return PrintPlugInInterface;
}

extern "C" __attribute__((visibility("default"))) bool ZelPrintersInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

extern "C" __attribute__((visibility("default"))) void ZelPrintWithDialog(QWidget* parent,
                                                                          const TPrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    if (job.intoPdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.pdfFile);
    }
    job.setUpPage(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        job.print(printer);
}
