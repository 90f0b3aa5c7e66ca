#pragma once

// Printing (Qt Print Support, the print dialog and the system's print services) lives in the plug-in
// "ZEL_Print.so", loaded by the first print command, so that a start loads none of it. The program hands the
// plug-in a job that sets up and paints the page on any paged device; the plug-in makes the printer and
// the dialog.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

struct TPrintJob {
    // True: the printer prints into the PDF file pdfFile, which the dialog offers first.
    bool intoPdfFile = false;
    QString pdfFile;
    // Sets the page's size, orientation and margins before the dialog shows.
    std::function<void(QPagedPaintDevice&)> setUpPage;
    // Paints the page once the user accepted the dialog.
    std::function<void(QPagedPaintDevice&)> print;
};

// Whether the system knows a printer; raises EPlugInError when the print plug-in is missing or unfit.
bool PrintersInstalled();
// Shows the print dialog over parent for the job and prints it when the user accepts; raises EPlugInError
// when the print plug-in is missing or unfit.
void PrintWithDialog(QWidget* parent, const TPrintJob& job);

// What the plug-in exports: the interface identity and its two entries.
inline constexpr char PrintPlugInFile[] = "ZEL_Print.so";
inline constexpr char PrintPlugInInterface[] = "ZEL.Print/1";
inline constexpr char PrintPlugInPrintersExport[] = "ZelPrintersInstalled";
inline constexpr char PrintPlugInPrintExport[] = "ZelPrintWithDialog";
using TPrintersInstalled = bool (*)();
using TPrintWithDialog = void (*)(QWidget* parent, const TPrintJob& job);
