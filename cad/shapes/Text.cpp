#include "cad/shapes/Text.h"

#include "cad/core/Prefetch.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Geometry.h"
#include "cad/routines/TextRoutines.h"
#include "cad/shapes/GrabHandle.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

namespace {

const QString kSymbolFace = QStringLiteral("Symbol");
const QString kCrLf = QStringLiteral("\r\n");
// The frame of a text: 0.15 mm wide, 0.2 mm beside the text on the left and on the right.
constexpr int kFramePenWidth = 150000;
constexpr int kFrameMargin = 200000;

// Set while a symbol line lays itself out: placing a line updates the bounds of its owner, whose layout
// would place the lines again.
bool s_lineLayoutRunning = false;

// Line row (from 1) of a display text; empty when there is no such line.
QString lineOfText(const QString& text, int row) {
    const QStringList lines = SplitTextLines(text);
    return row >= 1 && row <= lines.size() ? lines.at(row - 1) : QString();
}

// The first count characters of a line (none for a count below 1).
QString linePrefix(const QString& line, int64_t count) {
    return line.left(static_cast<qsizetype>(std::max<int64_t>(0, count)));
}

int32_t clampToModel(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The offset across the text direction of line row: rows - 1 line advances of height.
int64_t rowOffset(int height, int row) {
    return static_cast<int64_t>(LineAdvance(height)) * (static_cast<int64_t>(row) - 1);
}

// The extent of a box along one axis, in 64 bits: its nodes may lie further apart than 32 bits hold.
int64_t spanOf(int32_t low, int32_t high) {
    return static_cast<int64_t>(high) - low;
}

std::optional<TTextPart::Kind> markKind(QChar c) {
    if (c == kOverlineMark)
        return TTextPart::Overline;
    if (c == kUnderlineMark)
        return TTextPart::Underline;
    return std::nullopt;
}

bool isArrow(QChar c) {
    return c == kArrowUp || c == kArrowDown;
}

// Collects the layout of a marked text while walking it: the current row and column and the pending
// over- or underlined run.
class MarkedTextWalker {
public:
    explicit MarkedTextWalker(const std::function<int()>& arrowBlanks) : m_arrowBlanks(arrowBlanks) {}

    TTextLayout Walk(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\r' || c == u'\n') {
                closeRun();
                m_layout.displayText += kCrLf;
                const QChar partner = c == u'\r' ? u'\n' : u'\r';
                if (i + 1 < text.size() && text.at(i + 1) == partner)
                    ++i;
                ++m_row;
                m_column = 1;
                continue;
            }
            if (markKind(c))
                continue; // a mark that follows no character
            const std::optional<TTextPart::Kind> mark =
                i + 1 < text.size() ? markKind(text.at(i + 1)) : std::nullopt;
            if (mark)
                ++i;
            addCharacter(c, mark);
        }
        closeRun();
        return std::move(m_layout);
    }

private:
    void addCharacter(QChar c, std::optional<TTextPart::Kind> mark) {
        int width = 1;
        if (isArrow(c)) {
            if (!m_blanks)
                m_blanks = m_arrowBlanks();
            width = *m_blanks;
            m_layout.displayText += QString(width, u' ');
        } else {
            m_layout.displayText += c;
        }
        // A character whose mark differs from the pending run (no mark or the other one) ends that run
        // before its own column.
        if (m_runStart > 0 && mark != m_runKind)
            closeRun();
        if (mark && m_runStart == 0) {
            m_runStart = m_column;
            m_runKind = *mark;
        }
        m_column += width;
        if (isArrow(c))
            m_layout.parts.append(
                {TTextPart::Glyph, m_row, m_column, 0, c == kArrowUp ? kSymbolArrowUp : kSymbolArrowDown});
    }

    void closeRun() {
        if (m_runStart > 0 && m_runStart < m_column)
            m_layout.parts.append({m_runKind, m_row, m_runStart, m_column, 0});
        m_runStart = 0;
    }

    const std::function<int()>& m_arrowBlanks;
    std::optional<int> m_blanks;
    TTextLayout m_layout;
    int m_row = 1;
    int m_column = 1;
    int m_runStart = 0; // 0: no run pending
    TTextPart::Kind m_runKind = TTextPart::Overline;
};

} // namespace

int ArrowBlankCount(int arrowWidth, int blankWidth) {
    if (blankWidth <= 0)
        return 1;
    if (arrowWidth <= 0)
        return 0;
    return static_cast<int>((static_cast<int64_t>(arrowWidth) + blankWidth - 1) / blankWidth);
}

