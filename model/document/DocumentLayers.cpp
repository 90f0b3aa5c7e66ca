/*
 * Draws two generated layers of a sheet, a zoned border and a title-block table, from the draft's
 * paper size converted to model units. The table is laid out in fractions of its own width and
 * height, and its value cells are found by index, so the list of names and the list of positions
 * must keep the same order. Values arrive through SetValue, either pushed by the title block after
 * a change or pulled by UpdateFromTitleBlock. The logo makes a round trip: the layer asks the
 * title block, which sends the picture to the text box bound to it.
 */
#include "model/document/DocumentLayers.h"

#include "cad/core/ClassList.h"
#include "cad/core/ILDraft.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/routines/Units.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/TitleBlock.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <iterator>

namespace {

int64_t paperWidth(const ILDraft* draft) {
    // Widening before the multiplication matters: a millimetre is 1,000,000 model units, so a
    // length over 2147 mm no longer fits into 32 bits.
    return int64_t(draft->GetPaperWidth()) * kMillimetre;
}

int64_t paperHeight(const ILDraft* draft) {
    return int64_t(draft->GetPaperHeight()) * kMillimetre;
}

int rounded(double value) {
    return saturateToInt32(roundHalfEven(value));
}

// --- The sheet border ---

constexpr int framePenWidth = 500000;
constexpr int zoneLabelTextSize = 3000000;
constexpr int zoneCount = 8;

// The model position of the zone boundary number index (a half index is a zone's middle) along a strip
// that starts at 15 mm and has zones of zoneLength.
int zonePosition(double index, double zoneLength) {
    // On paper 420 mm wide a zone is 48.75 mm long, so index 0 gives 15 mm, index 0.5 gives 39.375
    // mm and index 8 gives 405 mm, the right edge of the inner border.
    return rounded(index * zoneLength + 15.0 * kMillimetre);
}

double zoneLength(int paperLength) {
    // The 30 mm are the two 15 mm margins outside the inner border. Dividing as double keeps the
    // fraction, so the last boundary still meets the border.
    return double(paperLength - 30 * kMillimetre) / zoneCount;
}

// --- The title-block table ---

constexpr int tableBorderPenWidth = 350000;
constexpr int thickPenWidth = 350000;
constexpr int thinPenWidth = 250000;
constexpr int tableTextHeight = 3000000;

// One ruling of the table in fractions of its size. For a vertical line, at is a share of the
// width and from and to are shares of the height; for a horizontal line it is the other way round.
// In a table 187.5 mm wide, a vertical line at 0.0427 stands about 8 mm from the left edge.
struct TableLine {
    bool vertical;
    bool thick;
    double at;
    double from;
    double to;
};

// Lines that should meet use the same fraction, such as 0.2987 for the thick vertical line and for
// the start of the thick horizontal one. Change such a fraction in every entry that uses it, and
// in addLogo, which repeats four of them.
const TableLine tableLines[] = {
    {true, false, 0.0427, 0.0, 1.0},      {true, false, 0.1867, 0.0, 1.0},
    {true, false, 0.2507, 0.0, 1.0},      {true, true, 0.2987, 0.0, 1.0},
    {true, false, 0.352, 0.0, 0.4444},    {true, false, 0.4373, 0.0, 0.5555},
    {true, true, 0.5333, 0.0, 1.0},       {true, false, 0.7667, 0.8888, 1.0},
    {true, false, 0.933, 0.5555, 0.8888}, {false, false, 0.1111, 0.0, 0.5333},
    {false, false, 0.2222, 0.0, 0.5333},  {false, false, 0.3333, 0.0, 0.5333},
    {false, false, 0.4444, 0.0, 0.5333},  {false, false, 0.5555, 0.0, 0.2987},
    {false, true, 0.5555, 0.2987, 1.0},   {false, false, 0.6666, 0.0, 0.2987},
    {false, false, 0.7777, 0.0, 0.2987},  {false, false, 0.7777, 0.933, 1.0},
    {false, false, 0.8888, 0.0, 1.0},
};

struct TablePosition {
    double x;
    double y;
};

struct Caption {
    const char* text;
    TablePosition position;
};

// The macro only marks the texts for translation; addCaptions translates them at each build. Its
// context must stay equal to the one used there, or the translations are not found.
const Caption captions[] = {
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Datum"), {0.368, 0.022}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Name"), {0.464, 0.022}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Bearb."), {0.304, 0.132}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Gepr."), {0.304, 0.242}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Norm"), {0.304, 0.352}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Blatt"), {0.944, 0.572}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Zust:"), {0.004, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Änderung"), {0.083, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Datum"), {0.196, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "Name"), {0.254, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "(Urspr.)"), {0.305, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "(Ers. f.)"), {0.539, 0.902}},
    {QT_TRANSLATE_NOOP("TLZelTextbox", "(Erst. d.)"), {0.77, 0.902}},
};

