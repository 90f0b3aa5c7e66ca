#pragma once

// The strings of the URI actions of a PDF file, as the document viewer passes them on: each "/URI" key
// followed by a literal "(...)" or hexadecimal "<...>" string in an uncompressed object (as the PDF
// writers of the content build write their link annotations). The string's bytes are read as UTF-8, as
// the document viewer reads them: a name written in another encoding does not reach its item there, so it
// must not pass here either.

#include <QByteArray>
#include <QStringList>

QStringList PdfUriTargets(const QByteArray& pdf);
