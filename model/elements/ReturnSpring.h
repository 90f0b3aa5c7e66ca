#pragma once

// TLReturnSpring: the spring of a cylinder or valve, fixed at its Anchor side. The cylinder and valve
// models stretch it during a run; it can be drawn compressed (ShowActivated), and is shown relaxed while
// the drawing runs.

#include "model/elements/MovableElements.h"

class TLReturnSpring : public TLMoveAbleZelElement {
    Q_OBJECT
    Q_PROPERTY(Cad::TAnchorKind Anchor READ GetAnchor WRITE SetAnchor)
    Q_PROPERTY(bool DoubleSpring READ GetDoubleSpring WRITE SetDoubleSpring)
    Q_PROPERTY(double Force READ GetForce WRITE SetForce)
    Q_PROPERTY(bool ShowActivated READ GetShowActivated WRITE SetShowActivated)
    Q_PROPERTY(int SimulationStroke READ GetSimulationStroke WRITE SetSimulationStroke)
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    Cad::TAnchorKind GetAnchor() const { return m_anchor; }
    void SetAnchor(Cad::TAnchorKind value) { m_anchor = value; }
    bool GetDoubleSpring() const { return m_doubleSpring; }
    void SetDoubleSpring(bool value) { m_doubleSpring = value; }
    double GetForce() const { return m_force; }
    void SetForce(double value) { m_force = value; }
    bool GetShowActivated() const { return m_showActivated; }
    // Nothing when unchanged; else the free end moves by SimulationStroke toward the anchor (true) or away
    // from it (false). A spring being read keeps the geometry it was saved with.
    void SetShowActivated(bool value);
    int GetSimulationStroke() const { return m_simulationStroke; }
    void SetSimulationStroke(int value) { m_simulationStroke = value; }

    // The direction in which the spring pushes: away from its anchor.
    Cad::TMoveDirection GetPushDirection() const;
    // Moves the free end by dx (anchor left or right) or dy (anchor top or bottom), keeping the end at
    // the start corner of the anchored side.
    void Stretch(int dx, int dy);

    // Remembers ShowActivated and relaxes the spring, then inherited, then takes the start bottom-right.
    void BeginSimulation() override;
    // Back to the start size, inherited, then ShowActivated as it was before the run.
    void EndSimulation() override;

    // The nodes as inherited; the anchor turns along unless the nodes stayed (a locked shape).
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

    // Inherited, then "Anchor", "DoubleSpring", "Force", "ShowActivated", "SimulationStroke".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    // Whether the anchor is at the right or bottom, so the fixed end is the bottom-right corner.
    bool anchoredBottomRight() const;
    // Moves the free edge by delta along the spring's axis (positive: right or down), keeping the anchored
    // edge at the fixed corner.
    void moveFreeEdge(TPoint fixedCorner, int delta);

    Cad::TAnchorKind m_anchor = Cad::akRight;
    bool m_doubleSpring = false;
    double m_force = 50.0;
    bool m_showActivated = false;
    int m_simulationStroke = 10000000;
    TPoint m_startBottomRight;
    bool m_showActivatedBeforeRun = false;
};
