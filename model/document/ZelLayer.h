#pragma once

// TLZelLayer: the layer "Drawing" of a circuit document, which holds the circuit. It joins link points
// only when the start point accepts the end point, and releases the elements' mouse presses when a run
// ends a press.

#include "cad/editing/Layer.h"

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
};
