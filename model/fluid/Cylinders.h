#pragma once

// Cylinders: a piston moved by the pressures in its two chambers.
//
// TLPiston is the moving rod drawing; its geometry gives the areas on which the chambers push and the
// chamber lengths of the drawn position. TLCylinder owns the piston, one or two directed ports, optionally
// a return spring and a weight on the piston, and the stroke markers. Each step it mixes its chambers with
// the pipes, searches the piston position at which the forces balance (the amounts of medium stay fixed
// during the search, so the chamber pressures follow the volumes) and, every tenth step, moves the drawing
// and lets the markers tell their partners that the piston passed them.

#include "cad/core/ShapeInterfaces.h"
#include "model/elements/ElementEnumerations.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/MovableElements.h"
#include "model/fluid/FluidElement.h"

#include <array>

class TLReturnSpring;
class TLWeight;

class TLPiston : public TLMovingZelElement {
    Q_OBJECT
    Q_PROPERTY(bool DoubleRod READ GetDoubleRod WRITE SetDoubleRod)
    Q_PROPERTY(int MaxStroke READ GetOwnMaxStroke WRITE SetMaxStroke)
    Q_PROPERTY(int PistonDiameter READ GetPistonDiameter WRITE SetPistonDiameter)
    Q_PROPERTY(int RodDiameter READ GetRodDiameter WRITE SetRodDiameter)
    Q_PROPERTY(Elements::TRodPosition RodPosition READ GetRodPosition WRITE SetRodPosition)
    Q_PROPERTY(int SimulationStroke READ GetSimulationStroke WRITE SetSimulationStroke)
    Q_PROPERTY(bool ShockAbsorptionLeft READ GetShockAbsorptionLeft WRITE SetShockAbsorptionLeft)
    Q_PROPERTY(bool ShockAbsorptionRight READ GetShockAbsorptionRight WRITE SetShockAbsorptionRight)
    Q_PROPERTY(bool ShowActivated READ GetShowActivated WRITE SetShowActivated)
public:
    TLPiston(TLShape* owner, ILDraft* draft, const QString& name);

    // --- Published properties ---
    bool GetDoubleRod() const { return m_doubleRod; }
    void SetDoubleRod(bool value) { m_doubleRod = value; }
    // The stored MaxStroke of this piston (a telescope stage reports its innermost stage's in GetMaxStroke).
    int GetOwnMaxStroke() const { return m_maxStroke; }
    // Negative values become 0.
    void SetMaxStroke(int value);
    int GetPistonDiameter() const { return m_pistonDiameter; }
    // Values <= 0 become 0; the areas follow.
    void SetPistonDiameter(int value);
    int GetRodDiameter() const { return m_rodDiameter; }
    // Negative values become 0; the areas follow.
    void SetRodDiameter(int value);
    Elements::TRodPosition GetRodPosition() const { return m_rodPosition; }
    void SetRodPosition(Elements::TRodPosition value);
    int GetSimulationStroke() const { return m_simulationStroke; }
    void SetSimulationStroke(int value) { m_simulationStroke = value; }
    bool GetShockAbsorptionLeft() const { return m_shockAbsorptionLeft; }
    void SetShockAbsorptionLeft(bool value) { m_shockAbsorptionLeft = value; }
    bool GetShockAbsorptionRight() const { return m_shockAbsorptionRight; }
    void SetShockAbsorptionRight(bool value) { m_shockAbsorptionRight = value; }
    bool GetShowActivated() const { return m_showActivated; }
    // Nothing when unchanged; else the piston moves by SimulationStroke along MoveDirection (true) or back
    // (false). A piston being read keeps the geometry it was saved with.
    void SetShowActivated(bool value);

    // --- Geometry of the cylinder model ---
    // The area (mm2) on which pressure pushes the piston toward direction: the annulus on the rod side,
    // else the full area; twice that with DoubleRod.
    double GetEffectiveArea(Cad::TMoveDirection direction) const;
    // The length (mm) of the chamber whose pressure pushes toward direction, from the travel since the run
    // began; 0 across the stroke; the dead length 1 added.
    double GetChamberLength(Cad::TMoveDirection direction) const;
    virtual int GetMaxStroke() const { return m_maxStroke; }
    // The offset that moves the piston to its start + stroke / MaxStroke x SimulationStroke.
    virtual TPoint GetOffsetForStroke(double stroke) const;
    // Moves the piston by offset and returns its travel from the start in percent of SimulationStroke. A
    // telescope stage needs the step's stroke as well.
    virtual double MovePiston(TPoint offset, double stroke);
    // Whether the strokes allow a model: MaxStroke and SimulationStroke above 0 (every stage of a telescope).
    virtual bool HasUsableStroke() const;
    // The weight on the piston found at the last reset; empty when none.
    TLWeight* GetWeight() const { return m_weight; }