TTextLayout LayoutMarkedText(const QString& text, const std::function<int()>& arrowBlanks) {
    return MarkedTextWalker(arrowBlanks).Walk(text);
}

// ---------------------------------------------------------------------------------------------------------
// TLText

void TLText::InitAt(int x, int y) {
    AddNodeAt({x, y});
    AddNodeAt({x + 2000000, y + 2000000});
    m_textOrigin = {x, y};
    m_fontName = DefaultFontName;
    m_textColor = clBlack;
    m_textHeight = DefaultTextHeight;
    m_text.clear();
    m_textDirection = Cad::tdLeftRight;
    m_framed = false;
    UpdateSize();
}

// --- Properties ---

void TLText::SetFontName(const QString& value) {
    if (value == m_fontName)
        return;
    m_fontName = value;
    RebuildLayout();
}

void TLText::SetTextColor(TColor value) {
    if (value == m_textColor)
        return;
    m_textColor = value;
    UpdateLayout(); // glyphs and lines take their colour from here
    ReportChange();
}

void TLText::SetTextHeight(int value) {
    if (value == m_textHeight)
        return;
    m_textHeight = value;
    RebuildLayout();
}

void TLText::SetTextSize(int value) {
    m_textSize = value;
    SetTextHeight(static_cast<int>(roundHalfEven(static_cast<long double>(value) * 96 / 72)));
}

void TLText::SetText(const QString& value) {
    const QString text = value.endsWith(kCrLf) ? value.chopped(kCrLf.size()) : value;
    if (text == m_text)
        return;
    m_text = text;
    RebuildLayout();
}

void TLText::SetTextDirection(Cad::TTextDirection value) {
    if (value == m_textDirection)
        return;
    m_textDirection = value;
    UpdateSize();
    ReportChange();
}

void TLText::SetFramed(bool value) {
    m_framed = value;
    // "Framed" is read after "PenColor": a text from a file keeps the pen colour it was saved with.
    if (!GetLoading())
        SetPenColor(clDefault);
}

// --- Layout ---

int TLText::GetEscapement() const {
    return m_textDirection == Cad::tdBottomTop ? 90 : 0;
}

void TLText::ToggleDirection() {
    m_textDirection = m_textDirection == Cad::tdLeftRight ? Cad::tdBottomTop : Cad::tdLeftRight;
    RebuildLayout();
}

int TLText::MeasureDPI() const {
    return GetDraft()->GetDPIX();
}

QSize TLText::MeasureModel(const QString& text) const {
    return GetTextExtentModel(text, m_textHeight, m_textDirection == Cad::tdBottomTop, MeasureDPI(),
                              m_fontName);
}

int TLText::arrowBlanks() const {
    const int arrow =
        GetTextExtentModel(QString(QChar(kSymbolArrowUp)), m_textHeight, false, MeasureDPI(), kSymbolFace)
            .width();
    const int blank =
        GetTextExtentModel(QStringLiteral(" "), m_textHeight, false, MeasureDPI(), m_fontName).width();
    return ArrowBlankCount(arrow, blank);
}

void TLText::RebuildLayout() {
    // While loading, the glyphs and lines come from the drawing text and every property of the text and
    // its glyphs may still change: the layout waits for EndLoad, so a text of many glyphs loads in
    // linear time.
    if (GetLoading())
        return;
    freeLayoutChildren();
    TTextLayout layout = LayoutMarkedText(m_text, [this] { return arrowBlanks(); });
    m_displayText = std::move(layout.displayText);
    {
        // Each new part would update the bounds of the text and its owners; the size update below does
        // it once.
        const QScopedValueRollback defer(m_boundsDeferred, true);
        for (const TTextPart& part : std::as_const(layout.parts))
            createPart(part);
    }
    UpdateSize();
    if (NodeCount() < 2)
        UpdateBounds();
    ReportChange();
}

void TLText::freeLayoutChildren() {
    for (int i = ChildCount() - 1; i >= 0; --i) {
        if (i >= ChildCount())
            continue;
        TLShape* child = GetChild(i);
        if (!child->IsGrabHandle())
            child->Free();
    }
}

