#pragma once

// The elements that move during a run and go back to where they started when it ends:
// TLMoveAbleZelElement keeps the start position, TLMovingZelElement adds the direction in which it moves,
// which turns with the shape when the shape is flipped or turned.

#include "model/elements/ZelElement.h"

class TLMoveAbleZelElement : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;

    // The top-left corner of the bounds when the run began.
    TPoint GetStartPosition() const { return m_startPosition; }

    // Whether the element has moved to the given side; false here.
    virtual bool IsMovedTo(Cad::TMoveDirection direction) const;

    // Inherited, then the start position := the top-left corner of the bounds.
    void BeginSimulation() override;
    // Back to the start position, then inherited.
    void EndSimulation() override;
    // While running, an element that the user operates by mouse and that no input channel drives shows
    // the hand; otherwise the inherited cursor.
    Qt::CursorShape GetCursorAt(int x, int y) const override;

private:
    TPoint m_startPosition;
};

class TLMovingZelElement : public TLMoveAbleZelElement {
    Q_OBJECT
    Q_PROPERTY(Cad::TMoveDirection MoveDirection READ GetMoveDirection WRITE SetMoveDirection)
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    Cad::TMoveDirection GetMoveDirection() const { return m_moveDirection; }
    void SetMoveDirection(Cad::TMoveDirection value) { m_moveDirection = value; }

    // The nodes as inherited; the direction turns along unless the nodes stayed (a locked shape).
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

    // Inherited, then "MoveDirection".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    Cad::TMoveDirection m_moveDirection = Cad::mdRight;
};
