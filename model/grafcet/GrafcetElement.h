#pragma once

// TLGrafcetSimulatableElement: the base of every GRAFCET chart element. Before a run the chart checks each
// element's connections and structure; at the start of a run every element is prepared with the chart's
// variables; every step first evaluates all elements, then commits them all, so that the chart switches as
// one.

#include "model/elements/ZelElement.h"

class TLGrafcetVariableList;

class TLGrafcetSimulatableElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // Whether every connector the element needs is attached; never in the base.
    virtual bool CheckConnections();
    // Whether the element sits rightly in the chart; marks the faults it finds. True in the base.
    virtual bool CheckStructure();
    // At the start of a run: the element reset.
    virtual void Prepare(TLGrafcetVariableList* variables);
    // After every element of the chart was evaluated in a step: CommitState.
    virtual void Commit();

protected:
    // Takes over the state evaluated in this step; nothing in the base.
    virtual void CommitState();
};
