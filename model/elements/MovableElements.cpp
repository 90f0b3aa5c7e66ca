/*
 * Returns elements to their start position after a run and keeps a move direction in step with the
 * shape's orientation. The start position is taken when the run begins and used when it ends, so
 * the two calls belong in pairs. Each flip or turn changes the nodes first and the direction
 * second, under the same condition.
 */
#include "model/elements/MovableElements.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/elements/ElementInterfaces.h"

// ---------------------------------------------------------------------------------------------------------
// TLMoveAbleZelElement

bool TLMoveAbleZelElement::IsMovedTo(Cad::TMoveDirection) const {
    return false;
}

void TLMoveAbleZelElement::BeginSimulation() {
    TLZelElement::BeginSimulation();
    m_startPosition = {GetLeft(), GetTop()};
}

void TLMoveAbleZelElement::EndSimulation() {
    // Moves back before the inherited end of the run. Only the position is restored; a derived
    // class that changes its size has to restore that itself.
    MoveTo(m_startPosition.x, m_startPosition.y);
    TLZelElement::EndSimulation();
}

Qt::CursorShape TLMoveAbleZelElement::GetCursorAt(int x, int y) const {
    // All three conditions must hold: an element driven by an input channel keeps the inherited
    // cursor, since the mouse does not operate it.
    if (GetRunning() && SupportsInterface<IManualOperable>() && !IsDrivenByIOInput())
        return Qt::PointingHandCursor;
    return TLZelElement::GetCursorAt(x, y);
}

// ---------------------------------------------------------------------------------------------------------
// TLMovingZelElement

void TLMovingZelElement::MirrorNodesX(int axis) {
    TLMoveAbleZelElement::MirrorNodesX(axis);
    // A locked shape keeps its nodes, so turning the direction alone would leave it pointing the
    // wrong way for the drawn shape.
    if (NodesMovable())
        MirrorDirectionHorizontal(m_moveDirection);
}

void TLMovingZelElement::MirrorNodesY(int axis) {
    TLMoveAbleZelElement::MirrorNodesY(axis);
    if (NodesMovable())
        MirrorDirectionVertical(m_moveDirection);
}

void TLMovingZelElement::RotateNodesLeft(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesLeft(cx, cy);
    if (NodesMovable())
        RotateDirectionLeft(m_moveDirection);
}

void TLMovingZelElement::RotateNodesRight(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesRight(cx, cy);
    if (NodesMovable())
        RotateDirectionRight(m_moveDirection);
}

void TLMovingZelElement::WriteCustomProperties(TLCadWriter& writer) {
    TLMoveAbleZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("MoveDirection"));
    writer.WriteIdent(MoveDirectionToStr(m_moveDirection));
}
