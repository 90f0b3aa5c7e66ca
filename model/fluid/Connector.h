#pragma once

// The ports of fluid elements. TLConnector reads and writes the level of the pipe attached at its link
// point (the pipe is bound when a run is reset); the first of a pipe's ends that is a TLConnector counts the
// flow through the pipe. The kinds: pneumatic ports, valve ports numbered by the valve's internal
// connections, and valve ports with a built-in exhaust (sink connectors, which need no pipe).

#include "model/elements/BaseConnector.h"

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

class TLValveConnector : public TLPneumaticConnector {
    Q_OBJECT
public:
    using TLPneumaticConnector::TLPneumaticConnector;
};

class TLSinkConnector : public TLValveConnector {
    Q_OBJECT
public:
    using TLValveConnector::TLValveConnector;
};
