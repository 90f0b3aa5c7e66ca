#include "cad/routines/TextRoutines.h"

#include "cad/core/Types.h"
#include "cad/routines/Units.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Pixel size at which a face's cell is measured once to find its em share.
constexpr int kReferencePixelSize = 1000;
// Text is measured in model units at a hundredfold size so small text keeps its precision.
constexpr int kModelMeasureScale = 100;

const QString kSymbolFace = QStringLiteral("Symbol");
const QString kCrLf = QStringLiteral("\r\n");

// A font of the face with the settings that make measuring and drawing agree at every size.
QFont plainFont(const QString& faceName) {
    InstallFontSubstitutes();
    QFont font(faceName);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The face at the reference size.
QFont referenceFont(const QString& faceName) {
    QFont font = plainFont(faceName);
    font.setPixelSize(kReferencePixelSize);
    return font;
}

// em / (ascent + descent) of the font that the face resolves to, measured once per face.
double emPerCell(const QString& faceName) {
    static QHash<QString, double> cache;
    const auto found = cache.constFind(faceName);
    if (found != cache.constEnd())
        return found.value();
    const QFontMetricsF metrics(referenceFont(faceName));
    const double cell = metrics.ascent() + metrics.descent();
    const double ratio = cell > 0 ? kReferencePixelSize / cell : 1.0;
    cache.insert(faceName, ratio);
    return ratio;
}

bool fontHasGlyph(const QFont& font, char32_t character) {
    return QRawFont::fromFont(font).supportsCharacter(character);
}

int modelToPixels(int length, int dpi, int scale) {
    return saturateToInt32(ModelToPixels(static_cast<long double>(length) * scale, dpi));
}

int pixelsToModel(int pixels, int dpi, int scale) {
    return saturateToInt32(PixelsToModel(static_cast<long double>(pixels) * (1.0L / scale), dpi));
}

// A line drawn with its cell's top-left corner at (x, y) of the base transform, turned and scaled as the font
// says.
void drawLine(QPainter& canvas, const QTransform& base, const TRotatedFont& font, const QString& line, int x,
              int y, qreal ascent) {
    QTransform lineTransform = QTransform::fromTranslate(x, y);
    lineTransform.rotate(-font.escapement / 10.0);
    lineTransform.scale(font.scale, font.scale);
    canvas.setWorldTransform(lineTransform * base);
    canvas.drawText(QPointF(0, ascent), line);
}

// What makes a canvas font: equal keys give equal fonts.
struct CanvasFontKey {
    QString name;
    int height;
    int angle;
    bool bold, italic, underline, strikeOut;

    friend bool operator==(const CanvasFontKey&, const CanvasFontKey&) = default;
};

size_t qHash(const CanvasFontKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.height, key.angle, key.bold, key.italic, key.underline,
                      key.strikeOut);
}

struct CanvasFontEntry {
    TRotatedFont font;
    qreal ascent = 0;
};

CanvasFontEntry makeFontEntry(const CanvasFontKey& key) {
    CanvasFontEntry entry;
    entry.font = CreateRotatedFont(key.height, key.angle, key.bold ? 700 : 400, key.name, key.strikeOut,
                                   key.underline, key.italic);
    entry.ascent = QFontMetricsF(entry.font.font).ascent();
    return entry;
}

// Making a font and asking its ascent cost more than drawing a short text: both are kept per key, and
// since texts in a row mostly share their font, the last one is checked first.
const CanvasFontEntry& canvasFontEntry(const TCanvasFont& font, int angle) {
    static QHash<CanvasFontKey, CanvasFontEntry> cache;
    static CanvasFontKey lastKey;
    static CanvasFontEntry lastEntry;
    const CanvasFontKey key{font.name,   font.height,    angle,         font.bold,
                            font.italic, font.underline, font.strikeOut};
    if (key == lastKey && !key.name.isNull())
        return lastEntry;
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        constexpr qsizetype kMaxCachedFonts = 256;
        if (cache.size() >= kMaxCachedFonts)
            cache.clear();
        found = cache.insert(key, makeFontEntry(key));
    }
    lastKey = key;
    lastEntry = found.value();
    return lastEntry;
}

// The pen that draws text in a colour. Building a pen allocates, and the painter compares a pen that is not
// the very one it holds in full: the last pen is kept and handed out again while the colour stays.
const QPen& textPen(const QColor& color) {
    thread_local QPen pen(color);
    if (pen.color() != color)
        pen = QPen(color);
    return pen;
}

// Delphi's Trim: drops every character up to the blank from both ends.
QString trimBlanksAndControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

// One character of a rich-text line with its marks (a surrogate pair stays one character).
struct MarkedChar {
    QString text;
    bool underlined = false;
    bool symbol = false;
};

