#pragma once

// TLText: the text figure of a drawing (labels, captions of groups, frame and title-block texts, the texts
// of GRAFCET actions and transitions). Its text may hold line breaks, the combining overline U+0305 and
// underline U+0332 after a character, and the edge arrows U+2191 and U+2193. The text itself is drawn in
// one font; each arrow is shown by a child TLSymbolText (one glyph of the face "Symbol" over a gap of
// blanks), each over- or underlined run by a child TLSymbolTextLine. The box of the text (node 0 and
// node 1) always follows the measured size of what it shows; the text is horizontal or runs upwards.
//
// Layout. RebuildLayout turns Text into DisplayText (the text as drawn: marks dropped, arrows replaced by
// blanks, line breaks as CR LF) and recreates the children; UpdateLayout, run on every bounds update,
// places the children over DisplayText. While the text is loading its children come from the drawing
// text and are kept, and nothing is laid out before the load ends. All measuring goes through
// GetTextExtentModel (cad/TextRoutines.h) at the draft's horizontal resolution.

#include "cad/shapes/Line.h"
#include "cad/shapes/RectangularShape.h"

#include <QList>
#include <QString>
#include <functional>

struct TTextPart;

class TLText : public TLRectangularDrawingShape {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(TColor TextColor READ GetTextColor WRITE SetTextColor)
    Q_PROPERTY(int TextHeight READ GetTextHeight WRITE SetTextHeight)
    Q_PROPERTY(int TextSize READ GetTextSize WRITE SetTextSize STORED false)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(Cad::TTextDirection TextDirection READ GetTextDirection WRITE SetTextDirection)
    Q_PROPERTY(bool Framed READ GetFramed WRITE SetFramed)
public:
    // The defaults of a text from the drawing tools.
    static constexpr int DefaultTextHeight = 3000000; // 3 mm
    static inline const QString DefaultFontName = QStringLiteral("Tahoma");

    // The common constructor (the reader's): no font name, height 0, empty text, tdLeftRight, no frame.
    using TLRectangularDrawingShape::TLRectangularDrawingShape;

    // CreateAt(AOwner, ADraft, X, Y): a text of class T (TLText or a subclass) with an empty name, node 0
    // at (x, y), the defaults ("Tahoma", black, 3 mm, empty, tdLeftRight, no frame), sized to its text.
    template <class T = TLText> static T* CreateAt(TLShape* owner, ILDraft* draft, int x, int y) {
        return TLBase::CreateWith<T>([x, y](T* text) { static_cast<TLText*>(text)->InitAt(x, y); }, owner,
                                     draft, QString());
    }

    // --- Published properties ---
    QString GetFontName() const { return m_fontName; }
    // Assigns and rebuilds when the name differs.
    void SetFontName(const QString& value);
    TColor GetTextColor() const { return m_textColor; }
    // Assigns when the colour differs, lays out the children (glyphs and lines take the colour) and
    // reports the change.
    void SetTextColor(TColor value);
    int GetTextHeight() const { return m_textHeight; }
    // Assigns and rebuilds when the height (model units) differs.
    void SetTextHeight(int value);
    int GetTextSize() const { return m_textSize; }
    // The nominal size in points: TextHeight := round(value * 96 / 72). Not written.
    void SetTextSize(int value);
    QString GetText() const { return m_text; }
    // One trailing CR LF is dropped; assigns and rebuilds when the result differs.
    void SetText(const QString& value);
    Cad::TTextDirection GetTextDirection() const { return m_textDirection; }
    // Assigns when it differs, re-measures (UpdateSize) and reports the change.
    void SetTextDirection(Cad::TTextDirection value);
    bool GetFramed() const { return m_framed; }
    // Assigns; unless the text is loading, PenColor becomes clDefault (a frame is drawn in the default
    // pen colour). A text read from a file keeps the pen colour it was saved with.
    void SetFramed(bool value);

