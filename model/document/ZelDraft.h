#pragma once

// TLZelDraft: the drawing surface of a circuit document. Beside the framework's draft it owns the document's
// title block and recorded diagram, creates the two fixed layers "Frame" and "Textbox" (locked, never
// written), keeps the drawing's defaults for part-number frames and GRAFCET numbering, forwards the mouse
// to the elements while the drawing runs (mouse mode mmRunning), and lets an element be dragged out of the
// drawing with an Alt-click.
//
// The settings of a new draft come from the per-user settings (ZelSettings(), which must exist).

#include "cad/widgets/Draft.h"
#include "model/document/TitleBlock.h"
#include "model/document/ZelDiagram.h"

#include <QPoint>
#include <functional>

class TLGrafcetVariableList;
class TLZelTextbox;

class TLZelDraft : public TLDraft {
    Q_OBJECT
    Q_PROPERTY(TLTitleBlock* TitleBlock READ GetTitleBlock)
    Q_PROPERTY(TLZelDiagram* Diagram READ GetDiagram)
    Q_PROPERTY(bool FrameVisible READ GetFrameVisible WRITE SetFrameVisible)
    Q_PROPERTY(bool PartNumberFramed READ GetPartNumberFramed WRITE SetPartNumberFramed)
    Q_PROPERTY(bool TextBoxVisible READ GetTextBoxVisible WRITE SetTextBoxVisible)
    Q_PROPERTY(bool GrafcetAutoNumbering READ GetGrafcetAutoNumbering WRITE SetGrafcetAutoNumbering)
    Q_PROPERTY(int GrafcetNextStep READ GetGrafcetNextStep WRITE SetGrafcetNextStep)
    Q_PROPERTY(int GrafcetStepDifference READ GetGrafcetStepDifference WRITE SetGrafcetStepDifference)
public:
    static constexpr const char* FrameLayerName = "Frame";
    static constexpr const char* TextboxLayerName = "Textbox";
    static constexpr const char* DrawingLayerName = "Drawing";

    // An Alt-click armed a drag of the selected element, and the mouse has now moved far enough: the
    // handler starts the drag. Without a handler the draft drags the selection's drawing text.
    using TElementDragEvent = std::function<void(TLZelDraft* sender)>;

    TLZelDraft(QWidget* owner, int dpiX, int dpiY);
    ~TLZelDraft() override;

    // --- Published properties ---
    TLTitleBlock* GetTitleBlock() const { return m_titleBlock.get(); }
    TLZelDiagram* GetDiagram() const { return m_diagram.get(); }
    // The visibility of the layer of that name; false when it is missing, and setting it on a missing
    // layer does nothing.
    bool GetFrameVisible() const { return layerVisible(FrameLayerName); }
    void SetFrameVisible(bool value) { setLayerVisible(FrameLayerName, value); }
    bool GetTextBoxVisible() const { return layerVisible(TextboxLayerName); }
    void SetTextBoxVisible(bool value) { setLayerVisible(TextboxLayerName, value); }
    // The default frame of the part-number labels; a change reaches every simulatable element directly
    // under a layer. Always repaints.
    bool GetPartNumberFramed() const { return m_partNumberFramed; }
    void SetPartNumberFramed(bool value);
    bool GetGrafcetAutoNumbering() const { return m_grafcetAutoNumbering; }
    void SetGrafcetAutoNumbering(bool value) { m_grafcetAutoNumbering = value; }
    int GetGrafcetNextStep() const { return m_grafcetNextStep; }
    void SetGrafcetNextStep(int value) { m_grafcetNextStep = value; }
    int GetGrafcetStepDifference() const { return m_grafcetStepDifference; }
    void SetGrafcetStepDifference(int value) { m_grafcetStepDifference = value; }

    // A drawing saved under fileName without a drawing number gets CR LF and the file's base name as
    // its number, so that the sheet shows which file it came from.
    void PrepareSave(const QString& fileName);

    // Fills list with the variables of the drawing's chart; false when a name is used twice.
    bool CollectGrafcetVariables(TLGrafcetVariableList* list);

    // The mouse mode is mmRunning.
    bool IsRunMode() const { return GetMouseMode() == mmRunning; }
    // Inherited; entering mmRunning deselects every shape.
    void SetMouseMode(int mode) override;

    // Inherited first; then in run mode a left press reaches the topmost manually operable element under
    // the point, and in edit mode an Alt-press on an element selects it alone and arms its drag.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool doubleClick = false) override;
    // In run mode a left release reaches every element directly under a drawing layer; then inherited.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // Nothing in run mode; inherited otherwise.
    void DblClick() override;
    // An Alt-click armed a drag that has not started yet.
    bool IsElementDragPending() const { return m_elementDragPending; }
    TElementDragEvent OnElementDrag;

    // --- ILUndoDraft ---
    // Undo snapshots are read back with the program's reader.
    TLHelpShapeClass GetHelpShapeClass() const override;

    // --- ILBase ---
    // The title block, the diagram, then the inherited children (paper size and layers from the third on).
    void ForEachChild(const TLChildProc& proc) override;
    // Inherited, then "FrameVisible", "PartNumberFramed", "TextBoxVisible", "GrafcetAutoNumbering",
    // "GrafcetNextStep", "GrafcetStepDifference".
    void WriteProperties(TLCadWriter& writer) override;

protected:
    // The pending element drag starts once the mouse has moved the platform's drag distance with a
    // button held.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool layerVisible(const char* name) const;
    void setLayerVisible(const char* name, bool value);
    void addFixedLayers();
    void bindTitleBlock();
    TLZelTextbox* textbox() const;
    void applyNewDrawingSettings();
    void pressManualElement(Qt::KeyboardModifiers shift, int x, int y);
    void armElementDrag(int x, int y);
    void startElementDrag();

    TLOwned<TLTitleBlock> m_titleBlock;
    // Freed before the title block and the layers.
    TLOwned<TLZelDiagram> m_diagram;
    bool m_partNumberFramed = false;
    bool m_grafcetAutoNumbering = false;
    int m_grafcetNextStep = 1;
    int m_grafcetStepDifference = 1;
    bool m_elementDragPending = false;
    QPoint m_elementDragStart;
};
