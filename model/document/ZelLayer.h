#pragma once

// TLZelLayer: the layer "Drawing" of a circuit document, which holds the circuit. It joins link points
// only when the start point accepts the end point, releases the elements' mouse presses when a run ends a
// press, numbers the GRAFCET steps by their position, turns groups into plain elements, and turns a
// selection of plain shapes inside a frame rectangle into an element (the library symbols are built so).

#include "cad/editing/Layer.h"

#include <functional>

class TLClass;

class TLZelLayer : public TLLayer {
    Q_OBJECT
public:
    // Which shapes are GRAFCET steps and how a step takes its serial number; the GRAFCET module
    // installs it.
    struct TStepNumbering {
        std::function<bool(const TLShape* shape)> isStep;
        std::function<void(TLShape* step, const QString& number)> setNumber;
    };

    TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name);

    static void SetStepNumbering(TStepNumbering numbering);

    // The program's reader.
    TLReaderClass GetReaderClass() const override;

    // A new pipe or wire line (pen width 0) between start and end when start can link to end; empty
    // otherwise.
    TLLinkLine* CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) override;
    // Every direct child that is an element hears that the mouse was released during a run.
    void SimulationMouseUpAll();
    // The steps of the layer's subtree, sorted by left edge and then top edge, are numbered "1", "2", ...
    // Nothing while no step numbering is installed.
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
    TLShapeList sortedSelection() const;
    void ungroupSelectionCompletely();
    void deselectAll();
};

// Registers the plain element class that ConvertAllGroups makes, so that drawings holding one read back.
void RegisterDrawingLayerClasses();
