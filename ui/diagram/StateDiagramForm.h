#pragma once

// TStateDiagramForm: the path-time diagram window ("Weg-Zeit-Diagramm"). One stay-on-top tool window shows
// the recorded diagram of one document at a time: it repaints when the diagram changes, pans back in time
// while the plot is dragged with the left button, and takes the element that the user drags out of the
// bound drawing (Alt-drag) as a new band. The settings dialog chooses the document, the bands and the time
// scale.
//
// The window is created on demand by ShowDiagram, freed when it is closed, and closes by itself when its
// document is destroyed. It never clears the document's bands: the document keeps recording.

#include "ui/BaseDialog.h"

#include <QMetaObject>
#include <QWidget>

class QCheckBox;
class QObject;
class QPushButton;
class TLZelCAD;
class TLZelDiagram;
class TStateDiagramForm;

// The one diagram window; null while none exists.
extern TStateDiagramForm* StateDiagramForm;

// The white area in which the diagram paints; it hands its mouse and drop events to its window.
class TDiagramPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TDiagramPaintBox(TStateDiagramForm* form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TStateDiagramForm* m_form;
};

class TStateDiagramForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static constexpr QSize MinimumSize{330, 240};

    explicit TStateDiagramForm(QWidget* owner = nullptr);
    ~TStateDiagramForm() override;

    // Creates the window (owner: the main window) and binds it to document when there is none; then shows
    // it and brings it to the front. An existing window keeps its document.
    static void ShowDiagram(QWidget* owner, TLZelCAD* document);

    // Binds the window to document's diagram. The previous document's diagram loses the window's handlers
    // and the window stops watching that document first, so it neither calls nor closes this window again.
    void BindDocument(TLZelCAD* document);
    TLZelCAD* GetDocument() const { return m_document; }
    TLZelDiagram* GetDiagram() const { return m_diagram; }

    TDiagramPaintBox* DiagramPaintBox() const { return m_paintBox; }
    QCheckBox* AutoFeedCheckBox() const { return m_autoFeedCheckBox; }
    QPushButton* DiagramSettingsButton() const { return m_settingsButton; }

    // --- Handlers of the paint box; the drag handlers take the drag's source ---
    // Lays the diagram out over the paint box and repaints, unless a layout is in progress.
    void LayOut();
    void PaintDiagram(QPainter& canvas);
    void DiagramMouseDown(Qt::MouseButtons buttons, int x);
    void DiagramMouseMove(Qt::MouseButtons buttons, int x);
    void DiagramMouseUp();
    // Only the bound document's draft, and only an object that is exactly the program's draft class.
    bool DiagramDragOver(const QObject* source) const;
    // The first selected shape of the source draft's drawing layer is deselected and, when it can be
    // recorded, gets a black band.
    void DiagramDragDrop(QObject* source);

    // The settings dialog for the bound document, then layout and repaint.
    void DiagramSettingsButtonClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // Takes the window's handlers off the bound diagram and stops watching the bound document.
    void releaseDocument();
    // The bound document is being destroyed; its diagram went with its draft.
    void documentDestroyed();
    // The window is no longer the one diagram window (closed or being freed).
    void retire();

    TDiagramPaintBox* m_paintBox = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QCheckBox* m_autoFeedCheckBox = nullptr;
    TLZelCAD* m_document = nullptr;
    TLZelDiagram* m_diagram = nullptr;
    QMetaObject::Connection m_documentWatch;
    bool m_layingOut = false;
    int m_lastMouseX = 0;
};
