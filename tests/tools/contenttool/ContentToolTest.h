/*
 * Gives each test a temporary folder with a complete, faultless set of inputs, which SetUp writes
 * before the test body runs. A test may first overwrite an input, then calls build() to turn the
 * set into a database at out(), and reads it with rows() or alters it with change(). Both open the
 * file anew on each call, so the state they share is the file on disk and not a connection. Tests
 * elsewhere rely on the ids, names and line order of these inputs, so changing them changes
 * expected results too.
 */
#pragma once

// The content tool's tests: a small set of inputs written into a temporary folder (manifest, menu,
// dictionary and the made files: a PDF from QPdfWriter whose one link names another item, pictures from
// QImage, a stand-in film), the build over them, and the rows of a built database read back as text.

#include "tools/contenttool/ContentBuild.h"
#include "tools/contenttool/ContentSql.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

// A one-page PDF whose text links to each of the URIs.
inline QByteArray PdfWithLinks(const QStringList& uris) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the painter and then the writer before the bytes are returned. The
        // PDF is completed only when painting ends, so returning from inside the block would risk
        // a document without its end.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("test"));
        QTextDocument document;
        QString html = QStringLiteral("<p>Inhalt</p>");
        // The address is also the visible text. Escaping keeps characters such as & or quotes from
        // breaking the attribute; the HTML parser turns them back.
        for (const QString& uri : uris)
            html += QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(uri.toHtmlEscaped());
        document.setHtml(html);
        QPainter painter(&writer);
        document.drawContents(&painter);
    }
    return bytes;
}

// Encodes a 40 x 20 picture of one colour in memory; the format is the name of a Qt image writer,
// such as "JPG".
inline QByteArray PictureBytes(const char* format, QColor colour) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class ContentToolTest : public testing::Test {
protected:
    // A failed ASSERT directly in SetUp keeps the test body from running, so no test works in a
    // folder that could not be created.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QDir().mkpath(inputs());
        // The ids have gaps on purpose of use: tests take 4, 44 or 99 as contents that do not
        // exist. Each file named here is written further down.
        writeText(QStringLiteral("manifest.tsv"), QStringLiteral("# id, name, type, file\n"
                                                                 "3\tHandbuch\tPDF\thandbuch.pdf\n"
                                                                 "5\tManual\tPDF\tmanual.pdf\n"
                                                                 "7\tSchnitt Ventil\tJPG\tschnitt.jpg\n"
                                                                 "8\tÜbersicht\tPNG\tuebersicht.png\n"
                                                                 "9\tFarben\tBMP\tfarben.bmp\n"
                                                                 "12\tFilm Zylinder\tMPG\tfilm.mpg\n"));
        // After the kind and the item's name come caption and content id in German, then the same
        // in English; "-" leaves a value out. A sub line belongs to the main line above it, and
        // the help lines name a PDF for each language.
        writeText(QStringLiteral("menu.tsv"),
                  QStringLiteral("# the menu\n"
                                 "main\tEinführung\tEinführung\t-\tIntroduction\t-\n"
                                 "sub\tHandbuch\tHandbuch\t3\tManual\t5\n"
                                 "sub\tNur deutsch\tÜbersicht\t8\t-\t-\n"
                                 "separator\n"
                                 "main\tBilder\tBilder\t-\tPictures\t-\n"
                                 "sub\tSchnitt\tSchnitt Ventil\t7\tValve section\t7\n"
                                 "sub\tFarben\tFarben\t9\tColours\t9\n"
                                 "main\tFilme\tFilme\t12\tFilms\t12\n"
                                 "main\tKennzeichnung\tKennzeichnung\t3\t-\t-\n"
                                 "\n"
                                 "help\tde\t3\n"
                                 "help\ten\t5\n"));
        // The terms cover a slash, a space, an umlaut, an apostrophe and ß, whose upper case is
        // SS. The order matters, because tests address the first entries by id.
        writeText(QStringLiteral("dictionary.tsv"), QStringLiteral("# German, English\n"
                                                                   "Wegeventil\tdirectional control valve\n"
                                                                   "Öffner\tnormally closed contact\n"
                                                                   "3/2-Wegeventil\t3/2-way valve\n"
                                                                   "Pascalsches Gesetz\tPascal's law\n"
                                                                   "Straße\troad\n"));
        // The link names content 7 by its manifest name after the "URI:" prefix, so renaming
        // either side alone breaks it.
        writeInput(QStringLiteral("handbuch.pdf"), PdfWithLinks({QStringLiteral("URI:Schnitt Ventil")}));
        writeInput(QStringLiteral("manual.pdf"), PdfWithLinks({}));
        writeInput(QStringLiteral("schnitt.jpg"), PictureBytes("JPG", Qt::red));
        writeInput(QStringLiteral("uebersicht.png"), PictureBytes("PNG", Qt::green));
        writeInput(QStringLiteral("farben.bmp"), PictureBytes("BMP", Qt::blue));
        // The length 4 is needed because the data begins with zero bytes; without it the array
        // would end before the first one.
        writeInput(QStringLiteral("film.mpg"), QByteArray("\x00\x00\x01\xBA", 4) + " stand-in film");
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString inputs() const { return path(QStringLiteral("inputs")); }
    QString out() const { return path(QStringLiteral("zel_booksd.ABS")); }

    void writeText(const QString& name, const QString& text) { writeFile(path(name), text.toUtf8()); }
    void writeInput(const QString& name, const QByteArray& bytes) {
        writeFile(QDir(inputs()).filePath(name), bytes);
    }
    // A failed ASSERT here ends just this helper. The file is flushed and closed when target goes
    // out of scope.
    static void writeFile(const QString& file, const QByteArray& bytes) {
        QFile target(file);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly)) << file.toStdString();
        target.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray readFile(const QString& file) {
        QFile source(file);
        return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    }

    // The target defaults to out(), where rows() and change() look; with another target, rows()
    // needs that path as its second argument.
    TContentBuild buildRequest(const QString& target = QString()) const {
        return {path(QStringLiteral("manifest.tsv")),   path(QStringLiteral("menu.tsv")),
                path(QStringLiteral("dictionary.tsv")), inputs(),
                target.isEmpty() ? out() : target,      {}};
    }
    void build() { ASSERT_NO_THROW(BuildContentDatabase(buildRequest())); }

    // The rows of a query on the built database, each as its values joined by "|" (NULL as "NULL").
    QStringList rows(const QString& sql, const QString& database = QString()) const {
        // Declared before the query, so the query is destroyed first and does not outlive its
        // connection.
        TContentSql content(database.isEmpty() ? out() : database, true);
        QSqlQuery query = content.Select(sql);
        QStringList result;
        while (query.next()) {
            QStringList values;
            // NULL is tested separately, as toString() would turn it into an empty text and hide
            // the difference. A "|" inside a value is not escaped.
            for (int column = 0; column < query.record().count(); ++column)
                values.append(query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
            result.append(values.join(QLatin1Char('|')));
        }
        return result;
    }
    // Runs statements on the built database, as a damage to it.
    void change(const QString& sql) const {
        // The connection ends with this call, so a check that follows opens the altered file
        // afresh.
        TContentSql content(out(), false);
        content.Run(sql);
    }

    // gtest makes a new fixture for each test and the folder is deleted with it, so damage done in
    // one test does not reach another.
    QTemporaryDir m_folder;
};
