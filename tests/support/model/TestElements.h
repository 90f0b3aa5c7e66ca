#pragma once

// Test-only elements: an I/O channel stand-in, an element that the user operates while the drawing runs and
// a connector that a drawing text can create (the connector base is not readable). RegisterTestElements()
// adds them to the class registry (once per process), so a drawing text can create them.

#include "model/elements/BaseConnector.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QStringList>

void RegisterTestElements();

// Stands in for an I/O channel: records the link labels it is given and the part numbers set on it.
class TLTestIOChannel : public TLSimulatableElement, public IOChannelPartner {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    void SetLinkLabel(const QString& value) override { linkLabels.append(value); }
    bool IsInputChannel() const override { return input; }
    void SetPartNumber(const QString& value) override;

    bool input = false;
    QStringList linkLabels;
    QStringList partNumbersSet;
};

// An I/O channel whose on-state is a GRAFCET variable: a test sets it for an input channel and reads it
// for an output channel.
class TLTestVariableChannel : public TLTestIOChannel, public IGrafcetVariableProvider {
    Q_OBJECT
public:
    using TLTestIOChannel::TLTestIOChannel;

    bool GetBoolValue() const override { return state; }
    int GetIntValue() const override { return state ? 1 : 0; }
    QString GetPreName() const override { return {}; }
    QString GetVarName() const override { return {}; }
    void SetBoolValue(bool value) override { state = value; }
    void SetIntValue(int value) override { state = value != 0; }

    bool state = false;
};

// An element that the user operates with the mouse while the drawing runs.
class TLTestManualElement : public TLSimulatableElement, public IManualOperable {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;
};

// A readable connector.
class TLTestConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;
};
