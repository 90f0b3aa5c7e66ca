#pragma once

// The strings of the URI actions of a PDF file, as the document viewer passes them on: each "/URI" key
// followed by a literal "(...)" or hexadecimal "<...>" string in an uncompressed object (as the PDF
// writers of the content build write their link annotations). A string that begins with the UTF-16BE
// byte-order mark is read as UTF-16, any other as Latin-1.

#include <QByteArray>
#include <QStringList>

QStringList PdfUriTargets(const QByteArray& pdf);
