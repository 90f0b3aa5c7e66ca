#pragma once

// TLDraft: the control on which a drawing lives. It owns the layers with their shapes, the paper size and
// the undo manager; it converts between model units (nanometres) and pixels at its zoom, scroll offset and
// resolution; it paints the paper, the grid and the layers; it snaps points to the snap grid; and it is the
// ILDraft of every shape in it. The draft never creates a shape for a drawing tool itself: it raises
// events that its owner answers (OnInsertShape, OnCreateLinkLine).
//
// The draft sits in an editor (TLCad) that it reaches through ILDraftHost: the editor scrolls the view,
// passes the scale on to its rulers, moves the rulers' mouse markers and takes the focus.
//
// The class is split over three files: Draft.cpp holds the surface (conversions, painting, grid and snap,
// layers, searches, writing, drag and drop); DraftEditing.cpp holds the mouse editing with the mouse-mode
// and insert-kind state, and DraftCommands.cpp the commands on the selection (the members marked
// "editing" below).

#include "cad/core/ILDraft.h"
#include "cad/core/Shape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/editing/PaperSize.h"
#include "cad/editing/UndoManager.h"
#include "cad/links/LinkPoint.h"
#include "cad/widgets/ChangedRegion.h"
#include "cad/widgets/GraphicControl.h"

#include <QCursor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QMimeData;
class QPagedPaintDevice;

// The editor that hosts a draft. An interface never owns its object.
class ILDraftHost {
public:
    // Scrolls the view by from - to (pixels of the draft) and sets from := to.
    virtual void ScrollBy(QPoint& from, const QPoint& to) = 0;
    // The rulers and the ruler corner take the draft's new scale.
    virtual void DraftScaleChanged(Cad::TScale scale) = 0;
    // The mouse moved over the draft to (x, y): the rulers show their markers there.
    virtual void DraftMouseMoved(int x, int y) = 0;
    // The mouse left the draft: the rulers hide their markers.
    virtual void DraftMouseLeft() = 0;
    // A press on the draft: the editor takes the focus.
    virtual void FocusEditor() = 0;

protected:
    virtual ~ILDraftHost() = default;
};