// The value texts in the order of ValueNames. The first change column keeps y 0.131 in its second row.
const TablePosition valuePositions[] = {
    // ChangedState1 .. 8
    {0.004, 0.022},
    {0.004, 0.131},
    {0.004, 0.242},
    {0.004, 0.352},
    {0.004, 0.462},
    {0.004, 0.572},
    {0.004, 0.682},
    {0.004, 0.792},
    // ChangeString1 .. 8
    {0.0467, 0.022},
    {0.0467, 0.132},
    {0.0467, 0.242},
    {0.0467, 0.352},
    {0.0467, 0.462},
    {0.0467, 0.572},
    {0.0467, 0.682},
    {0.0467, 0.792},
    // ChangedAt1 .. 8
    {0.1907, 0.022},
    {0.1907, 0.132},
    {0.1907, 0.242},
    {0.1907, 0.352},
    {0.1907, 0.462},
    {0.1907, 0.572},
    {0.1907, 0.682},
    {0.1907, 0.792},
    // ChangedBy1 .. 8
    {0.2547, 0.022},
    {0.2547, 0.132},
    {0.2547, 0.242},
    {0.2547, 0.352},
    {0.2547, 0.462},
    {0.2547, 0.572},
    {0.2547, 0.682},
    {0.2547, 0.792},
    // EditedAt, CheckedAt, NormDate, SpecialComment1
    {0.356, 0.132},
    {0.356, 0.242},
    {0.356, 0.352},
    {0.3027, 0.462},
    // EditedBy, CheckedBy, NormName, SpecialComment2
    {0.4413, 0.132},
    {0.4413, 0.242},
    {0.4413, 0.352},
    {0.4413, 0.462},
    // Origin, ReplacementFor, ReplacedBy, SheetNumber
    {0.36, 0.902},
    {0.592, 0.902},
    {0.8315, 0.902},
    {0.944, 0.682},
    // Description, DrawingNumber, Company
    {0.539, 0.06},
    {0.539, 0.59},
    {0.304, 0.59},
};

// Upper case, because SetValue compares it with the upper-cased name.
const QString logoName = QStringLiteral("LOGO");