std::vector<MarkedChar> parseMarkedLine(const QString& line) {
    std::vector<MarkedChar> chars;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == kUnderlineMark) {
            if (!chars.empty())
                chars.back().underlined = true;
            continue;
        }
        MarkedChar marked{QString(c)};
        if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            marked.text += line.at(++i);
        marked.symbol = c == kArrowUp || c == kArrowDown;
        chars.push_back(marked);
    }
    return chars;
}

void insertMarkedLine(QTextCursor& cursor, const std::vector<MarkedChar>& chars,
                      const QTextCharFormat& base) {
    QTextCharFormat symbol = base;
    symbol.setFontFamilies(QStringList{kSymbolFace});
    for (size_t i = 0; i < chars.size();) {
        QString run;
        size_t j = i;
        for (; j < chars.size() && chars[j].underlined == chars[i].underlined &&
               chars[j].symbol == chars[i].symbol;
             ++j)
            run += chars[j].text;
        QTextCharFormat format = chars[i].symbol ? symbol : base;
        format.setFontUnderline(chars[i].underlined);
        cursor.insertText(run, format);
        i = j;
    }
}

} // namespace

namespace {

struct FontSubstitute {
    const char* face;
    const char* substitute;
};

constexpr FontSubstitute fontSubstitutes[] = {
    {"Tahoma", "DejaVu Sans"},           {"Arial", "DejaVu Sans"},
    {"Arial Unicode MS", "DejaVu Sans"}, {"Microsoft Sans Serif", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},    {"Lucida Sans Unicode", "DejaVu Sans"},
    {"Symbol", "DejaVu Sans"},           {"Times New Roman", "DejaVu Serif"},
    {"Courier New", "DejaVu Sans Mono"},
};

} // namespace

void InstallFontSubstitutes() {
    static const bool installed = [] {
        for (const FontSubstitute& entry : fontSubstitutes)
            QFont::insertSubstitutions(QString::fromLatin1(entry.face),
                                       {QString::fromLatin1(entry.substitute)});
        return true;
    }();
    Q_UNUSED(installed)
}

QStringList FontSubstituteNames() {
    QStringList names;
    for (const FontSubstitute& entry : fontSubstitutes)
        names.append(QString::fromLatin1(entry.face));
    return names;
}

qreal FontEmPixels(const QString& AFaceName, int ACellHeight) {
    return std::max(1.0, ACellHeight * emPerCell(AFaceName));
}

TRotatedFont CreateCellHeightFont(const QString& AFaceName, int ACellHeight) {
    const qreal em = FontEmPixels(AFaceName, ACellHeight);
    const int pixelSize = std::max(1, static_cast<int>(roundHalfEven(em)));
    QFont font = plainFont(AFaceName);
    font.setPixelSize(pixelSize);
    return {font, em / pixelSize, 0};
}

TRotatedFont CreateRotatedFont(int AHeight, int AAngle, int AWeight, const QString& AFaceName,
                               bool AStrikeOut, bool AUnderline, bool AItalic) {
    TRotatedFont rotated = CreateCellHeightFont(AFaceName, AHeight);
    rotated.escapement = AAngle * 10;
    QFont& font = rotated.font;
    font.setWeight(AWeight > 0 ? static_cast<QFont::Weight>(std::min(AWeight, 1000)) : QFont::Normal);
    font.setItalic(AItalic);
    font.setUnderline(AUnderline);
    font.setStrikeOut(AStrikeOut);
    return rotated;
}

qreal TextAdvance(const TRotatedFont& AFont, const QString& ALine) {
    return QFontMetricsF(AFont.font).horizontalAdvance(ALine) * AFont.scale;
}

QString SymbolTextForDisplay(const QString& AText, const QString& AFaceName) {
    if (AFaceName.compare(kSymbolFace, Qt::CaseInsensitive) != 0)
        return AText;
    QString shown = AText;
    shown.replace(QChar(kSymbolArrowUp), QChar(kArrowUp));
    shown.replace(QChar(kSymbolArrowDown), QChar(kArrowDown));
    return shown;
}

int LineAdvance(int AHeight) {
    return saturateToInt32(roundHalfEven(static_cast<long double>(AHeight) * 7 / 6));
}

QStringList SplitTextLines(const QString& AText) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (c != u'\r' && c != u'\n') {
            current += c;
            continue;
        }
        lines << current;
        current.clear();
        if (c == u'\r' && i + 1 < AText.size() && AText.at(i + 1) == u'\n')
            ++i;
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

