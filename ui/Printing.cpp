/*
 * Forwards both printing calls to entry points of the print plug-in, looked up anew at each call.
 */
#include "ui/Printing.h"

#include "ui/PlugInLibrary.h"

#include <QCoreApplication>

namespace {

// TEntry must match the export's real signature, since the cast behind it is unchecked.
template <class TEntry> TEntry printEntry(const char* name) {
    return TypedPlugInEntry<TEntry>(QString::fromLatin1(PrintPlugInFile), PrintPlugInInterface, name,
                                    QCoreApplication::translate("Printing", "Das Drucken"));
}

} // namespace

bool PrintersInstalled() {
    return printEntry<TPrintersInstalled>(PrintPlugInPrintersExport)();
}

void PrintWithDialog(QWidget* parent, const TPrintJob& job) {
    printEntry<TPrintWithDialog>(PrintPlugInPrintExport)(parent, job);
}
