#pragma once

// TLCad: the editor of one drawing as a control. It hosts the draft, a horizontal and a vertical ruler
// with a corner piece and two scroll bars; it owns the drawing's file header, loads and saves drawing
// files, keeps the file name and the changed flag, zooms (also with the mouse wheel) and scrolls. The
// program's document class derives from it.
//
// Creating: the constructor builds the panel, header, scroll bars and rulers; the draft comes from the
// virtual CreateDraft, which a subclass overrides, so an editor is made in two phases:
//     TLCad* cad = TLCad::Create<TLCad>(parent);
// (Create constructs, then runs AfterConstruction: the draft, zoom 100 %, scale, the default name.)
//
// Drawing files are written as UTF-8 with a byte-order mark through a temporary file and a rename; they
// are read in the encoding of their byte-order mark (UTF-8, UTF-16 LE or BE), Windows-1252 without one.

#include "cad/core/Errors.h"
#include "cad/core/ReaderClass.h"
#include "cad/core/Types.h"
#include "cad/drawingtext/CadHeader.h"
#include "cad/drawingtext/ReadOutcome.h"
#include "cad/routines/Enumerations.h"
#include "cad/widgets/Draft.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QScrollBar;
class TLCadWriter;
class TLHorizontalRuler;
class TLVerticalRuler;
class TLRulerCorner;

// A drawing file that cannot be opened, created or written.
class ECadFileError : public EZelError {
public:
    using EZelError::EZelError;
};

class TLCad : public QWidget, public ILDraftHost, public ILLayerDocument {
    Q_OBJECT
    Q_PROPERTY(TLDraft* Draft READ GetDraft)
    Q_PROPERTY(TLCadHeader* Header READ GetHeader)
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)
    Q_PROPERTY(QString FileNameOnly READ GetFileNameOnly)
    Q_PROPERTY(bool CadChanged READ GetCadChanged WRITE SetCadChanged)
    Q_PROPERTY(Cad::TScale Scale READ GetScale WRITE SetScale)
    Q_PROPERTY(Cad::TMouseWheelAction MouseWheelAction READ GetMouseWheelAction WRITE SetMouseWheelAction)

public:
    using TNotifyEvent = std::function<void(TLCad* sender)>;
    using TZoomChangedEvent = std::function<void(TLCad* sender, int percent)>;
    using TStatusTextEvent = std::function<void(QObject* sender, const QString& text)>;
    // Fired by either scroll bar with both positions.
    using TScrollEvent = std::function<void(TLCad* sender, int position, int verticalPosition)>;

    // Layout in pixels: ruler thickness, scroll-bar thickness, margin between the rulers and the paper.
    static constexpr int RulerSize = 20;
    static constexpr int ScrollBarSize = 20;
    static constexpr int Margin = 30;
    // The wheel zoom stays within the first and the last zoom step.
    static constexpr int MaxWheelZoomPercent = 1600;
    static constexpr int MinWheelZoomPercent = 10;
    // One wheel notch in the units of a wheel event's angle delta.
    static constexpr int WheelNotch = 120;

    // Constructs an editor of class T and runs its after-construction step.
    template <class T, class... Args> static T* Create(Args&&... args) {
        T* cad = new T(std::forward<Args>(args)...);
        try {
            static_cast<TLCad*>(cad)->AfterConstruction();
        } catch (...) {
            delete cad;
            throw;
        }
        return cad;
    }

    explicit TLCad(QWidget* parent = nullptr);
    ~TLCad() override;

    // --- Parts ---
    TLDraft* GetDraft() const { return m_draft; }
    TLCadHeader* GetHeader() const { return m_header.get(); }
    TLHorizontalRuler* GetHorizontalRuler() const { return m_horizontalRuler; }
    TLVerticalRuler* GetVerticalRuler() const { return m_verticalRuler; }
    TLRulerCorner* GetRulerCorner() const { return m_rulerCorner; }
    QScrollBar* GetHorizontalScrollBar() const { return m_horizontalScrollBar; }
    QScrollBar* GetVerticalScrollBar() const { return m_verticalScrollBar; }
    int GetDPIX() const { return m_dpiX; }
    int GetDPIY() const { return m_dpiY; }

    // --- File ---
    // The file name; a new document is named "NoName" and the next number of the process-wide counter.
    QString GetFileName();
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    // The file name without its folder.
    QString GetFileNameOnly();
    // The drawing was loaded from or saved to a file at least once.
    bool HasFile() const { return m_hasFile; }
    bool GetCadChanged() const { return m_cadChanged; }
    // Ignored while the editor is being destroyed and when unchanged; otherwise assigns and fires
    // OnCadChanged.
    virtual void SetCadChanged(bool value);
    bool IsSystemFile() const;
    void SetSystemFile(bool value);

    // The reader class that reads drawing files into this editor.
    virtual TLReaderClass GetReaderClass() const;
    // Writes the drawing file; raises ECadFileError when the file cannot be written (the old file stays).
    virtual void SaveToFile(const QString& fileName);
    // Reads a drawing file; raises ECadFileError when it cannot be read and EReadError for a bad text or
    // a file that holds no header and no object at all (no drawing text). A failed load gives the partly
    // read drawing up again: the shapes read so far are freed, the file name, changed flag, header, draft
    // settings and paper size are those from before, and the layers that the file added are freed. A text
    // cut short inside a block keeps what was read and leaves the drawing changed, since it is not what
    // the file was meant to hold; the answer tells the caller so.
    virtual ReadOutcome LoadFromFile(const QString& fileName);
    // The first phase of LoadFromFile: the file's text, decoded by its byte-order mark (Windows-1252
    // without one). Raises ECadFileError when the file cannot be read.
    static QString ReadDrawingFileText(const QString& fileName);

    // --- Scale and zoom ---
    Cad::TScale GetScale() const;
    void SetScale(Cad::TScale scale);
    Cad::TMouseWheelAction GetMouseWheelAction() const { return m_mouseWheelAction; }
    void SetMouseWheelAction(Cad::TMouseWheelAction action) { m_mouseWheelAction = action; }
    double GetZoom() const { return m_zoom; }
    // Zoom × 100.
    double GetZoomPercent() const { return m_zoom * 100.0; }
    // A percentage, or -1 (fit the paper's width) or -2 (fit the whole sheet). A fit that has no view or
    // paper to measure, and every other value that would give a zoom of 0 or less, changes nothing.
    void SetZoomPercent(double percent);

    // --- Scrolling ---
    // The scroll position of both axes, each clamped to 0 .. zoomed paper size - view size.
    void ScrollTo(QPoint position);
    // ScrollTo(current scroll + from - to), then from := to.
    void ScrollBy(QPoint& from, const QPoint& to) override;
    QPoint GetScrollPosition() const;
    // The view size available for the paper and the zoomed paper size, in pixels.
    QSize GetViewSize() const { return m_viewSize; }
    QSize GetZoomedPaperSize() const { return m_paperSize; }

    // One notch of the wheel (delta > 0 up, < 0 down) at pos in the editor's own pixels; always handled.
    bool DoMouseWheel(Qt::KeyboardModifiers modifiers, int delta, QPoint pos);
    // Places rulers, scroll bars and draft for the current size; the view returns to scroll position 0.
    void Relayout();

    // --- ILDraftHost ---
    // The rulers and the ruler corner take the scale.
    void DraftScaleChanged(Cad::TScale scale) override;
    // The horizontal ruler shows its marker at x, the vertical one at y.
    void DraftMouseMoved(int x, int y) override;
    // Both rulers hide their markers.
    void DraftMouseLeft() override;
    void FocusEditor() override;

    // --- Events ---
    TNotifyEvent OnCadChanged;
    TZoomChangedEvent OnZoomChanged;
    TStatusTextEvent OnStatusText;
    TScrollEvent OnScroll;