void DrawMultiLineText(QPainter& ACanvas, const TCanvasFont& AFont, int X, int Y, const QString& AText,
                       int AAngle, TFontAfter AFontAfter) {
    if (AText.isEmpty() || !AFont.color.isValid() || AFont.color.alpha() == 0)
        return;
    if (AAngle != 0 && AAngle != 90)
        return;
    const CanvasFontEntry& entry = canvasFontEntry(AFont, AAngle);
    // Only what changes is set and put back: a save and restore would make the painter set up its pen,
    // brush and font anew for the next figure.
    const QTransform base = ACanvas.worldTransform();
    const QPen oldPen = ACanvas.pen();
    const Qt::BGMode oldMode = ACanvas.backgroundMode();
    const bool fontChanges = ACanvas.font() != entry.font.font;
    std::optional<QFont> oldFont;
    if (fontChanges)
        oldFont = ACanvas.font();
    if (oldMode != Qt::TransparentMode)
        ACanvas.setBackgroundMode(Qt::TransparentMode);
    if (fontChanges)
        ACanvas.setFont(entry.font.font);
    ACanvas.setPen(textPen(AFont.color));
    const QString shown = SymbolTextForDisplay(AText, AFont.name);
    if (!shown.contains(u'\r') && !shown.contains(u'\n')) {
        drawLine(ACanvas, base, entry.font, shown, X, Y, entry.ascent);
    } else {
        const int advance = LineAdvance(AFont.height);
        int x = X;
        int y = Y;
        for (const QString& line : SplitTextLines(shown)) {
            drawLine(ACanvas, base, entry.font, line, x, y, entry.ascent);
            if (AAngle == 0)
                y += advance;
            else
                x += advance;
        }
    }
    ACanvas.setWorldTransform(base);
    ACanvas.setPen(oldPen);
    if (oldFont && AFontAfter == TFontAfter::Restore)
        ACanvas.setFont(*oldFont);
    if (oldMode != Qt::TransparentMode)
        ACanvas.setBackgroundMode(oldMode);
}

QSize GetTextExtent(const QString& AText, int AHeight, bool AVertical, int ADPI, const QString& AFontName) {
    Q_UNUSED(ADPI)
    const QStringList lines = SplitTextLines(SymbolTextForDisplay(AText, AFontName));
    if (lines.isEmpty())
        return {0, 0};
    // Text scales linearly (see CreateCellHeightFont), so every height is measured in the one font that
    // found the face's em share, scaled: a font of each height would be a font engine more to load.
    const QFontMetricsF reference(referenceFont(AFontName));
    const qreal scale = FontEmPixels(AFontName, AHeight) / kReferencePixelSize;
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, reference.horizontalAdvance(line) * scale);
    const int width = saturateToInt32(roundHalfEven(std::ceil(static_cast<long double>(widest))));
    // Many lines of a tall font pass 32 bits: the extent is summed in 64 and saturates.
    const int64_t count = lines.size();
    const int height = saturateToInt32(count * AHeight + (count - 1) * (AHeight / 6));
    return AVertical ? QSize(height, width) : QSize(width, height);
}

QSize GetTextExtentModel(const QString& AText, int AHeight, bool AVertical, int ADPI,
                         const QString& AFontName) {
    const int pixelHeight = modelToPixels(AHeight, ADPI, kModelMeasureScale);
    const QSize pixels = GetTextExtent(AText, pixelHeight, AVertical, ADPI, AFontName);
    return {pixelsToModel(pixels.width(), ADPI, kModelMeasureScale),
            pixelsToModel(pixels.height(), ADPI, kModelMeasureScale)};
}

QString FindOverlineFont() {
    static const QString chosen = [] {
        const QStringList candidates{QStringLiteral("Lucida Sans Unicode"),
                                     QStringLiteral("Arial"),
                                     QStringLiteral("Arial Unicode MS"),
                                     QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Tahoma"),
                                     QStringLiteral("Times New Roman")};
        for (const QString& candidate : candidates) {
            if (fontHasGlyph(plainFont(candidate), kOverlineMark))
                return candidate;
        }
        return candidates.first();
    }();
    return chosen;
}

QString RichEditToMarkedText(const QTextDocument& ARichEdit) {
    QString marked;
    for (QTextBlock block = ARichEdit.begin(); block.isValid(); block = block.next()) {
        if (block != ARichEdit.begin())
            marked += kCrLf;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool underlined = fragment.charFormat().underlineStyle() != QTextCharFormat::NoUnderline;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (c == QChar::LineSeparator) {
                    marked += kCrLf;
                    continue;
                }
                marked += c;
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    marked += text.at(++i);
                if (underlined)
                    marked += kUnderlineMark;
            }
        }
    }
    return marked;
}

void MarkedTextToRichEdit(QTextDocument& ARichEdit, const QString& AText) {
    QTextCharFormat base;
    base.setFontFamilies(QStringList{FindOverlineFont()});
    base.setFontWeight(QFont::Normal);
    base.setFontItalic(false);
    base.setFontUnderline(false);
    base.setFontStrikeOut(false);

    QTextCursor cursor(&ARichEdit);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(base);
    cursor.setCharFormat(base);
    const QStringList lines = SplitTextLines(trimBlanksAndControls(AText));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), base);
        insertMarkedLine(cursor, parseMarkedLine(lines.at(i)), base);
    }
    cursor.endEditBlock();
}
