#pragma once

// TLGrafcetVariableList: the variables of one chart run, collected from the drawing before the run.

class TLGrafcetVariableList {
public:
    TLGrafcetVariableList() = default;
    TLGrafcetVariableList(const TLGrafcetVariableList&) = delete;
    TLGrafcetVariableList& operator=(const TLGrafcetVariableList&) = delete;

    // Frees every variable.
    void Clear() {}
};
