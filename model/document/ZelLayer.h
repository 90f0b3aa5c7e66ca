#pragma once

// TLZelLayer: the layer "Drawing" of a circuit document, which holds the circuit. It joins link points
// only when the start point accepts the end point, releases the elements' mouse presses when a run ends a
// press, numbers the GRAFCET steps by their position, turns groups into plain elements, and turns a
// selection of plain shapes inside a frame rectangle into an element (the library symbols are built so).

#include "cad/editing/Layer.h"

#include <functional>

class TLClass;
class TLText;

class TLZelLayer : public TLLayer {
    Q_OBJECT
public:
    TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name);

    // The program's reader.
    TLReaderClass GetReaderClass() const override;

    // A new pipe or wire line (pen width 0) between start and end when start can link to end; empty
    // otherwise.
    TLLinkLine* CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) override;
    // Every direct child that is an element hears that the mouse was released during a run.
    void SimulationMouseUpAll();
    // The steps of the layer's subtree, sorted by left edge and then top edge, are numbered "1", "2", ...
    // Nothing while the GRAFCET module has installed no step numbering (ModelServices().StepNumbering).
    void RenumberGrafcetSteps();
    // Every direct group becomes a plain element (TLZelElement) with a caption, from the last to the first;
    // nothing stays selected.
    void ConvertAllGroups();
    // The conversion command: the selected groups dissolve; the selection must hold a plain rectangle
    // (the frame) that encloses every other selected shape, else an error box says so and nothing else
    // happens. The selection then becomes an element of targetClass by the command of that class.
    void ConvertSelection(const TLClass& targetClass);
    // Of the selected direct children sorted by their left edge, the last plain rectangle (not an
    // element) that is wider and taller than every plain rectangle before it; empty when none.
    TLShape* FindFrameCandidate() const;
    // The frame candidate when it encloses (edges included) every other selected shape; empty otherwise.
    TLShape* FindSelectionFrame() const;

private:
    // What a conversion knows of the selection: the shapes sorted by their left edge, the frame, and how
    // many shapes fall under each kind (each shape under the first kind it belongs to).
    struct TSelection {
        TLShapeList shapes;
        TLShape* frame = nullptr;
        int valveParts = 0;
        int valvePorts = 0;
        int otherPorts = 0;
        int pneumaticPorts = 0;
        int hydraulicPorts = 0;
        int actuators = 0;
        int texts = 0;
        int pistons = 0;
        TLText* lastText = nullptr;
    };
    using TConversion = void (TLZelLayer::*)(const TSelection& selection, const TLClass& targetClass);

    TSelection collectSelection() const;
    static TConversion conversionFor(const TLClass& targetClass);
    // The selection (the frame included) becomes an element of elementClass with the frame's bounds and
    // style; the frame is freed. Empty when nothing could be grouped.
    template <class T> T* groupInFrame(const TSelection& selection, const TLClass& elementClass);

    void convertManualControlElement(const TSelection& selection, const TLClass& targetClass);
    void convertAutomaticControlElement(const TSelection& selection, const TLClass& targetClass);
    void convertValvePart(const TSelection& selection, const TLClass& targetClass);
    void convertValve(const TSelection& selection, const TLClass& targetClass);
    void convertPiston(const TSelection& selection, const TLClass& targetClass);
    void convertCylinder(const TSelection& selection, const TLClass& targetClass);
    void convertSimulatableElement(const TSelection& selection, const TLClass& targetClass);

    TLShapeList sortedSelection() const;
    void ungroupSelectionCompletely();
    void deselectAll();
};

// Registers the plain element class that ConvertAllGroups makes, so that drawings holding one read back.
void RegisterDrawingLayerClasses();
