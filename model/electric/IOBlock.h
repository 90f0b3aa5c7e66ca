#pragma once

// The I/O block binds a drawing to one unit of a USB digital I/O box through the hardware manager: a run
// opens the unit named in the drawing, every step reads its 8 inputs and writes its 8 outputs, and the stop
// closes it. Its channels (8 in, 8 out) are each linked to one element of the circuit: an input channel
// drives a switch, an output channel passes on the state of a solenoid actuator, lamp or relay. Every
// channel is a GRAFCET variable too. A block whose unit does not open runs without hardware: its indicator
// shows red, its inputs stay false and its outputs go nowhere.

#include "cad/shapes/Text.h"
#include "ioplugins/common/IOInterface.h"
#include "model/electric/ElectricalElement.h"

#include <QPointer>

class TLDisplayRect;
class TLIOBlockPart;

// The label beside an I/O channel that shows its element's part number.
class TLRegPartNumberText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};

class TLIOBlock : public TLElectricalElement {
    Q_OBJECT
    Q_PROPERTY(QString DriverName READ GetDriverName WRITE SetDriverName)
    Q_PROPERTY(QString DeviceName READ GetDeviceName WRITE SetDeviceName)
public:
    static constexpr int ChannelCount = 8;

    using TLElectricalElement::TLElectricalElement;

    QString GetDriverName() const { return m_driverName; }
    void SetDriverName(const QString& value) { m_driverName = value; }
    QString GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString& value) { m_deviceName = value; }
    bool GetOpened() const { return m_opened; }

    // The input read last from the unit; false for a channel outside 0..7.
    bool GetInput(int channel) const;
    // The output written to the unit at the block's next step; a channel outside 0..7 is ignored.
    void SetOutput(int channel, bool value);
    // Among the input (isInput) or output channels at any depth, the first whose part number is an upper-case
    // "I" or "O" followed by channel; empty when none.
    TLIOBlockPart* FindChannel(bool isInput, int channel) const;

    // Inherited, then the indicator found and its fill remembered.
    void BeginSimulation() override;
    // Inherited; the unit opened when both names are given, its inputs read and all outputs written off;
    // the indicator green when it opened, else red.
    void ResetSimulation() override;
    // While the unit is open: the inputs read, then the outputs written as they stand.
    void Simulate() override;
    // Inherited, then the open unit closed.
    void StopSimulation() override;
    // Inherited, then the indicator's fill given back.
    void EndSimulation() override;

private:
    void showIndicator(TColor color);

    QString m_driverName;
    QString m_deviceName;
    bool m_opened = false;
    int m_driverIndex = -1;
    int m_unitIndex = -1;
    TIOBits m_inputs{};
    TIOBits m_outputs{};
    QPointer<TLDisplayRect> m_indicator;
    TColor m_savedIndicatorColor = clNone;
};

// One channel of an I/O block. Its part number names it: "I" or "O" and the channel number 0 to 7.
class TLIOBlockPart : public TLElectricalElement, public IGrafcetVariableProvider, public IOChannelPartner {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;

    TLIOBlock* GetBlock() const { return m_block; }
    int GetChannel() const { return m_channel; }
    bool GetBound() const { return m_block && m_channel != -1; }
    // The element the channel is bound to: its first partner; empty when none.
    TLZelElement* GetRegisteredElement() const;
    // The first link label below the channel; empty when none.
    TLRegPartNumberText* GetLinkLabel() const;

    // --- The channel's variable: false, 0 and nothing in the base ---
    bool GetBoolValue() const override;
    virtual int GetIntegerValue() const;
    virtual void GetVariableName(QString& text) const;
    void SetBoolValue(bool value) override;
    virtual void SetIntegerValue(int value);
    // Shows text on the link label.
    void SetLinkLabel(const QString& text) override;
    bool IsInputChannel() const override { return false; }

    // --- IGrafcetVariableProvider: named by the block's part number and the channel's ---
    int GetIntValue() const override { return GetIntegerValue(); }
    QString GetPreName() const override;
    QString GetVarName() const override;
    void SetIntValue(int value) override { SetIntegerValue(value); }

    // Inherited; the block, the channel number and the indicator found.
    void ResetSimulation() override;
    // Inherited, then the indicator cleared.
    void EndSimulation() override;
    // Inherited, then the label shows the bound element's part number.
    void Attach(TLBaseShape* partner) override;
    // Inherited, then the label is emptied.
    void DetachFrom(TLBaseShape* partner) override;
    void Detach() override;
    using TLElectricalElement::Detach;
    // Inherited, then the label is emptied until the reference resolution links the element again.
    void EndLoad() override;
    // Inherited, then the reference "#RegisteredElement" when an element is bound.
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // The indicator (the first rectangle of exactly that class below the channel) as of the last reset.
    TLRectangle* GetIndicator() const { return m_indicator; }
    void ShowIndicator(bool on);
    // The label moved to its side of the channel; left where it is in the base.
    virtual void PlaceLinkLabel(TLRegPartNumberText& label);

private:
    void refreshLinkLabel();
    // The channel named by the part number: the number after an "I" or "O" (either case), else the part
    // number itself; -1 for no number or one outside 0..7.
    int channelOfPartNumber() const;

    QPointer<TLIOBlock> m_block;
    int m_channel = -1;
    QPointer<TLRectangle> m_indicator;
};

class TLIOInBlockPart : public TLIOBlockPart {
    Q_OBJECT
public:
    using TLIOBlockPart::TLIOBlockPart;

    // While bound, the block's input of the channel.
    bool GetBoolValue() const override;
    int GetIntegerValue() const override;
    void GetVariableName(QString& text) const override;
    bool IsInputChannel() const override { return true; }

    // Inherited, then nothing shown.
    void ResetSimulation() override;
    // Inherited; the indicator follows the input when it changed.
    void Simulate() override;

protected:
    // Inputs are labelled on the left of the block.
    void PlaceLinkLabel(TLRegPartNumberText& label) override;

private:
    bool m_lastShown = false;
};

class TLIOOutBlockPart : public TLIOBlockPart {
    Q_OBJECT
public:
    using TLIOBlockPart::TLIOBlockPart;

    bool GetState() const { return m_state; }

    bool GetBoolValue() const override { return m_state; }
    int GetIntegerValue() const override { return m_state ? 1 : 0; }
    void GetVariableName(QString& text) const override;
    // Nothing unless bound and changed; else the block's output, the state and the indicator follow.
    void SetBoolValue(bool value) override;
    void SetIntegerValue(int value) override { SetBoolValue(value != 0); }

    // The bound element passes its state on.
    void Operate(TLBase* sender, bool value) override;
    // Inherited, then the state cleared.
    void ResetSimulation() override;

protected:
    // Outputs are labelled on the right of the block.
    void PlaceLinkLabel(TLRegPartNumberText& label) override;

private:
    bool m_state = false;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareIOBlockProperties();