void TLText::createPart(const TTextPart& part) {
    if (part.kind == TTextPart::Glyph) {
        TLSymbolText* glyph = TLSymbolText::CreateAt(this, GetDraft(), GetLeft(), GetTop());
        glyph->SetRow(part.row);
        glyph->SetColumn(part.column);
        glyph->SetText(QString(QChar(part.symbol)));
        return;
    }
    TLSymbolTextLine* line = TLSymbolTextLine::CreateAt(this, GetDraft(), 0, 0, 0, 0);
    line->SetPenWidth(m_textHeight / 20);
    line->SetStartColumn(part.column);
    line->SetEndColumn(part.endColumn);
    line->SetRow(part.row);
    line->SetIsUnderline(part.kind == TTextPart::Underline);
}

void TLText::UpdateSize() {
    if (NodeCount() < 2)
        return;
    const QSize extent = MeasureModel(m_displayText);
    const TRect box = GetOwnRect();
    SetBoxNodes(box.topLeft(), {clampToModel(int64_t(box.left) + extent.width()),
                                clampToModel(int64_t(box.top) + extent.height())});
    UpdateBounds();
    if (GetSelected()) { // the handles follow the new box
        Deselect();
        Select();
    }
}

namespace {

// Lets every glyph and line below shape place itself; a nested text (a glyph too) lays out its own.
void layoutTextParts(TLShape* shape) {
    for (int i = 0; i < shape->ChildCount(); ++i) {
        TLShape* child = shape->GetChild(i);
        if (auto* glyph = qobject_cast<TLSymbolText*>(child))
            glyph->UpdateLayout();
        else if (auto* line = qobject_cast<TLSymbolTextLine*>(child))
            line->UpdateLayout();
        else if (!qobject_cast<TLText*>(child))
            layoutTextParts(child);
    }
}

} // namespace

void TLText::UpdateLayout() {
    if (NodeCount() < 2 || GetLoading())
        return;
    const TRect box = GetOwnRect();
    m_textOrigin = {box.left, m_textDirection == Cad::tdBottomTop ? box.bottom : box.top};
    // A part that moves reports its new bounds to this text, whose layout could then rebuild (free) the
    // part while it is still being placed: the text takes the bounds in at its own bounds update.
    const QScopedValueRollback defer(m_boundsDeferred, true);
    layoutTextParts(this);
}

// --- Shape protocol ---

QString TLText::GetDescription() const {
    return tr("Text");
}

void TLText::UpdateBounds() {
    // A part that moves while the text lays it out reports its new bounds here; the update below takes
    // them all in at once.
    if (m_boundsDeferred)
        return;
    {
        const QScopedValueRollback defer(m_boundsDeferred, true);
        UpdateLayout();
    }
    TLRectangularDrawingShape::UpdateBounds();
}

void TLText::DoMoveBy(int dx, int dy) {
    {
        // The parts move first and would each update the bounds of the text and its owners.
        const QScopedValueRollback defer(m_boundsDeferred, true);
        TLRectangularDrawingShape::DoMoveBy(dx, dy);
    }
    UpdateBounds();
}

void TLText::EndLoad() {
    // The glyphs and lines were read: only the display text is derived here, once.
    m_displayText = LayoutMarkedText(m_text, [this] { return arrowBlanks(); }).displayText;
    TLRectangularDrawingShape::EndLoad();
    UpdateSize();
}

TLShape* TLText::Clone(TLShape* owner, bool deep) {
    TLShape* clone = TLRectangularDrawingShape::Clone(owner, deep);
    auto* text = qobject_cast<TLText*>(clone);
    if (!text)
        return clone;
    text->SetFontName(m_fontName);
    text->SetTextColor(m_textColor);
    text->SetTextHeight(m_textHeight);
    text->SetText(m_text);
    text->SetTextDirection(m_textDirection);
    text->SetFramed(m_framed);
    text->SetPenColor(GetPenColor()); // the clone keeps the pen colour, framed or not
    return clone;
}

void TLText::MoveGrabHandle(TLShape*, TPoint from, TPoint to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    for (int i = 0; i < ChildCount(); ++i)
        GetChild(i)->MoveBy(dx, dy);
    OffsetNodes(dx, dy);
    UpdateBounds();
    ReportChange();
}

void TLText::RotateNodesLeft(int cx, int cy) {
    if (!NodesMovable())
        return; // a locked text keeps its nodes and its direction
    TLRectangularDrawingShape::RotateNodesLeft(cx, cy);
    ToggleDirection();
}

