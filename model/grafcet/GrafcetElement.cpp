#include "model/grafcet/GrafcetElement.h"

bool TLGrafcetSimulatableElement::CheckConnections() {
    return false;
}

bool TLGrafcetSimulatableElement::CheckStructure() {
    return true;
}

void TLGrafcetSimulatableElement::Prepare(TLGrafcetVariableList*) {
    ResetSimulation();
}

void TLGrafcetSimulatableElement::Commit() {
    CommitState();
}

void TLGrafcetSimulatableElement::CommitState() {}
