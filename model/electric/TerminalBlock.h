#pragma once

// The terminal block: a row of terminals whose number the user sets. Raising the number copies the first
// terminal (through its drawing text) once per missing terminal, numbered on and placed one terminal further
// towards the block's Orientation; lowering it deletes the terminals numbered above the new count. The
// block's box then reaches to the outermost terminal on that side.

#include "model/electric/ElectricalElement.h"

class TLTerminalBlock : public TLElectricalElement {
    Q_OBJECT
    Q_PROPERTY(int CountOfBlockParts READ GetCountOfBlockParts WRITE SetCountOfBlockParts STORED false)
    Q_PROPERTY(Cad::TMoveDirection Orientation READ GetOrientation WRITE SetOrientation)
public:
    static constexpr int MinBlockParts = 1;
    static constexpr int MaxBlockParts = 20;

    using TLElectricalElement::TLElectricalElement;

    // The terminals of the subtree, counted now.
    int GetCountOfBlockParts() const;
    // Clamps count to 1..20 and adds or deletes terminals (see the file comment). A block without terminals
    // has nothing to copy and stays as it is; the first terminal is never deleted.
    void SetCountOfBlockParts(int count);
    // The side towards which terminals are added.
    Cad::TMoveDirection GetOrientation() const { return m_orientation; }
    void SetOrientation(Cad::TMoveDirection value) { m_orientation = value; }

    // The node operations turn and mirror the Orientation with the block.
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

private:
    QList<TLTerminalBlockPart*> blockParts() const;
    void addCopies(TLTerminalBlockPart& first, int from, int to);
    void deleteAbove(const QList<TLTerminalBlockPart*>& parts, int count);
    void reachOutermostPart();

    Cad::TMoveDirection m_orientation = Cad::mdLeft;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareTerminalBlockProperties();