class TLDraft : public TLGraphicControl,
                public ILDraft,
                public ILLayerOwner,
                public ILUndoDraft,
                public ILCheckedPropertyWriter {
    Q_OBJECT
    Q_PROPERTY(bool GridVisible READ GetGridVisible WRITE SetGridVisible)
    Q_PROPERTY(double GridSize READ GetGridSize WRITE SetGridSize)
    Q_PROPERTY(double GridSizeX READ GetGridSize WRITE SetGridSize)
    Q_PROPERTY(bool SnapToGrid READ GetSnapToGrid WRITE SetSnapToGrid)
    Q_PROPERTY(double SnapSize READ GetSnapSize WRITE SetSnapSize)
    Q_PROPERTY(TLPaperSize* PaperSize READ GetPaperSize)
public:
    // Mouse modes (SetMouseMode).
    enum TMouseMode : int {
        mmIdle = 0,      // select, rubber band
        mmPanning = 1,   // hand tool
        mmMoving = 2,    // moving the selection
        mmResizing = 3,  // dragging a grab handle
        mmInserting = 4, // a drawing tool
        mmLinking = 5,   // drawing a link line from a free link point
        mmRunning = 6    // a simulation runs
    };
    // Insert kinds of a drawing tool (SetInsertKind); the last three are multi-click kinds.
    enum TInsertKind : int {
        ikLine = 0,
        ikRectangle = 1,
        ikEllipse = 2,
        ikArc = 3,
        ikLinkPoint = 4,
        ikPicture = 5,
        ikText = 6,
        ikPolyLine = 7,
        ikPolygon = 8,
        ikManualLinkLine = 9
    };
    static constexpr bool IsMultiClickKind(int kind) {
        return kind >= ikPolyLine && kind <= ikManualLinkLine;
    }

    // Events (one listener each; fired only when set).
    using TNotifyEvent = std::function<void(TLDraft* sender)>;
    // The mouse position in display units.
    using TMousePositionEvent = std::function<void(TLDraft* sender, double x, double y)>;
    // An insertion ended: (x, y) is the release point in model units (snapped), points the clicked points
    // in model units. The handler creates the shape and returns it, or returns empty.
    using TInsertShapeEvent =
        std::function<TLShape*(TLDraft* sender, int x, int y, int kind, const QList<TPoint>& points)>;
    // A link drag ended on a link point that accepts it: the handler creates the line and returns it, or
    // returns empty.
    using TCreateLinkLineEvent =
        std::function<TLShape*(TLDraft* sender, TLLinkPoint* startPoint, TLLinkPoint* endPoint)>;
    using TChangeEvent = std::function<void(TLBase* sender)>;
    using TShapeEvent = std::function<void(TLDraft* sender, TLShape* shape)>;
    using TShapeLoadedEvent = std::function<void(TLShape* shape)>;
    // The platform events of the control that the program's window uses.
    using TMouseMoveEvent = std::function<void(TLDraft* sender, Qt::KeyboardModifiers shift, int x, int y)>;
    // Answers whether a drop of data from source at (x, y) is accepted.
    using TDragOverEvent =
        std::function<bool(TLDraft* sender, QObject* source, const QMimeData* data, int x, int y)>;
    using TDragDropEvent =
        std::function<void(TLDraft* sender, QObject* source, const QMimeData* data, int x, int y)>;
    // A drag begun by this draft ended, on target (empty when cancelled or outside the program).
    using TEndDragEvent = std::function<void(TLDraft* sender, QObject* target)>;

    // Create(AOwner, ADPIX, ADPIY): A4 landscape paper, an empty undo stack, no layers.
    TLDraft(QWidget* owner, int dpiX, int dpiY);
    ~TLDraft() override;

    void SetHost(ILDraftHost* host) { m_host = host; }
    ILDraftHost* GetHost() const { return m_host; }

    // --- Published properties ---
    bool GetGridVisible() const { return m_gridVisible; }
    void SetGridVisible(bool value);
    // GridSize and SnapSize are in display units. A value of 0 or below, or one the pixel arithmetic
    // cannot hold (IsValidStep), sets 1.0.
    double GetGridSize() const { return m_gridSize; }
    void SetGridSize(double value);
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(bool value);
    double GetSnapSize() const { return m_snapSize; }
    void SetSnapSize(double value);
    TLPaperSize* GetPaperSize() const { return m_paperSize.get(); }
    // Whether a grid or snap step read from a drawing is acceptable: finite and not so large that the
    // grid's pixel positions leave the pixel arithmetic.
    static bool IsValidStep(double value);
    // The reader's way to GridSize, GridSizeX and SnapSize: a step that is not valid raises EConvertError.
    bool WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) override;

    TLCadUndoManager* GetUndoManager() const { return m_undoManager.get(); }
    // The run mode that IsRunning reports: ILDraft::Editing or ILDraft::Simulating.
    void SetRunning(int mode);
    bool IsMouseInside() const { return m_mouseInside; }

    // The paper's size in pixels at zoom 1 (64 bits: a User sheet may be huge).
    int64_t PaperPixelWidth() const;
    int64_t PaperPixelHeight() const;

    // The cursor shown while inserting and over a drop.
    void SetDragCursor(const QCursor& cursor);
    const QCursor& GetDragCursor() const { return m_dragCursor; }
    // Starts a drag of mimeData from this draft with the drag cursor (blocks until the drop or cancel), then
    // fires OnEndDrag. The draft takes over mimeData.
    Qt::DropAction BeginDrag(QMimeData* mimeData);

    // --- Scale, zoom and scroll ---
    // The inherited setter; scCM gives GridSize 1.0 and SnapSize 0.25, scMM 10.0 and 2.5; then the host's
    // rulers take the scale.
    void SetScale(Cad::TScale scale) override;
    // The clicked points of an insertion in progress keep their model positions; OnMousePosition fires.
    void SetZoom(double zoom) override;
    void SetScrollX(int pixels) override;
    void SetScrollY(int pixels) override;

    // --- Snapping ---
    // The pixel point snapped to the snap grid, back in pixels; unchanged when SnapToGrid is off.
    QPoint SnapScreenPoint(QPoint point) const;
    // The model point snapped to the snap grid; unchanged when SnapToGrid is off.
    TPoint SnapModelPoint(TPoint point) const;

    // --- Layers ---
    int LayerCount() const override { return static_cast<int>(m_layers.size()); }
    // The layer at index; empty outside 0 .. count - 1.
    TLLayer* GetLayer(int index) const override;
    // The first layer whose name equals name without regard to case; empty when none.
    TLLayer* FindLayer(const QString& name) const override;
    const QList<TLLayer*>& GetLayers() const { return m_layers; }
    // Frees every layer.
    void ClearLayers();

    // --- Searches at a pixel point (layers from the last to the first) ---
    TLShape* FindShapeAtScreen(const QMetaObject* shapeClass, int x, int y, bool deep) const;
    TLShape* FindShapeWithInterfaceAtScreen(const TLInterfaceId& iid, int x, int y) const;
    // Without deep a hit counts only when it lies directly under a layer.
    TLShape* FindDrawingShapeAtScreen(int x, int y, bool deep) const;
    // Click cycling through the shapes stacked at the point.
    TLShape* FindNextShapeAtScreen(int x, int y, TLShape*& selected) const;
    // The top-level drawing shape under the mouse cursor.
    TLShape* GetShapeUnderMouse() const;
    // The cursor at the point: a grab handle's, a free link point's or a top-level drawing shape's in the
    // topmost visible, unlocked layer that has one; else the cross.
    Qt::CursorShape GetCursorAt(int x, int y) const;

    // --- Other operations ---
    // The layers hear of the new paper size, then OnLayoutChanged fires.
    void PaperSizeChanged(TLPaperSize* paperSize);
    // Every drawing shape directly under a layer loses its error mark; repaint.
    void ClearErrorMarks();
    // Every selected shape directly under a layer: RestoreVersion / IncrementVersion.
    void RestoreSelectionVersion();
    void IncrementSelectionVersion();
    // Gives the printer the sheet's page: its size and orientation, with the smallest margins the printer
    // allows.
    void SetUpPrinterPage(QPagedPaintDevice& printer) const;
    // Prints the paper onto the printer's printable area, which its outline fills keeping its proportions,
    // centred; the shapes as they look, without selection marks or grab handles.
    void Print(QPagedPaintDevice& printer);

    // --- ILDraft ---
    TPoint ScreenToModelSnapped(TPoint point) const override;
    int LengthToPixelsX(int length) const override { return LengthToPixelsXAt(length); }
    int LengthToPixelsY(int length) const override { return LengthToPixelsYAt(length); }
    int ModelToScreenX(int value) const override;
    int ModelToScreenY(int value) const override;
    TRect ModelToScreenRect(const TRect& rect) const override;
    TPoint ModelToScreenPoint(TPoint point) const override;
    int PixelsToLengthX(int pixels) const override { return PixelsToLengthXAt(pixels); }
    int PixelsToLengthY(int pixels) const override { return PixelsToLengthYAt(pixels); }
    int ScreenToModelX(int value) const override;
    int ScreenToModelY(int value) const override;
    TRect ScreenToModelRect(const TRect& rect) const override;
    int GetPaperWidth() const override;
    int GetPaperHeight() const override;
    int GetDPIX() const override { return TLGraphicControl::GetDPIX(); }
    int GetDPIY() const override { return TLGraphicControl::GetDPIY(); }
    int IsRunning() const override { return m_runMode; }
    void ShowStatusText(const QString& text) override { DoStatusText(text); }
    void ShapeChanged(TLBase* object) override;
    void ShapeLoaded(TLShape* shape) override;
    void ShapeBoundsChanged(TLShape* shape, const TRect& oldBounds) override;
    bool IsClosing() const override { return m_destroying; }

    // --- Repainting a running simulation ---
    // While a simulation runs the draft collects where the shapes that changed are and were drawn. This
    // repaints just that part (everything when something else changed, or outside a run) and starts
    // collecting anew.
    void UpdateChangedShapes();

    // --- ILLayerOwner (the reader creates the layers of a file here, and so does the document) ---
    // Creates a layer of the class (no owner, this draft), names it and appends it; its index is
    // LayerCount() - 1.
    TLLayer* AddLayer(const TLClass& layerClass, const QString& name) override;
    // Frees the layer at index with its shapes; ignores an index outside the list.
    void DeleteLayer(int index);

    // --- ILUndoDraft ---
    // The class of help shape into which undo snapshots are read back.
    TLHelpShapeClass GetHelpShapeClass() const override;
    void Repaint() override { update(); }

    // --- ILBase ---
    // Inherited, then "GridVisible", "GridSize", "SnapToGrid", "SnapSize".
    void WriteProperties(TLCadWriter& writer) override;
    // The paper size, then the layers from the third on: the first two belong to the document.
    void ForEachChild(const TLChildProc& proc) override;

    // --- Editing: mouse modes, insertion and commands (DraftEditing.cpp) ---
    // Sets the mode: any mode but mmInserting empties the clicked points, any but mmResizing forgets the
    // dragged grab handle; repaint.
    virtual void SetMouseMode(int mode);
    int GetMouseMode() const { return m_mouseMode; }
    // Sets the kind; the clicked points are emptied, and for a multi-click kind a rubber point is opened.
    void SetInsertKind(int kind);
    int GetInsertKind() const { return m_insertKind; }
    // The clicked points of a multi-click insertion in client pixels; the last one is the rubber point.
    const QList<QPoint>& GetClickedPoints() const { return m_clickedPoints; }

    // doubleClick: the second press of a double click, which runs only the press steps a double click
    // keeps (focus, press points, recorded selection, repaint).
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                           bool doubleClick = false);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void DblClick();
    // Abandons the mouse action under way after a failed step: the button counts as up, the mouse is let
    // go, a move, resize or link drag ends in mode mmIdle and a drawing tool starts over.
    void AbortMouseAction();

    void EndInsertion();
    void DoCreateLinkLine();
    void AddClickedPoint(QPoint point);
    void UpdateLastClickedPoint(QPoint point);
    // The rubber line or rectangle of the current mouse action (kind as the insert kinds).
    void DrawOverlay(QPainter& canvas, int kind);
    // Draws the overlay of the current mouse action when the button is down or a multi-click insertion
    // is in progress; called in the selection pass.
    void PaintOverlay(QPainter& canvas);
    // Every layer records / forgets its current selection.
    void RecordSelection();
    void ForgetSelection();
    // Every layer selects the shapes whose bounds lie wholly inside the pixel rectangle.
    void SelectInScreenRect(QPoint from, QPoint to);
    // The top-left corner of the selection in model units.
    TPoint GetSelectionOrigin() const;
    void DeselectNested();
    void MoveSelection(int dx, int dy);
    // One arrow key (Qt::Key_Left, _Up, _Right, _Down) moves the selection by 1 mm, 0.1 mm with Ctrl.
    void MoveSelectionByKey(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    // OnMousePosition with the last point, while the mouse is inside.
    void DoMousePosition();
    // The control's own mouse-move step (the inherited handler of MouseMove): the host's rulers follow
    // the mouse, then OnMouseMove fires. Defined with the surface.
    void DoPlatformMouseMove(Qt::KeyboardModifiers shift, int x, int y);

    // Commands on the selection (each pushes its undo record first, then repaints).
    void AlignSelection(int horizontal, int vertical);
    void BringSelectionToFront();
    void SendSelectionToBack();
    void DeleteSelection();
    void GroupSelection();
    void UngroupSelection();
    void LockSelection();
    void UnlockSelection();
    void FlipSelectionHorizontal();
    void FlipSelectionVertical();
    void RotateSelectionLeft();
    void RotateSelectionRight();
    void SetSelectionArrowStyle(Cad::TArrowStyle style);
    void SetSelectionBrushColor(TColor color);
    void SetSelectionFontName(const QString& name);
    void SetSelectionTextHeight(int height);
    void SetSelectionTextColor(TColor color);
    void SetSelectionPenColor(TColor color);
    void SetSelectionPenStyle(Cad::TPenStyle style);
    void SetSelectionPenWidth(int width);
    void SelectAll();
    void DeselectAll();
    // The drawing text of every layer's selected shapes and of the link lines between them.
    QString GetSelectionAsText();
    // Inserts the text into the layer at (x, y) model units (snapped when snap), selects it, pushes one
    // undo record; answers the first inserted shape.
    TLShape* InsertFromText(const QString& layerName, const QString& text, bool snap, int x, int y);

    // --- Events ---
    TNotifyEvent OnLayoutChanged;
    TMousePositionEvent OnMousePosition;
    TInsertShapeEvent OnInsertShape;
    TCreateLinkLineEvent OnCreateLinkLine;
    TChangeEvent OnChange;
    TShapeEvent OnShapeDblClick;
    TShapeLoadedEvent OnShapeLoaded;
    TNotifyEvent OnInsertFinished;
    // The platform's own events of the control.
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnDblClick;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

protected:
    // Background, grid (normal pass), every layer, and in the selection pass the editing overlay.
    void DrawContent(QPainter& canvas, bool selectionPass, bool printing) override;
    // The paper area in Color, the rest of the client area in the parent's background colour.
    void PaintBackground(QPainter& canvas, bool printing) override;
    // The grid lines inside the canvas's clip rectangle, each pixel line at most once.
    void DrawGrid(QPainter& canvas, bool printing);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Editing (DraftEditing.cpp): the Qt mouse events run MouseDown, MouseMove, MouseUp and DblClick.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Moves the clicked points so that they keep their model positions after a zoom or scroll change.
    void keepClickedPoints(double oldZoom, int oldScrollX, int oldScrollY);
    // round(display / SnapSize) * SnapSize.
    long double snapDisplay(long double value) const;
    // Replaces SnapSize by GridSize / 4 when it does not divide GridSize in hundredths.
    void fitSnapSize();
    bool acceptsDrag(QDropEvent* event);
    // Accepts the drag over the draft when OnDragOver does, else ignores it.
    void answerDrag(QDropEvent* event);

    ILDraftHost* m_host = nullptr;
    QList<TLLayer*> m_layers;
    TLOwned<TLPaperSize> m_paperSize;
    std::unique_ptr<TLCadUndoManager> m_undoManager;
    bool m_gridVisible = true;
    double m_gridSize = 10.0;
    bool m_snapToGrid = false;
    double m_snapSize = 2.5;
    int m_runMode = ILDraft::Editing;
    bool m_mouseInside = false;
    bool m_destroying = false;
    QCursor m_dragCursor{Qt::DragCopyCursor};
    TLChangedRegion m_changedRegion{*this};

    // --- Editing helpers (DraftEditing.cpp) ---
    // Mode 4 with a multi-click kind and at least one point clicked.
    bool multiClickInProgress() const;
    // Keeps the mouse grabbed between the clicks of a multi-click insertion, or lets it go.
    void keepMouseGrab(bool keep);
    // A press in mode 0: a grab handle, a free link point, else the selection rules.
    void pressInIdleMode(Qt::KeyboardModifiers shift);
    // A point outside the control scrolls the view by the overshoot; answers the point clamped to the
    // control, the start point keeps its model position.
    QPoint autoScroll(QPoint point);
    // With Ctrl, the coordinate across the main direction of the drag from the press point is the move
    // origin's.
    TPoint applyAxisLock(Qt::KeyboardModifiers shift, TPoint point) const;
    void dragSelection(Qt::KeyboardModifiers shift);
    void dragGrabHandle(Qt::KeyboardModifiers shift);
    // A clicked point made axis-parallel (manual link line) and snapped.
    QPoint constrainClickedPoint(QPoint point) const;
    // Shows the hint of shape at the last point when it is not shown already; empty hides it.
    void showHintOf(TLShape* shape);
    void clearHint();

    // --- Editing state (DraftEditing.cpp) ---
    int m_mouseMode = mmIdle;
    int m_insertKind = ikLine;
    // In client pixels; for a multi-click kind the last one is the rubber point that follows the mouse.
    QList<QPoint> m_clickedPoints;
    // Where the button went down; the reference of the current drag; the latest mouse position.
    QPoint m_pressPoint;
    QPoint m_startPoint;
    QPoint m_lastPoint;
    // Model units: the selection's top-left corner (moving) or the handle's node (resizing) at the press.
    TPoint m_moveOrigin;
    bool m_firstMove = false;
    bool m_buttonDown = false;
    QPointer<TLLinkPoint> m_linkStartPoint;
    QPointer<TLLinkPoint> m_linkEndPoint;
    QPointer<TLShape> m_grabHandle;
    QPointer<TLShape> m_hintShape;
};