void TLText::RotateNodesRight(int cx, int cy) {
    if (!NodesMovable())
        return; // a locked text keeps its nodes and its direction
    TLRectangularDrawingShape::RotateNodesRight(cx, cy);
    ToggleDirection();
}

void TLText::ApplyFontName(const QString& value) {
    TLRectangularDrawingShape::ApplyFontName(value);
    if (!GetLocked())
        SetFontName(value);
}

void TLText::ApplyTextColor(TColor value) {
    TLRectangularDrawingShape::ApplyTextColor(value);
    if (!GetLocked())
        SetTextColor(value);
}

void TLText::ApplyTextHeight(int value) {
    TLRectangularDrawingShape::ApplyTextHeight(value);
    if (!GetLocked())
        SetTextHeight(value);
}

// --- Painting ---

void TLText::DrawShape(QPainter& canvas, bool selectionPass) {
    if (selectionPass) {
        if (GetSelected())
            canvas.drawRect(PaintRect(PixelBoxOfNodes()));
        return;
    }
    if (m_text.isEmpty())
        return;
    ILDraft* draft = GetDraft();
    TCanvasFont font;
    font.name = m_fontName;
    font.height = draft->LengthToPixelsY(m_textHeight);
    font.color = ColorToQColor(m_textColor, ColorUse::Foreground);
    SetBrushIfChanged(canvas, Qt::NoBrush);
    if (font.height > 1) {
        // The painter keeps the text's font, so that the texts that follow in the same font need not set it.
        const QPoint origin = ToPixels(m_textOrigin);
        DrawMultiLineText(canvas, font, origin.x(), origin.y(), m_displayText, GetEscapement(),
                          TFontAfter::Keep);
    }
    if (m_framed)
        drawFrame(canvas);
}

TRect TLText::PaintedBounds() const {
    // The text is drawn from TextOrigin, which for an arrow glyph lies away from its box (the box stays at
    // the owner's top-left corner); the frame reaches beside the box.
    const TRect box = GetOwnRect();
    const int64_t width = int64_t(box.right) - box.left;
    const int64_t height = int64_t(box.bottom) - box.top;
    const int64_t top = m_textDirection == Cad::tdBottomTop ? m_textOrigin.y - height : m_textOrigin.y;
    const TRect drawn{m_textOrigin.x, clampToModel(top), clampToModel(m_textOrigin.x + width),
                      clampToModel(top + height)};
    const int margin = m_framed ? kFrameMargin : 0;
    const TRect frame{clampToModel(int64_t(box.left) - margin), box.top,
                      clampToModel(int64_t(box.right) + margin), box.bottom};
    return UnionRects(UnionRects(GetBoundsRect(), drawn), frame);
}

void TLText::PrefetchForDraw(TDrawData data) const {
    TLRectangularDrawingShape::PrefetchForDraw(data);
    if (data != TDrawData::Lists)
        return;
    PrefetchMemory(m_displayText.constData(), m_displayText.size() * sizeof(QChar));
    PrefetchMemory(m_fontName.constData(), m_fontName.size() * sizeof(QChar));
}

void TLText::drawFrame(QPainter& canvas) const {
    ILDraft* draft = GetDraft();
    QPen pen = canvas.pen();
    const qreal oldWidth = std::max<qreal>(1, pen.widthF());
    const int width = std::max(1, draft->LengthToPixelsX(kFramePenWidth));
    if (pen.style() == Qt::CustomDashLine) { // dash lengths count in pen widths: keep them in pixels
        QList<qreal> dashes = pen.dashPattern();
        for (qreal& dash : dashes)
            dash = dash * oldWidth / width;
        pen.setDashPattern(dashes);
    }
    pen.setWidth(width);
    canvas.setPen(pen);
    const TRect box = GetOwnRect();
    const int left = draft->ModelToScreenX(clampToModel(int64_t(box.left) - kFrameMargin));
    const int right = draft->ModelToScreenX(clampToModel(int64_t(box.right) + kFrameMargin));
    const int top = draft->ModelToScreenY(box.top);
    const int bottom = draft->ModelToScreenY(box.bottom);
    // The rectangle's right and bottom edges lie inside the given corners, as for a figure rectangle.
    canvas.drawRect(PaintRect({left, top, right - 1, bottom - 1}));
}

// --- Writing ---

