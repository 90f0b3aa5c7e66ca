#pragma once

// A small reader and writer of rich text (RTF), enough for the licence texts beside the program and the notes
// of the user library: paragraphs, line breaks, tabs, characters given as \'hh (Windows-1252) or \uN, bold,
// italic, underline and the font size. Every other destination group (font and colour tables, pictures,
// document information, anything marked \*) is skipped with its contents. The reader takes any text: groups
// nested deeper than MaxRichTextNesting are skipped, unbalanced braces are tolerated, so damaged rich text
// reads without harm. A text that does not begin with "{\rtf" is shown as it stands, as plain text.

#include <QString>
#include <QTextEdit>

class QTextDocument;

// Groups nested deeper than this are skipped with their contents.
inline constexpr int MaxRichTextNesting = 64;

// Whether text is rich text: it begins, after blanks, with "{\rtf".
bool IsRichText(const QString& text);
// Replaces the contents of document with text: rich text read as such, anything else as plain text.
void ReadRichText(const QString& text, QTextDocument& document);
// The characters of text without markup, paragraphs separated by line breaks.
QString RichTextToPlainText(const QString& text);
// The contents of document as rich text (ANSI, Windows-1252, other characters as \uN).
QString WriteRichText(const QTextDocument& document);
// Reads the file at path into document. Rich text files are 7-bit text, other bytes are Windows-1252; a
// plain file with a UTF-8 byte-order mark is read as UTF-8. False when the file cannot be read.
bool LoadRichTextFile(const QString& path, QTextDocument& document);

// A rich-text box whose contents are exchanged as rich text (the property RichText, the one a data-widget
// mapper binds). Text it was given and that the user did not change is handed back as it came, so reading
// a stored note and writing it back changes nothing.
class TRichTextEdit : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString RichText READ GetRichText WRITE SetRichText USER true)
public:
    explicit TRichTextEdit(QWidget* parent = nullptr);

    QString GetRichText() const;
    void SetRichText(const QString& text);

private:
    QString m_loaded;
};