    // --- Derived layout ---
    // The text as drawn: Text without its marks, each arrow replaced by blanks, line breaks as CR LF.
    QString GetDisplayText() const { return m_displayText; }
    // The model point where DisplayText starts: the smaller X of the nodes, and the smaller Y for
    // horizontal text, the larger Y for upward text.
    TPoint GetTextOrigin() const { return m_textOrigin; }
    // 90 (degrees) for upward text, else 0.
    int GetEscapement() const;
    // tdLeftRight and tdBottomTop swap, then RebuildLayout.
    void ToggleDirection();
    // Rebuilds DisplayText and the symbol glyphs and lines; then UpdateSize and a change report. Does
    // nothing while loading: the glyphs and lines come from the drawing text and EndLoad derives
    // DisplayText.
    void RebuildLayout();
    // With two nodes: node 0 := the top-left corner of the box, node 1 := node 0 + the measured extent of
    // DisplayText; UpdateBounds; a selected text is selected again so its handles follow.
    void UpdateSize();
    // With two nodes and not loading: TextOrigin from the nodes, then every symbol glyph and line of the
    // subtree places itself over DisplayText.
    virtual void UpdateLayout();
    // The extent (model units) of text in FontName at TextHeight with the own escapement, at the draft's
    // horizontal resolution.
    QSize MeasureModel(const QString& text) const;

    // --- Shape protocol ---
    // "Text".
    QString GetDescription() const override;
    // UpdateLayout, then the inherited bounds update (the parts placed by the layout are taken in once).
    void UpdateBounds() override;
    // Inherited (parts and nodes move), with one bounds update at the end.
    void DoMoveBy(int dx, int dy) override;
    // DisplayText from Text (the parts are kept), inherited, then UpdateSize.
    void EndLoad() override;
    // The drawing-shape clone (pen colour included), then the text properties through their setters.
    TLShape* Clone(TLShape* owner, bool deep) override;
    // A text is not resized by its handles but moved: every child and the nodes by to - from.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // The nodes turn, then the direction toggles: a quarter turn either way turns a horizontal text
    // upright and back. A locked text keeps both.
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    // The children take the value, then the own setter unless the text is locked.
    void ApplyFontName(const QString& value) override;
    void ApplyTextColor(TColor value) override;
    void ApplyTextHeight(int value) override;
    // Selection pass: the node box (right and bottom one pixel further). First pass, for a non-empty text:
    // DisplayText at TextOrigin when its font is more than 1 pixel high, and the frame when Framed.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // The bounds, the place where DisplayText is drawn (from TextOrigin) and the frame.
    TRect PaintedBounds() const override;
    // The inherited hints, then the characters of DisplayText and FontName.
    void PrefetchForDraw(TDrawData data) const override;
    // The drawing-shape keys, then "FontName", "TextHeight", "Text", "TextColor", "TextDirection",
    // "Framed".
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // The bounds follow the layout of the parts, so a changed part always goes through UpdateBounds;
    // while loading nothing is laid out and the bounds are plain.
    bool HasPlainBounds() const override { return GetLoading(); }
    // The part of CreateAt after the common constructor; subclasses add their own defaults after it.
    virtual void InitAt(int x, int y);
    void SetTextOrigin(TPoint origin) { m_textOrigin = origin; }
    // The draft's horizontal resolution, by which text is measured.
    int MeasureDPI() const;

private:
    // Frees every child but the grab handles (the glyphs and lines of the last layout).
    void freeLayoutChildren();
    // Creates the glyph or line of one part of the layout.
    void createPart(const TTextPart& part);
    // The blanks that leave room for an arrow glyph at the current height.
    int arrowBlanks() const;
    void drawFrame(QPainter& canvas) const;

    QString m_fontName;
    TColor m_textColor = clBlack;
    int m_textHeight = 0;
    int m_textSize = 0;
    QString m_text;
    Cad::TTextDirection m_textDirection = Cad::tdLeftRight;
    bool m_framed = false;
    QString m_displayText;
    TPoint m_textOrigin;
    // Set while the text lays out or creates its parts: their bounds changes wait for the text's own
    // bounds update.
    bool m_boundsDeferred = false;
};

// One arrow glyph of its owner text: the character U+00AD (up) or U+00AF (down) in the face "Symbol",
// standing after column Column of line Row of the owner's DisplayText (both counted from 1; 0 means not
// placed).
class TLSymbolText : public TLText {
    Q_OBJECT
    Q_PROPERTY(int Row READ GetRow WRITE SetRow)
    Q_PROPERTY(int Column READ GetColumn WRITE SetColumn)
public:
    using TLText::TLText;

