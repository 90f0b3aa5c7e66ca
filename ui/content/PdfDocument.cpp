/*
 * Fetches the opening entry from the PDF plug-in and takes ownership of the raw document it
 * returns; a null result stays null.
 */
#include "ui/content/PdfDocument.h"

#include "ui/PlugInLibrary.h"

#include <QCoreApplication>

std::unique_ptr<TPdfDocument> OpenPdfDocument(const QByteArray& bytes) {
    const auto open = TypedPlugInEntry<TOpenPdfDocument>(
        QString::fromLatin1(PdfPlugInFile), PdfPlugInInterface, PdfPlugInOpenExport,
        QCoreApplication::translate("PdfDocument", "Die Anzeige von PDF-Dokumenten"));
    return std::unique_ptr<TPdfDocument>(open(bytes));
}
