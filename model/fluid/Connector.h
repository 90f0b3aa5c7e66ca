#pragma once

// The ports of fluid elements. TLConnector reads and writes the level of the pipe attached at its link
// point (the pipe is bound when a run is reset); the first of a pipe's ends that is a TLConnector counts the
// flow through the pipe. The kinds: pneumatic ports, valve ports numbered by the valve's internal
// connections, valve ports with a built-in exhaust (sink connectors, which need no pipe), directed ports
// whose pressure pushes a moving part (cylinders, check and shuttle valves) and hydraulic ports.
// Old files name the pneumatic port "TLConnector" and the directed port "TLCylinderConnector"; the class
// registry reads them as TLPneumaticConnector and TLDirectedConnector.

#include "cad/routines/Enumerations.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ElementInterfaces.h"

#include <QPointer>

class TLZELLinkLine;

class TLConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;

    // The pipe bound at the last reset; empty when none was attached or it is no TLZELLinkLine.
    TLZELLinkLine* GetLine() const;
    // The pipe's level (10 x absolute bar); 0 without a pipe.
    double GetLevel() const;
    // The pipe's absolute pressure in bar; 0 without a pipe.
    double GetPressure() const;
    // Sets the pipe's level, counting the flow when this is the pipe's remembered connector; nothing
    // without a pipe.
    void SetLevel(double value);
    // The level of an absolute pressure in bar.
    static double LevelFromPressure(double pressure);
    // Nothing without a pipe.
    void SetAuxiliaryValue(double value);

    // Inherited, then binds the pipe attached to the link point.
    void ResetSimulation() override;

private:
    QPointer<TLZELLinkLine> m_line;
};

class TLPneumaticConnector : public TLConnector {
    Q_OBJECT
public:
    using TLConnector::TLConnector;
};

// A port of a directional valve. Its number addresses it from the internal connections of the valve's
// switching positions; 1 is the supply port P, by which the valve finds its active position.
class TLValveConnector : public TLPneumaticConnector, public IReferenceConnector {
    Q_OBJECT
    Q_PROPERTY(int ReferenceConnection READ GetReferenceConnection WRITE SetReferenceConnection)
public:
    using TLPneumaticConnector::TLPneumaticConnector;

    // --- IReferenceConnector ---
    int GetReferenceConnection() const override { return m_referenceConnection; }
    TLBaseConnector* GetConnector() override { return this; }
    void SetReferenceConnection(int value) override { m_referenceConnection = value; }

private:
    int m_referenceConnection = -1;
};

// A valve port with a built-in exhaust: a path to it vents the other side to the atmosphere.
class TLSinkConnector : public TLValveConnector {
    Q_OBJECT
public:
    using TLValveConnector::TLValveConnector;
};

// A port whose pressure pushes a moving part in ActionDirection. The direction turns with the shape.
class TLDirectedConnector : public TLPneumaticConnector {
    Q_OBJECT
    Q_PROPERTY(Cad::TMoveDirection ActionDirection READ GetActionDirection WRITE SetActionDirection)
public:
    using TLPneumaticConnector::TLPneumaticConnector;

    Cad::TMoveDirection GetActionDirection() const { return m_actionDirection; }
    void SetActionDirection(Cad::TMoveDirection value) { m_actionDirection = value; }

    // The nodes as inherited; the direction turns along unless the nodes stayed (a locked shape).
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

private:
    Cad::TMoveDirection m_actionDirection = Cad::mdRight;
};

class TLCylinderConnector : public TLDirectedConnector {
    Q_OBJECT
public:
    using TLDirectedConnector::TLDirectedConnector;
};

// Several hydraulic elements accept only this kind for their P, T and B ports.
class TLHydraulicConnector : public TLConnector {
    Q_OBJECT
public:
    using TLConnector::TLConnector;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareConnectorProperties();