    // CreateAt: as a text, then FontName := "Symbol".
    static TLSymbolText* CreateAt(TLShape* owner, ILDraft* draft, int x, int y) {
        return TLText::CreateAt<TLSymbolText>(owner, draft, x, y);
    }

    int GetRow() const { return m_row; }
    void SetRow(int value) { m_row = value; }
    int GetColumn() const { return m_column; }
    void SetColumn(int value) { m_column = value; }

    // The inherited layout, then, under an owner text and when placed: the owner's height, colour and
    // direction, and the TextOrigin at which the glyph ends where the gap of blanks ends. The glyph's
    // nodes (its box) stay where it was created.
    void UpdateLayout() override;
    // Keeps the face "Symbol".
    void ApplyFontName(const QString& value) override;
    // Inherited, then "Column" and "Row".
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    void InitAt(int x, int y) override;

private:
    int m_row = 0;
    int m_column = 0;
};

// One overline or underline of its owner text: it covers the columns StartColumn .. EndColumn - 1 of line
// Row of the owner's DisplayText. Only the line's own keys are written; a line read back has its columns
// and row 0 and keeps the nodes it was written with.
class TLSymbolTextLine : public TLLine {
    Q_OBJECT
    Q_PROPERTY(int Row READ GetRow WRITE SetRow STORED false)
    Q_PROPERTY(int StartColumn READ GetStartColumn WRITE SetStartColumn STORED false)
    Q_PROPERTY(int EndColumn READ GetEndColumn WRITE SetEndColumn STORED false)
public:
    using TLLine::TLLine;

    // CreateAt(AOwner, ADraft, X1, Y1, X2, Y2): the line constructor; an overline.
    static TLSymbolTextLine* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2);

    int GetRow() const { return m_row; }
    void SetRow(int value) { m_row = value; }
    int GetStartColumn() const { return m_startColumn; }
    void SetStartColumn(int value) { m_startColumn = value; }
    int GetEndColumn() const { return m_endColumn; }
    void SetEndColumn(int value) { m_endColumn = value; }
    // Underline, else overline.
    bool GetIsUnderline() const { return m_isUnderline; }
    void SetIsUnderline(bool value) { m_isUnderline = value; }

    // Under an owner text and when placed: the pen takes the owner's text colour and the line runs along
    // the top (overline) or bottom (underline) of its columns. Not re-entered while any line lays out.
    void UpdateLayout();

private:
    int m_row = 0;
    int m_startColumn = 0;
    int m_endColumn = 0;
    bool m_isUnderline = false;
};

// The number of blanks that leave room for an arrow glyph of arrowWidth: arrowWidth / blankWidth rounded
// up; 1 when the blank has no width.
int ArrowBlankCount(int arrowWidth, int blankWidth);

// One part of a text's layout: an arrow glyph, or an over- or underlined run.
struct TTextPart {
    enum Kind { Glyph, Overline, Underline };

    Kind kind = Glyph;
    int row = 0;         // the line of DisplayText, from 1
    int column = 0;      // a glyph: the column after which it stands; a run: its first column
    int endColumn = 0;   // a run: the column after its last one
    char16_t symbol = 0; // a glyph: U+00AD (up) or U+00AF (down)

    friend bool operator==(const TTextPart&, const TTextPart&) = default;
};

// The layout of a marked text: the text as drawn and its parts in the order they are met.
struct TTextLayout {
    QString displayText;
    QList<TTextPart> parts;
};

// Walks a marked text. Line breaks (CR, LF, CR LF, LF CR) become CR LF and start the next row at column 1.
// Each arrow becomes arrowBlanks() blanks (asked once, at the first arrow) and a glyph after them. The
// first mark after a character counts (a second one, or one that follows no character, is dropped);
// consecutive characters with the same mark form one run, and a character whose mark differs from the
// pending run (no mark, or the other one) closes that run at its own column, so each run covers only its
// own characters.
TTextLayout LayoutMarkedText(const QString& text, const std::function<int()>& arrowBlanks);
