#pragma once

// The hydraulic supply: the pump source, the tank into which oil returns (TLHySink) and the accumulator
// (TLHyTank).

#include "model/fluid/SourcesAndSinks.h"

class TLHySource : public TLSource {
    Q_OBJECT
public:
    using TLSource::TLSource;
};

class TLHySink : public TLSink {
    Q_OBJECT
public:
    using TLSink::TLSink;
};

class TLHyTank : public TLTank {
    Q_OBJECT
public:
    using TLTank::TLTank;
};