// The shapes of the two layers carry no name: they are never written nor looked up, and names are unique
// in the whole program, so a name taken here would rename the shapes of the next drawing read.
template <class T> T* unnamed(T* shape) {
    // The name has to be released before it is cleared, since ReleaseName is given the name the
    // shape still carries.
    TLShapeNameProvider::Instance().ReleaseName(shape, shape->GetName());
    shape->SetName(QString());
    return shape;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLZelFrame

void TLZelFrame::AfterConstruction() {
    TLLayer::AfterConstruction();
    buildFrame();
    Lock();
}

void TLZelFrame::PaperSizeChanged(TLPaperSize* paperSize) {
    TLLayer::PaperSizeChanged(paperSize);
    ClearChildren();
    // The layer was locked after its previous build, so it is unlocked for the new shapes and
    // locked again at the end.
    SetLocked(false);
    buildFrame();
    Lock();
}

void TLZelFrame::buildFrame() {
    // A sheet too large for the 32-bit coordinates is cut to the largest value instead of wrapping
    // to a negative one.
    const int width = saturateToInt32(paperWidth(GetDraft()));
    const int height = saturateToInt32(paperHeight(GetDraft()));
    // The two rectangles lie 10 mm and 15 mm inside the paper edge; the 5 mm strip between them
    // holds the zone marks and labels.
    addRectangle(10 * kMillimetre, 10 * kMillimetre, width - 10 * kMillimetre, height - 10 * kMillimetre);
    addRectangle(15 * kMillimetre, 15 * kMillimetre, width - 15 * kMillimetre, height - 15 * kMillimetre);
    buildColumnStrips(width, height);
    buildRowStrips(width, height);
}

// The columns are numbered 8 to 1 from left to right, above and below.
void TLZelFrame::buildColumnStrips(int width, int height) {
    const double length = zoneLength(width);
    // Eight zones have nine boundaries, hence the <= here and the < in the label loop below.
    for (int f = 0; f <= zoneCount; ++f) {
        const int x = zonePosition(f, length);
        addLine(x, 15 * kMillimetre, x, 10 * kMillimetre);
        addLine(x, height - 10 * kMillimetre, x, height - 15 * kMillimetre);
    }
    for (int f = 0; f < zoneCount; ++f) {
        const int x = zonePosition(f + 0.5, length);
        // The count runs down: f = 0 gives "8" at the left and f = 7 gives "1" at the right.
        const QString label = QString::number(zoneCount - f);
        addLabel(label, x, 10 * kMillimetre);
        addLabel(label, x, height - 15 * kMillimetre);
    }
}

// The rows are lettered H to A from top to bottom, left and right.
void TLZelFrame::buildRowStrips(int width, int height) {
    const double length = zoneLength(height);
    for (int f = 0; f <= zoneCount; ++f) {
        const int y = zonePosition(f, length);
        addLine(10 * kMillimetre, y, 15 * kMillimetre, y);
        addLine(width - 10 * kMillimetre, y, width - 15 * kMillimetre, y);
    }
    for (int f = 0; f < zoneCount; ++f) {
        // The label starts 1.5 mm, half its text size, above the middle of the zone. On paper 297
        // mm high a zone is 33.375 mm, so the first label lies at 16.6875 + 15 - 1.5 = 30.1875 mm.
        const int y = rounded((f + 0.5) * length + 15.0 * kMillimetre - 1.5 * kMillimetre);
        // The letter is counted back from H, so f = 0 gives "H" and f = 7 gives "A"; more than
        // eight zones would run past the letter A.
        const QString label(QChar(u'H' - f));
        // Both labels start 1.5 mm to the right of their strip's left edge: 10 + 1.5 mm on the
        // left side, and 15 - 1.5 mm from the paper edge on the right side.
        addLabel(label, 11500000, y);
        addLabel(label, width - 13500000, y);
    }
}

void TLZelFrame::addRectangle(int left, int top, int right, int bottom) {
    TLRectangle* rectangle = unnamed(TLRectangle::CreateAt(this, GetDraft(), left, top, right, bottom));
    rectangle->SetPenWidth(framePenWidth);
    rectangle->SetBrushStyle(Cad::bsClear);
}

void TLZelFrame::addLine(int x1, int y1, int x2, int y2) {
    unnamed(TLLine::CreateAt(this, GetDraft(), x1, y1, x2, y2))->SetPenWidth(framePenWidth);
}

void TLZelFrame::addLabel(const QString& text, int x, int y) {
    TLText* label = unnamed(TLText::CreateAt(this, GetDraft(), x, y));
    label->SetTextSize(zoneLabelTextSize);
    label->SetText(text);
}

// ---------------------------------------------------------------------------------------------------------
// TLZelTextbox

void TLZelTextbox::AfterConstruction() {
    TLLayer::AfterConstruction();
    buildTextbox();
    Lock();
}

void TLZelTextbox::PaperSizeChanged(TLPaperSize* paperSize) {
    TLLayer::PaperSizeChanged(paperSize);
    Rebuild();
}

void TLZelTextbox::UpdateLanguage() {
    Rebuild();
}

void TLZelTextbox::Rebuild() {
    // The list must be emptied because addValueTexts appends. Otherwise the 47 old entries would
    // keep the low indexes that valueIndex returns, and the new cells would not be reached.
    m_values.clear();
    m_logo = nullptr;
    ClearChildren();
    buildTextbox();
}

void TLZelTextbox::buildTextbox() {
    const TableArea area = tableArea();
    TLRectangle* border = unnamed(TLRectangle::CreateAt(this, GetDraft(), area.left, area.top,
                                                        area.left + area.width, area.top + area.height));
    border->SetPenWidth(tableBorderPenWidth);
    border->SetBrushStyle(Cad::bsClear);
    addTableLines(area);
    addCaptions(area);
    addValueTexts(area);
    addLogo(area);
    // The values come last because SetValue needs the cells and the logo shape to exist. Passing
    // false keeps the picture the title block already holds and does not read the logo file again.
    UpdateFromTitleBlock(false);
}

// The table stands in the bottom right corner of the inner border, 187.5 mm wide when the paper allows.
TLZelTextbox::TableArea TLZelTextbox::tableArea() const {
    TableArea area;
    const int right = rounded(double(paperWidth(GetDraft()) - 15 * kMillimetre));
    const int bottom = saturateToInt32(paperHeight(GetDraft()) - 15 * kMillimetre);
    // The left edge stops at the inner border and the table narrows. Paper 420 mm wide gives right
    // = 405, left = 217.5 and the full 187.5 mm; paper 210 mm wide would give left = 7.5, so 15 is
    // taken and the width is 180 mm.
    area.left = right - 187500000 > 15 * kMillimetre ? right - 187500000 : 15 * kMillimetre;
    area.height = 38500000;
    area.top = bottom - area.height;
    area.width = right - area.left;
    return area;
}

void TLZelTextbox::addTableLines(const TableArea& area) {
    for (const TableLine& line : tableLines) {
        // Each coordinate is rounded once from its own fraction, so errors do not add up, and a
        // line's end and a crossing line with the same fraction get the same coordinate.
        const int at = line.vertical ? area.left + rounded(line.at * area.width)
                                     : area.top + rounded(line.at * area.height);
        const int origin = line.vertical ? area.top : area.left;
        const int length = line.vertical ? area.height : area.width;
        const int from = origin + rounded(line.from * length);
        const int to = origin + rounded(line.to * length);
        TLLine* shape = unnamed(line.vertical ? TLLine::CreateAt(this, GetDraft(), at, from, at, to)
                                              : TLLine::CreateAt(this, GetDraft(), from, at, to, at));
        shape->SetPenWidth(line.thick ? thickPenWidth : thinPenWidth);
    }
}

void TLZelTextbox::addCaptions(const TableArea& area) {
    for (const Caption& caption : captions)
        addText(area, caption.position.x, caption.position.y,
                QCoreApplication::translate("TLZelTextbox", caption.text));
}

void TLZelTextbox::addValueTexts(const TableArea& area) {
    // 47 is four columns of eight change rows plus 15 single values. The check covers only the
    // number of positions; their order against ValueNames has to be kept by hand.
    static_assert(std::size(valuePositions) == 47);
    for (const TablePosition& position : valuePositions)
        m_values.append(addText(area, position.x, position.y, QString()));
}

TLText* TLZelTextbox::addText(const TableArea& area, double x, double y, const QString& text) {
    // The position is a fraction of the table, but the text height is fixed, so on narrow paper
    // the cells shrink while the text does not.
    TLText* shape = unnamed(TLText::CreateAt(this, GetDraft(), area.left + rounded(x * area.width),
                                             area.top + rounded(y * area.height)));
    shape->SetTextHeight(tableTextHeight);
    shape->SetText(text);
    return shape;
}

void TLZelTextbox::addLogo(const TableArea& area) {
    // The picture stays 0.4 mm inside the ruled lines on each side. The field is the one where the
    // Company value also stands.
    const double inset = 0.4 * kMillimetre;
    m_logo = unnamed(TLBitMap::CreateAt(this, GetDraft(), rounded(area.left + 0.2987 * area.width + inset),
                                        rounded(area.top + 0.5555 * area.height + inset),
                                        rounded(area.left + 0.5333 * area.width - inset),
                                        rounded(area.top + 0.8888 * area.height - inset), QString()));
    m_logo->SetStretch(true);
    m_logo->SetProportional(true);
}

// The list is built once, on the first call, and its order defines the cell index: ChangedAt3
// follows two groups of eight and two rows, so it has index 18 and takes the position {0.1907,
// 0.242}.
const QStringList& TLZelTextbox::ValueNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const char* prefix : {"ChangedState", "ChangeString", "ChangedAt", "ChangedBy"})
            for (int row = 1; row <= TLTitleBlock::ChangeRowCount; ++row)
                list.append(QString::fromLatin1(prefix) + QString::number(row));
        list << QStringLiteral("EditedAt") << QStringLiteral("CheckedAt") << QStringLiteral("NormDate")
             << QStringLiteral("SpecialComment1") << QStringLiteral("EditedBy") << QStringLiteral("CheckedBy")
             << QStringLiteral("NormName") << QStringLiteral("SpecialComment2") << QStringLiteral("Origin")
             << QStringLiteral("ReplacementFor") << QStringLiteral("ReplacedBy")
             << QStringLiteral("SheetNumber") << QStringLiteral("Description")
             << QStringLiteral("DrawingNumber") << QStringLiteral("Company");
        return list;
    }();
    return names;
}