    // --- Element protocol ---
    // Remembers ShowActivated and retracts the piston, then inherited (the start position).
    void BeginSimulation() override;
    // Inherited (back to the start), then ShowActivated as it was before the run.
    void EndSimulation() override;
    // Inherited, then finds the weight.
    void ResetSimulation() override;

    // --- Shape protocol: the rod side turns with the shape unless the nodes stayed ---
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

protected:
    // The travel offset of stroke by this piston's own MaxStroke.
    TPoint ownOffsetForStroke(double stroke) const;
    // Moves by offset; the travel from the start in percent.
    double moveOwnPiston(TPoint offset);

private:
    void updateAreas();
    // Applies a four-way turn to the single-rod sides; a quarter turn swaps the through rods.
    void turnRodPosition(int (*turn)(int), bool quarterTurn);

    bool m_doubleRod = false;
    int m_maxStroke = 50;
    int m_pistonDiameter = 63;
    int m_rodDiameter = 20;
    Elements::TRodPosition m_rodPosition = Elements::rpRight;
    int m_simulationStroke = 10000000;
    bool m_shockAbsorptionLeft = false;
    bool m_shockAbsorptionRight = false;
    bool m_showActivated = false;
    bool m_showActivatedBeforeRun = false;
    double m_fullArea = 0;
    double m_annulusArea = 0;
    TLWeight* m_weight = nullptr;
};

class TLCylinder : public TlSimulateableFluidElement, public IStateDiagram, public ILPasteHandler {
    Q_OBJECT
    Q_PROPERTY(bool ShowActivated READ GetShowActivated WRITE SetShowActivated STORED false)
public:
    TLCylinder(TLShape* owner, ILDraft* draft, const QString& name);

    // The ShowActivated of the last direct piston child; false without one.
    bool GetShowActivated() const;
    // Sets ShowActivated of every direct piston and return spring child.
    void SetShowActivated(bool value);

    // The first piston at any depth; empty when none.
    TLPiston* GetPiston() const;
    // SimulationStroke of the first direct piston child; 0 without one.
    int GetSimulationStroke() const;
    void SetSimulationStroke(int value);
    // The stroke markers below the cylinder.
    int GetMarkerCount() const;
    bool HasMarkerFor(const TLZelElement* element) const;
    // The absolute pressure of chamber index (bar): amount / area / length.
    virtual double GetPortQuotient(int index) const;

    // Inherited, then the label of every direct marker child is framed alike.
    void SetPartNumberFramed(bool value) override;

    // --- Element protocol ---
    // Inherited (ports bound and listed), then the chambers of the piston's start position.
    void ResetSimulation() override;
    // Chambers mixed with the pipes, the balance searched, every tenth step the drawing moved.
    void Simulate() override;

    // --- ILPasteHandler: markers without partners are destroyed, the last one first ---
    void AfterPaste() override;

    // --- IStateDiagram: the stroke in percent ---
    int GetStateCount() const override { return 0; }
    QString GetIdentification() const override { return TlSimulateableFluidElement::GetIdentification(); }
    int GetMaxValue() const override { return 100; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return TlSimulateableFluidElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return false; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

    // --- Run state, for the hydraulic steps and the tests ---
    static constexpr double MinLen = 0.1;
    double GetTotalLen() const { return m_totalLen; }
    double GetChamberLength(int index) const { return m_length[index]; }
    double GetChamberArea(int index) const { return m_area[index]; }
    double GetChamberAmount(int index) const { return m_amount[index]; }
    double GetCompensation(int index) const { return m_compensation[index]; }
    double GetForce(int index) const { return m_force[index]; }
    // The forces of both chambers (N) at the present lengths and amounts.
    void ComputeForces();

protected:
    // Mixes every chamber with the pipe at its port.
    void mixChambers();
    // Moves the chamber boundary until the forces balance or the piston reaches an end.
    void searchBalance();
    // The present amount of chamber index.
    double& amount(int index) { return m_amount[index]; }
    double chamberLength(int index) const { return m_length[index]; }
    bool bothChambers() const { return GetConnectors().size() == 2; }

private:
    // Ready when the piston, one or two directed ports and usable areas and strokes exist.
    bool resetChambers();
    void compensateRest();
    void addSpringForce();
    void addWeightForce();
    // Moves the boundary by step toward chamber 0 growing (positive) or shrinking.
    void moveBoundary(double step);
    // Every tenth step: the piston, the markers, the spring and the diagram follow the chambers.
    void updateDrawing();
    void updateMarkers(double stroke);

    TLPiston* m_piston = nullptr;
    TLReturnSpring* m_spring = nullptr;
    double m_totalLen = 0;
    std::array<double, 2> m_length{};
    std::array<double, 2> m_area{};
    std::array<double, 2> m_amount{};
    std::array<double, 2> m_compensation{};
    std::array<double, 2> m_force{};
    Cad::TMoveDirection m_extendDirection = Cad::mdRight;
    int m_countdown = 0;
    TStateChangeEvent m_onStateChange;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareCylindersProperties();
