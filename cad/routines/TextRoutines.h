#pragma once

// Text on canvases: drawing text of several lines horizontally or turned upwards, measuring it in
// pixels and model units, the line spacing shared by both, the font that shows combining overlines,
// and the conversion between a rich-text document and the plain "marked" text that stores underlines
// and overlines as combining characters.
//
// Font height. The drawing keeps a font height as the font's cell height in pixels: ascent plus
// descent, the distance that one line of the font covers. Qt sizes fonts by their em square instead.
// The one mapping between the two is `FontEmPixels`: the em size is the cell height scaled by
// em / (ascent + descent) of the font that the face name resolves to, without rounding, at least 1
// pixel. Qt's font engines use whole pixel sizes only, so a font made from a cell height
// (`CreateCellHeightFont`, `CreateRotatedFont`) is a QFont of the nearest whole pixel size together
// with the factor that scales it to the exact em size; drawing and measuring both apply the factor.
// So a line of text measures exactly its cell height high, and text scales linearly: what is measured
// at a hundredfold size is what is drawn at any zoom. Text shapes and rulers use the same routines.
//
// Font names. Face names stay as they are stored ("Tahoma", "Symbol", ...). `InstallFontSubstitutes`
// maps the usual Windows names to installed fonts through Qt's font substitution; every routine here
// that makes a font installs them first. In the face "Symbol" the characters U+00AD and U+00AF stand
// for the arrows up and down (`SymbolTextForDisplay`); they are kept as they are in memory and files
// and only drawn and measured as U+2191 and U+2193.
//
// All routines run on the GUI thread (they keep small caches of font data).

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QTextDocument;

// Combining low line: follows each underlined character of a marked text.
inline constexpr char16_t kUnderlineMark = u'\u0332';
// Combining overline: follows each overlined character; the overline font shows it itself.
inline constexpr char16_t kOverlineMark = u'\u0305';
inline constexpr char16_t kArrowUp = u'\u2191';
inline constexpr char16_t kArrowDown = u'\u2193';
// The characters of the face "Symbol" that show the arrows up and down.
inline constexpr char16_t kSymbolArrowUp = u'\u00AD';
inline constexpr char16_t kSymbolArrowDown = u'\u00AF';

// Registers the substitutes of the common Windows face names (once; later calls do nothing).
void InstallFontSubstitutes();
// The face names that InstallFontSubstitutes maps, as they are written.
QStringList FontSubstituteNames();

// The em size in pixels of the face AFaceName whose cell height is ACellHeight pixels (see above).
qreal FontEmPixels(const QString& AFaceName, int ACellHeight);

// A font as this module draws it: a QFont of whole pixel size, the factor to the exact em size, and
// the escapement by which the painter turns it.
struct TRotatedFont {
    QFont font;
    qreal scale = 1.0;
    int escapement = 0; // tenths of a degree, counter-clockwise
};

// A plain font of the face AFaceName with the cell height ACellHeight in pixels, not turned. Kerning is
// off and glyphs are laid out unhinted, so a text scales linearly with its height.
TRotatedFont CreateCellHeightFont(const QString& AFaceName, int ACellHeight);

// A font of cell height AHeight, weight AWeight (400 normal, 700 bold), the face AFaceName and the
// style flags, turned by AAngle degrees counter-clockwise.
TRotatedFont CreateRotatedFont(int AHeight, int AAngle, int AWeight, const QString& AFaceName,
                               bool AStrikeOut, bool AUnderline, bool AItalic);

// The width in pixels of one line of text in AFont (its scale applied).
qreal TextAdvance(const TRotatedFont& AFont, const QString& ALine);

// The text as the face AFaceName draws it: in "Symbol" the stored arrow characters become the
// Unicode arrows; every other face gets the text unchanged.
QString SymbolTextForDisplay(const QString& AText, const QString& AFaceName);

// The distance from one text line to the next for a font of cell height AHeight: round(AHeight * 7 / 6).
int LineAdvance(int AHeight);

// The lines of a text, split at CR LF, CR or LF. An empty text has no lines, and a line break at the
// very end starts no further line.
QStringList SplitTextLines(const QString& AText);

// The font a canvas draws text with. The caller converts the stored colour; clNone arrives as an
// invalid or fully transparent colour and draws nothing.
struct TCanvasFont {
    QString name;
    int height = 0; // cell height in pixels
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Draws the lines of AText with the top-left corner of the first line's cell at (X, Y). AAngle 0 draws
// horizontally, each line `LineAdvance` lower; AAngle 90 draws upwards (the cell's top faces left, the
// text runs up from Y), each line `LineAdvance` further right. Other angles draw nothing. The painter's
// state is the same afterwards, but for the font with AFontAfter Keep: the painter keeps the text's font, so
// that a run of texts in one font sets it once.
enum class TFontAfter { Restore, Keep };
void DrawMultiLineText(QPainter& ACanvas, const TCanvasFont& AFont, int X, int Y, const QString& AText,
                       int AAngle, TFontAfter AFontAfter = TFontAfter::Restore);

// Width and height in pixels of AText in the face AFontName at cell height AHeight: the widest line by
// the sum of the line heights plus AHeight div 6 between consecutive lines; swapped when AVertical.
// The heights are pixel heights, so ADPI does not change the result. No font style is applied.
QSize GetTextExtent(const QString& AText, int AHeight, bool AVertical, int ADPI, const QString& AFontName);

// The same in model units (nanometres): AHeight is converted to pixels at a hundredfold size for
// precision, measured, and each result converted back at ADPI.
QSize GetTextExtentModel(const QString& AText, int AHeight, bool AVertical, int ADPI,
                         const QString& AFontName);

// The face used to show overlines: the first of "Lucida Sans Unicode", "Arial", "Arial Unicode MS",
// "Microsoft Sans Serif", "Tahoma", "Times New Roman" whose font has a glyph for U+0305, else
// "Lucida Sans Unicode". Chosen on the first call (fonts need the running application) and kept.
QString FindOverlineFont();

// The plain text of ARichEdit with U+0332 after every underlined character; paragraphs and line
// separators become CR LF.
QString RichEditToMarkedText(const QTextDocument& ARichEdit);

// Fills ARichEdit from a marked text as one undo step: the text without leading and trailing blanks and
// control characters, all in the overline font without style; each U+0332 is removed and underlines the
// character before it in the same line; the arrows U+2191 and U+2193 get the face "Symbol". U+0305
// stays in the text. A view of the document puts its caret at the start afterwards.
void MarkedTextToRichEdit(QTextDocument& ARichEdit, const QString& AText);