void TLZelTextbox::SetTitleBlock(TLTitleBlock* titleBlock) {
    // Binding alone fills no cell; the values appear with the next UpdateFromTitleBlock or
    // Rebuild.
    m_titleBlock = titleBlock;
}

TLTitleBlock* TLZelTextbox::GetTitleBlock() const {
    return m_titleBlock;
}

void TLZelTextbox::UpdateFromTitleBlock(bool reload) {
    if (!m_titleBlock)
        return;
    for (const QString& name : ValueNames())
        SetValue(name, valueText(name));
    // The logo is not among the value names. UpdateLogo sends it to the text box bound with
    // SetTextbox, so both objects must know each other for it to appear here; it also raises the
    // title block's OnChange on each call.
    m_titleBlock->UpdateLogo(reload);
}

QString TLZelTextbox::valueText(const QString& name) const {
    const QMetaProperty property = TLReader::FindProperty(m_titleBlock, name);
    if (!property.isValid())
        return {};
    const QVariant value = property.read(m_titleBlock);
    // The type decides the format: each double property is shown as a date. A new numeric property
    // that is not a date would need its own case here.
    if (property.metaType().id() == QMetaType::Double)
        return m_titleBlock->FormatDate(value.toDouble());
    return value.toString();
}

int TLZelTextbox::valueIndex(const QString& name) const {
    const QString upperName = name.toUpper();
    const QStringList& names = ValueNames();
    for (int index = 0; index < names.size(); ++index)
        if (names.at(index).toUpper() == upperName)
            return index;
    return -1;
}

void TLZelTextbox::SetValue(const QString& name, const QString& text) {
    // The logo is handled first because valueIndex does not know its name. Latin-1 maps each byte
    // to one character and back, so the BMP bytes survive the trip through the text.
    if (name.toUpper() == logoName) {
        if (m_logo)
            m_logo->SetBitmapData(text.toLatin1());
        return;
    }
    const int index = valueIndex(name);
    // The list is empty before the table is built, and an entry turns null when its text shape is
    // freed; the value is then dropped.
    if (index >= 0 && index < m_values.size() && m_values.at(index))
        m_values.at(index)->SetText(text);
}

QString TLZelTextbox::GetValue(const QString& name) const {
    // "Logo" has no index, so asking for it gives an empty text.
    const int index = valueIndex(name);
    if (index < 0 || index >= m_values.size() || !m_values.at(index))
        return {};
    return m_values.at(index)->GetText();
}
