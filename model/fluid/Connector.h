#pragma once

// TLConnector: the port of a fluid element. A pipe reads and writes its level through the connectors at its
// ends, and the first of its ends that is a TLConnector counts the flow through the pipe. For now it adds
// nothing to the connector base.

#include "model/elements/BaseConnector.h"

class TLConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;
};