protected:
    // The draft of this editor; a subclass returns its own draft class.
    virtual TLDraft* CreateDraft(QWidget* owner, int dpiX, int dpiY);
    // The part of the construction that calls virtual operations: the draft and its handlers, zoom 100 %,
    // scale mm, the default file name, CadChanged false.
    virtual void AfterConstruction();

    void resizeEvent(QResizeEvent* event) override;
    // Whole notches (high-resolution deltas are summed up) go to DoMouseWheel one by one.
    void wheelEvent(QWheelEvent* event) override;
    // The arrow keys move the selection while the editor or one of its children has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installDraftHandlers();
    // Zoom := zoom for the draft and the rulers, relayout, OnZoomChanged.
    void applyZoom(double zoom);
    void horizontalScrolled(int position);
    void verticalScrolled(int position);
    // Sets the bar's position without its signal, then runs its handler once.
    void setScrollBarPosition(QScrollBar* bar, int position);
    void layoutScrollBar(QScrollBar* bar, int64_t paperPixels, int viewPixels, int extent);
    bool handleArrowKey(QKeyEvent* event);
    // handleArrowKey at the event boundary: a failed move is reported, never thrown on.
    bool handleArrowKeyGuarded(QKeyEvent* event);
    // The whole document as its file text: header and draft.
    void writeDocument(TLCadWriter& writer);
    // The header and the draft's own settings with its paper size, without layers.
    QString settingsText();
    // Puts the state from before a failed load back.
    void giveUpLoad(int layerCountBefore, const QString& settingsBefore);

    std::unique_ptr<TLCadHeader> m_header;
    TLDraft* m_draft = nullptr;
    TLHorizontalRuler* m_horizontalRuler = nullptr;
    TLVerticalRuler* m_verticalRuler = nullptr;
    TLRulerCorner* m_rulerCorner = nullptr;
    QScrollBar* m_horizontalScrollBar = nullptr;
    QScrollBar* m_verticalScrollBar = nullptr;
    QString m_fileName;
    int m_dpiX = 96;
    int m_dpiY = 96;
    double m_zoom = 1.0;
    QSize m_viewSize;
    QSize m_paperSize;
    Cad::TMouseWheelAction m_mouseWheelAction = Cad::mwZoom;
    int m_wheelRemainder = 0;
    bool m_cadChanged = false;
    bool m_hasFile = false;
    bool m_destroying = false;
};