void TLText::WriteCustomProperties(TLCadWriter& writer) {
    TLRectangularDrawingShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("FontName"));
    writer.WriteString(m_fontName);
    writer.WritePropName(QStringLiteral("TextHeight"));
    writer.WriteInteger(m_textHeight);
    writer.WritePropName(QStringLiteral("Text"));
    writer.WriteString(m_text);
    writer.WritePropName(QStringLiteral("TextColor"));
    writer.WriteColor(m_textColor);
    writer.WritePropName(QStringLiteral("TextDirection"));
    writer.WriteIdent(TextDirectionToStr(m_textDirection));
    writer.WritePropName(QStringLiteral("Framed"));
    writer.WriteBoolean(m_framed);
}

// ---------------------------------------------------------------------------------------------------------
// TLSymbolText

void TLSymbolText::InitAt(int x, int y) {
    TLText::InitAt(x, y);
    SetFontName(kSymbolFace);
}

void TLSymbolText::UpdateLayout() {
    TLText::UpdateLayout();
    auto* owner = qobject_cast<TLText*>(GetOwner());
    // A loading owner lays out all its glyphs once its load ends.
    if (!owner || owner->GetLoading() || (m_row == 0 && m_column == 0))
        return;
    // The glyph follows its owner's look; its box is measured anew but stays where it was created.
    SetTextHeight(owner->GetTextHeight());
    SetTextColor(owner->GetTextColor());
    SetTextDirection(owner->GetTextDirection());
    const QString prefix =
        linePrefix(lineOfText(owner->GetDisplayText(), m_row), static_cast<int64_t>(m_column) - 1);
    const QSize extent = owner->MeasureModel(prefix);
    const TRect own = GetOwnRect();
    const TPoint origin = owner->GetTextOrigin();
    // The glyph ends where the blanks before column Column end.
    if (GetTextDirection() == Cad::tdBottomTop)
        SetTextOrigin({clampToModel(rowOffset(extent.width(), m_row) + origin.x),
                       clampToModel(int64_t(origin.y) - extent.height() + spanOf(own.top, own.bottom))});
    else
        SetTextOrigin({clampToModel(int64_t(origin.x) + extent.width() - spanOf(own.left, own.right)),
                       clampToModel(rowOffset(extent.height(), m_row) + origin.y)});
}

void TLSymbolText::ApplyFontName(const QString&) {}

void TLSymbolText::WriteCustomProperties(TLCadWriter& writer) {
    TLText::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Column"));
    writer.WriteInteger(m_column);
    writer.WritePropName(QStringLiteral("Row"));
    writer.WriteInteger(m_row);
}

// ---------------------------------------------------------------------------------------------------------
// TLSymbolTextLine

TLSymbolTextLine* TLSymbolTextLine::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return TLBase::CreateWith<TLSymbolTextLine>(
        [&](TLSymbolTextLine* line) {
            line->AddNodeAt({x1, y1});
            line->AddNodeAt({x2, y2});
            line->SetArrowStyle(Cad::asNone);
            line->SetArrowHeadLength(DefaultArrowHeadLength);
            line->m_isUnderline = false;
            line->UpdateBounds();
        },
        owner, draft, QString());
}

void TLSymbolTextLine::UpdateLayout() {
    if (s_lineLayoutRunning)
        return;
    auto* owner = qobject_cast<TLText*>(GetOwner());
    if (!owner || owner->GetLoading() || m_startColumn < 1 || m_startColumn >= m_endColumn || m_row < 1)
        return;
    const QScopedValueRollback guard(s_lineLayoutRunning, true);
    SetPenColor(owner->GetTextColor());
    const QString line = lineOfText(owner->GetDisplayText(), m_row);
    const QSize start =
        m_startColumn < 2 ? QSize(0, 0) : owner->MeasureModel(linePrefix(line, m_startColumn - 1));
    const QSize end = owner->MeasureModel(linePrefix(line, m_endColumn - 1));
    const int height = owner->GetTextHeight();
    const int64_t across = rowOffset(height, m_row) + (m_isUnderline ? height : 0);
    const TPoint origin = owner->GetTextOrigin();
    if (owner->GetTextDirection() == Cad::tdBottomTop) {
        const int32_t x = clampToModel(across + origin.x);
        SetBoundsRect({x, clampToModel(int64_t(origin.y) - start.height()), x,
                       clampToModel(int64_t(origin.y) - end.height())});
    } else {
        const int32_t y = clampToModel(across + origin.y);
        SetBoundsRect({clampToModel(int64_t(origin.x) + start.width()), y,
                       clampToModel(int64_t(origin.x) + end.width()), y});
    }
}
