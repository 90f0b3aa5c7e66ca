/*
 * Compresses, stretches and restores a spring by moving its free edge while the anchored corner
 * stays fixed. Both the compressed display and the stretching during a run go through
 * moveFreeEdge, which picks the corner and the axis from the anchor. A run starts from the relaxed
 * shape, whose two corners are recorded; its end rebuilds that shape from them and only then
 * compresses it again if it was compressed before.
 */
#include "model/elements/ReturnSpring.h"

#include "cad/drawingtext/CadWriter.h"

namespace {

bool isHorizontal(Cad::TAnchorKind anchor) {
    return anchor == Cad::akLeft || anchor == Cad::akRight;
}

// The sum is formed in 64 bits, so a large stroke cannot overflow before the result is limited to
// 32 bits.
int32_t offset(int32_t value, int delta) {
    return saturateToInt32(int64_t(value) + delta);
}

} // namespace

void TLReturnSpring::SetShowActivated(bool value) {
    if (value == m_showActivated)
        return;
    m_showActivated = value;
    if (GetLoading())
        return;
    // The anchored edge stays; compressing moves the free edge toward it by the stroke.
    const TRect own = GetOwnRect();
    // With the anchor at the right, a left edge at 100 and a stroke of 50, activating moves the
    // edge to 150 and deactivating moves it back to 100. With the anchor at the left the signs are
    // reversed.
    const int towardAnchor = anchoredBottomRight() ? m_simulationStroke : -m_simulationStroke;
    moveFreeEdge(anchoredBottomRight() ? own.bottomRight() : own.topLeft(),
                 value ? towardAnchor : -towardAnchor);
}

Cad::TMoveDirection TLReturnSpring::GetPushDirection() const {
    // Anchors and move directions count the sides alike (left, top, right, bottom).
    return static_cast<Cad::TMoveDirection>(OppositeDirection(m_anchor));
}

void TLReturnSpring::Stretch(int dx, int dy) {
    const TPoint fixedCorner = anchoredBottomRight() ? m_startBottomRight : GetStartPosition();
    // The step counts from the present free edge, not from the start, so successive calls add up:
    // 10 and then 5 move it by 15.
    moveFreeEdge(fixedCorner, isHorizontal(m_anchor) ? dx : dy);
}

void TLReturnSpring::BeginSimulation() {
    m_showActivatedBeforeRun = m_showActivated;
    // Relaxing comes before the inherited call, which records the top-left corner; otherwise the
    // start corners would be those of the compressed spring.
    SetShowActivated(false);
    TLMoveAbleZelElement::BeginSimulation();
    m_startBottomRight = {GetRight(), GetBottom()};
}

void TLReturnSpring::EndSimulation() {
    // The size is restored before the inherited call, which only moves the shape and would leave a
    // stretched spring stretched.
    const TRect own = GetOwnRect();
    if (anchoredBottomRight())
        Resize(m_startBottomRight, own.topLeft(), GetStartPosition());
    else
        Resize(GetStartPosition(), own.bottomRight(), m_startBottomRight);
    TLMoveAbleZelElement::EndSimulation();
    // This has to come last: with the anchor at the right, compressing moves the left edge, and
    // the inherited move to the start position would then shift the whole spring off its anchor.
    SetShowActivated(m_showActivatedBeforeRun);
}

void TLReturnSpring::MirrorNodesX(int axis) {
    TLMoveAbleZelElement::MirrorNodesX(axis);
    if (NodesMovable())
        MirrorDirectionHorizontal(m_anchor);
}

void TLReturnSpring::MirrorNodesY(int axis) {
    TLMoveAbleZelElement::MirrorNodesY(axis);
    if (NodesMovable())
        MirrorDirectionVertical(m_anchor);
}

void TLReturnSpring::RotateNodesLeft(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesLeft(cx, cy);
    if (NodesMovable())
        RotateDirectionLeft(m_anchor);
}

void TLReturnSpring::RotateNodesRight(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesRight(cx, cy);
    if (NodesMovable())
        RotateDirectionRight(m_anchor);
}

void TLReturnSpring::WriteCustomProperties(TLCadWriter& writer) {
    TLMoveAbleZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Anchor"));
    writer.WriteIdent(AnchorKindToStr(m_anchor));
    writer.WritePropName(QStringLiteral("DoubleSpring"));
    writer.WriteBoolean(m_doubleSpring);
    writer.WritePropName(QStringLiteral("Force"));
    writer.WriteFloat(m_force);
    writer.WritePropName(QStringLiteral("ShowActivated"));
    writer.WriteBoolean(m_showActivated);
    writer.WritePropName(QStringLiteral("SimulationStroke"));
    writer.WriteInteger(m_simulationStroke);
}

bool TLReturnSpring::anchoredBottomRight() const {
    return m_anchor == Cad::akRight || m_anchor == Cad::akBottom;
}

void TLReturnSpring::moveFreeEdge(TPoint fixedCorner, int delta) {
    const TRect own = GetOwnRect();
    // The free corner is the one opposite the fixed corner; only its coordinate along the spring's
    // axis changes, so the width across the axis stays.
    const TPoint from = anchoredBottomRight() ? own.topLeft() : own.bottomRight();
    const TPoint to = isHorizontal(m_anchor) ? TPoint{offset(from.x, delta), from.y}
                                             : TPoint{from.x, offset(from.y, delta)};
    Resize(fixedCorner, from, to);
}
