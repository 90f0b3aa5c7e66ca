#pragma once

// The directional control valve: switching positions (TLValvePart) drawn side by side, each with its
// internal paths between the valve's numbered ports. The valve sums the forces of its control elements per
// direction and shifts by one position per step toward the stronger side; the active position passes
// medium along its paths. The hydraulic valve is the same valve on hydraulic lines.

#include "model/elements/ElementEnumerations.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/InternalConnection.h"
#include "model/elements/MovableElements.h"
#include "model/fluid/FluidElement.h"

#include <vector>

class TLControlElement;
class TLValveConnector;

class TLValvePart : public TLMoveAbleZelElement, public InternalConnectionAnchor {
    Q_OBJECT
    Q_PROPERTY(int PortCount READ GetPortCount WRITE SetPortCount)
    Q_PROPERTY(
        Elements::TFluidElementType FluidElementType READ GetFluidElementType WRITE SetFluidElementType)
    Q_PROPERTY(int PartNumber READ GetPartNumberValue WRITE SetPartNumberValue)
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    int GetPortCount() const { return m_portCount; }
    void SetPortCount(int value) { m_portCount = value; }
    Elements::TFluidElementType GetFluidElementType() const { return m_fluidElementType; }
    void SetFluidElementType(Elements::TFluidElementType value) { m_fluidElementType = value; }
    int GetPartNumberValue() const { return m_partNumber; }
    void SetPartNumberValue(int value) { m_partNumber = value; }

    bool IsActive() const { return m_active; }
    // Nothing when unchanged; an activated part deactivates every other part beside it.
    void SetActive(bool value);
    // Whether the part is active and one of its paths joins a and b in either direction.
    bool HasConnectionBetween(const TLBaseConnector* a, const TLBaseConnector* b) const;
    // The active part passes medium along every bound path from its From to its To port.
    void PassFlow();
    // Adds a path per "From-To" pair of a comma list ("1-2,3-4,").
    void AddInternalConnections(const QString& text);
    // Binds every path's ends to the ports among connectors with the matching numbers.
    void BindConnectors(const QList<TLValveConnector*>& connectors);
    const std::vector<TLOwned<TLInternalConnection>>& GetInternalConnections() const { return m_connections; }

    void AppendInternalConnection(TLInternalConnection* connection) override;
    void ForEachChild(const TLChildProc& proc) override;
    // Inherited, then the active state is remembered / restored.
    void BeginSimulation() override;
    void EndSimulation() override;
    // A part about to be read drops its paths, so that reading does not duplicate them.
    void BeginLoad() override;

private:
    int m_portCount = 0;
    Elements::TFluidElementType m_fluidElementType = Elements::ceFluid;
    int m_partNumber = 0;
    std::vector<TLOwned<TLInternalConnection>> m_connections;
    bool m_active = false;
    bool m_activeAtBegin = false;
};

class TLValve : public TlSimulateableFluidElement, public IStateDiagram {
    Q_OBJECT
    Q_PROPERTY(Cad::TOrientation Orientation READ GetOrientation WRITE SetOrientation)
    Q_PROPERTY(bool Proportional READ GetProportional WRITE SetProportional)
    Q_PROPERTY(int ShowValvePart READ GetShowValvePart WRITE SetShowValvePart)
public:
    TLValve(TLShape* owner, ILDraft* draft, const QString& name);

    Cad::TOrientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Cad::TOrientation value) { m_orientation = value; }
    void ToggleOrientation();
    bool GetProportional() const { return m_proportional; }
    void SetProportional(bool value) { m_proportional = value; }
    int GetShowValvePart() const { return m_showValvePart; }
    // Moves the movable children so that the position numbered value takes the place of the one shown.
    void SetShowValvePart(int value);

    // One position toward direction; false when CanShift refuses.
    bool ShiftPosition(Cad::TMoveDirection direction);
    // False without an active part, or when the end part toward direction is active already.
    bool CanShift(Cad::TMoveDirection direction) const;
    // Every direct movable child (positions and actuators, not the ports) moves by (dx, dy).
    void MoveMovableParts(int dx, int dy);
    // The link point of the first valve port numbered 1, depth first; empty when none.
    TLLinkPoint* FindReferenceLinkPoint() const;
    const QList<TLValvePart*>& GetParts() const { return m_parts; }
    // The number of switching positions: the valve's direct position children, counted at any time (the
    // list of GetParts is made only when a run starts).
    int GetValvePartCount() const;
    const QList<TLControlElement*>& GetControls() const { return m_controls; }
    TLValvePart* GetActivePart() const;

    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    void ResetSimulation() override;
    void Simulate() override;
    // Inherited, then the active position passes flow.
    void SimulateAt(int time) override;
    // Inherited (every child back at its start), then ShowValvePart as before the run, by the field only.
    void EndSimulation() override;
    void SimulationMouseUp() override;
    // Inherited, then the orientation toggles unless the nodes stayed (a locked valve).
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    // Inherited; then the first roller's marker is linked again, so its label shows the new number.
    void SetPartNumber(const QString& value) override;

    // --- IStateDiagram ---
    int GetStateCount() const override;
    QString GetIdentification() const override { return TLSimulatableElement::GetIdentification(); }
    int GetMaxValue() const override { return 1; }
    int GetMinValue() const override;
    QString GetPartNumber() const override { return TLSimulatableElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return true; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

protected:
    // Calls the state-change callback when it is set.
    void ReportState(double value);

private:
    // Adds the engaged plain pressure-operated actuators' forces to their sides, except on a pair of
    // opposite sides that both have one.
    static void addMemoryForces(double sums[4], const double memory[4], const bool remembers[4]);
    // The direction the force sums decide for; false when they balance.
    bool decideDirection(const double sums[4], Cad::TMoveDirection& direction) const;
    void reportActivePart();
    TPoint pitchOffset(Cad::TMoveDirection direction) const;
    TLValvePart* findPartNumbered(int number) const;
    void activatePartAtReference();

    Cad::TOrientation m_orientation = Cad::orHorizontal;
    bool m_proportional = false;
    int m_showValvePart = 0;
    int m_savedShowValvePart = 0;
    int m_pitch = 0;
    QList<TLValvePart*> m_parts;
    QList<TLControlElement*> m_controls;
    TStateChangeEvent m_onStateChange;
};

class TLHyValve : public TLValve {
    Q_OBJECT
public:
    TLHyValve(TLShape* owner, ILDraft* draft, const QString& name);
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareValvesProperties();
