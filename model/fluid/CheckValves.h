#pragma once

// The valves without a directional valve body whose moving part the pressures push: the check valve, the
// throttle check valve, the two-pressure (AND) valve, the shuttle (OR) valve and the quick exhaust valve,
// with the balls and slides that their symbols show.

#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"
#include "model/elements/MovableElements.h"
#include "model/fluid/FluidElement.h"

class TLDirectedConnector;
class TLReturnSpring;

// A part that rests at its seat on the OriginSlidePosition side, or stands SimulationStroke away from it.
class TLOneWaySlide : public TLMoveAbleZelElement {
    Q_OBJECT
    Q_PROPERTY(Cad::TAnchorKind OriginSlidePosition READ GetOriginSlidePosition WRITE SetOriginSlidePosition)
    Q_PROPERTY(int SimulationStroke READ GetSimulationStroke WRITE SetSimulationStroke)
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    Cad::TAnchorKind GetOriginSlidePosition() const { return m_originSlidePosition; }
    void SetOriginSlidePosition(Cad::TAnchorKind value) { m_originSlidePosition = value; }
    int GetSimulationStroke() const { return m_simulationStroke; }
    void SetSimulationStroke(int value) { m_simulationStroke = value; }

    // The seat side as a direction.
    Cad::TMoveDirection GetOriginDirection() const;
    // Whether the part stands away from its seat.
    bool IsMoved() const;
    // Away from the seat only while at it, back toward the seat only while away; never across the stroke.
    bool IsMovedTo(Cad::TMoveDirection direction) const override;
    // Moves by SimulationStroke toward direction when IsMovedTo allows; the offset moved, else (0, 0).
    TPoint MoveToward(Cad::TMoveDirection direction);

    // The nodes as inherited; the seat side turns along unless the nodes stayed (a locked shape).
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

private:
    Cad::TAnchorKind m_originSlidePosition = Cad::akLeft;
    int m_simulationStroke = 9000000;
};

class TLBallSlide : public TLOneWaySlide {
    Q_OBJECT
public:
    using TLOneWaySlide::TLOneWaySlide;
};

// The slide of the two-pressure valve: at its start or 2 mm to either side.
class TLAndSlide : public TLMoveAbleZelElement {
    Q_OBJECT
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    static constexpr int Shift = 2000000;

    // Toward a side while at or beyond its start on the other side.
    bool IsMovedTo(Cad::TMoveDirection direction) const override;
    // To 2 mm from the start toward direction, when IsMovedTo allows.
    void ShiftToward(Cad::TMoveDirection direction);
};

// The base of the valves with two directed ports A and B (the first two in the port list).
class TLSpecialValve : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // Inherited; A, B, the ball and the spring are taken; Ready with more than one port, A and B.
    void ResetSimulation() override;

protected:
    struct TCheckForces {
        double inlet = 0;
        double outlet = 0;
        double offset = 0; // the level that an open check keeps the outlet below the inlet
    };

    // The pressures on the ball from A (inlet) and B (outlet, with the spring or 5).
    TCheckForces ComputeCheckForces() const;
    // Forced or a clear excess of A opens the ball toward A's direction; a small one closes it toward B's.
    TPoint MoveCheckBall(const TCheckForces& forces, bool forced);
    // Through an open ball (or forced): A and B exchange, B kept offset below A unless forced.
    void PassCheckFlow(const TCheckForces& forces, bool forced);
    // The spring (when there is one) follows the ball.
    void FollowBall(TPoint offset);
    // A becomes the directed port whose direction leaves the ball's seat.
    void OrientFromSeat();

    TLDirectedConnector* m_a = nullptr;
    TLDirectedConnector* m_b = nullptr;
    TLOneWaySlide* m_ball = nullptr;
    TLReturnSpring* m_spring = nullptr;
};

// Lets medium pass from A to B once A's pressure has lifted the ball.
class TLNoReturnValve : public TLSpecialValve {
    Q_OBJECT
public:
    using TLSpecialValve::TLSpecialValve;

    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited; Ready also needs the ball and a spring (if any) that pushes it onto its seat.
    void ResetSimulation() override;
    void Simulate() override;
};

// A check valve whose closed direction still passes a throttled flow: the throttle opening (0 closed,
// 100 fully open, which then passes as freely as the lifted ball) and the run both throttled valves share.
class TLThrottledSpecialValve : public TLSpecialValve {
    Q_OBJECT
    Q_PROPERTY(double ThrottleOpening READ GetThrottleOpening WRITE SetThrottleOpening)
public:
    using TLSpecialValve::TLSpecialValve;

    double GetThrottleOpening() const { return m_throttleOpening; }
    // Clamped to 0 .. 100.
    void SetThrottleOpening(double value);

    // Ready and the ball open or the throttle open at all.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Free flow from A through the lifted ball (or the fully open throttle); against the closed ball the
    // throttled flow of the subclass.
    void Simulate() override;

protected:
    // Inherited; Ready also needs the ball and A and B as the first ports, which must be the only two
    // when `onlyTwoPorts`.
    void ResetThrottledValve(bool onlyTwoPorts);
    // The flow of one step through the throttle alone (the ball closed, the throttle partly open).
    virtual void PassThrottledFlow() = 0;

private:
    double m_throttleOpening = 50.0;
};

class TLThrottleCheckValve : public TLThrottledSpecialValve {
    Q_OBJECT
public:
    using TLThrottledSpecialValve::TLThrottledSpecialValve;

    // Inherited; Ready with exactly two directed ports and the ball.
    void ResetSimulation() override { ResetThrottledValve(true); }

protected:
    // The throttle valve's exchange at this opening.
    void PassThrottledFlow() override;
};

// A special valve with an outlet O: its first port that is not directed.
class TLThreeConnectorValve : public TLSpecialValve {
    Q_OBJECT
public:
    using TLSpecialValve::TLSpecialValve;

    void ResetSimulation() override;

protected:
    TLConnector* m_outlet = nullptr;
};

// Passes the lower of its two inlet pressures to the outlet.
class TLAndValve : public TLThreeConnectorValve {
    Q_OBJECT
public:
    using TLThreeConnectorValve::TLThreeConnectorValve;

    // Inherited; Ready also needs the slide.
    void ResetSimulation() override;
    void Simulate() override;

private:
    TLAndSlide* m_slide = nullptr;
};

// Passes the higher of its two inlet pressures (by more than 5 %) to the outlet.
class TLOrValve : public TLThreeConnectorValve {
    Q_OBJECT
public:
    using TLThreeConnectorValve::TLThreeConnectorValve;

    // Inherited; Ready also needs the ball.
    void ResetSimulation() override;
    void Simulate() override;

protected:
    // The inlet that feeds the outlet while the two are alike: the one the ball does not close.
    TLConnector* UnclosedInlet() const;
};

// The quick exhaust valve: A feeds the outlet; when the outlet is above both inlets it dumps into the
// exhaust B, at once to the atmosphere when B's pipe ends at a sink.
class TLDumpValve : public TLOrValve {
    Q_OBJECT
public:
    using TLOrValve::TLOrValve;

    void ResetSimulation() override;
    void Simulate() override;

private:
    bool m_vent = false;
};

class TLHyNoReturnValve : public TLNoReturnValve {
    Q_OBJECT
public:
    using TLNoReturnValve::TLNoReturnValve;
};

class TLHyThrottleCheckValve : public TLThrottleCheckValve {
    Q_OBJECT
public:
    using TLThrottleCheckValve::TLThrottleCheckValve;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareCheckValvesProperties();
