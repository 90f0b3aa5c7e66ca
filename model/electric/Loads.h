#pragma once

// The electrical loads: a load is energised when both its terminals carry a potential this step and they
// differ by more than 18 V; in its step it tells its partners. The kinds: loads that a GRAFCET chart reads
// and sets and an output channel reports (the signal lamp here, the relays in Relays.h), and the solenoid
// coil that operates a valve's solenoid actuator.

#include "model/electric/ElectricalElement.h"

#include <QPointer>

class TLEllipse;

class TLElectricalLoad : public TLElectricalElement {
    Q_OBJECT
public:
    // Volts; a difference of exactly this is not enough.
    static constexpr double EnergisingVoltage = 18.0;

    using TLElectricalElement::TLElectricalElement;

    // Both terminals (the first two connectors) carry a potential and differ by more than 18 V; false
    // for a load with fewer than two connectors.
    virtual bool IsEnergised() const;
    // Every partner, in link order, is operated with IsEnergised.
    void Simulate() override;
    // A load passes no potential on.
    bool JoinsNothing() const override { return true; }

protected:
    // The circuit test above.
    bool IsEnergisedByCircuit() const;
};

class TLElectricalGrafcetLoad : public TLElectricalLoad,
                                public IGrafcetVariableProvider,
                                public IIOOutputElement {
    Q_OBJECT
public:
    using TLElectricalLoad::TLElectricalLoad;

    bool GetGrafcetValue() const { return m_grafcetValue; }

    // With exactly two connectors of which one is wired: the circuit test; else the GRAFCET value.
    bool IsEnergised() const override;
    // Inherited, then the GRAFCET value cleared and the wiring asked anew.
    void ResetSimulation() override;

    // --- IGrafcetVariableProvider: IsEnergised, named by the part number; setting sets the GRAFCET value
    bool GetBoolValue() const override { return IsEnergised(); }
    int GetIntValue() const override { return IsEnergised() ? 1 : 0; }
    QString GetPreName() const override { return {}; }
    QString GetVarName() const override { return GetPartNumber(); }
    void SetBoolValue(bool value) override { m_grafcetValue = value; }
    void SetIntValue(int value) override { m_grafcetValue = value != 0; }

    // --- IIOOutputElement ---
    TLZelElement* GetIOBlockPart() const override { return TLElectricalLoad::GetIOBlockPart(); }
    QString GetPartNumber() const override { return TLElectricalLoad::GetPartNumber(); }
    TLZelElement* GetElement() override { return this; }

private:
    // Asked in every step: the answer is kept until the connectors are counted anew or the wiring of any
    // drawing changes.
    bool isWiredTwoTerminal() const;

    bool m_grafcetValue = false;
    mutable bool m_wired = false;
    // The wiring change count m_wired was found at; none yet when it is the largest value.
    mutable quint64 m_wiringCount = ~quint64(0);
};

// The signal lamp: its last ellipse lights in LampColor while energised.
class TLSignalLamp : public TLElectricalGrafcetLoad, public IStateDiagram {
    Q_OBJECT
    Q_PROPERTY(TColor LampColor READ GetLampColor WRITE SetLampColor)
public:
    // Red ($0000FF).
    static constexpr TColor DefaultLampColor{0x0000FFu};

    using TLElectricalGrafcetLoad::TLElectricalGrafcetLoad;

    TColor GetLampColor() const { return m_lampColor; }
    void SetLampColor(TColor value) { m_lampColor = value; }
    // The ellipse that lights, found at the last reset; empty when there is none.
    TLEllipse* GetLampShape() const { return m_lampShape; }

    // Inherited, then the lamp shape found and its fill kept.
    void ResetSimulation() override;
    // The load's step; the lamp shape lit or given back its fill; the state-change callback.
    void Simulate() override;
    // Inherited, then the fill given back.
    void EndSimulation() override;

    // --- IStateDiagram: two digital states, 1 while energised ---
    int GetStateCount() const override { return 2; }
    QString GetIdentification() const override { return TLElectricalGrafcetLoad::GetIdentification(); }
    int GetMaxValue() const override { return 1; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return TLElectricalGrafcetLoad::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return true; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

private:
    void restoreFill();

    TColor m_lampColor = DefaultLampColor;
    QPointer<TLEllipse> m_lampShape;
    TColor m_savedBrushColor = clNone;
    Cad::TBrushStyle m_savedBrushStyle = Cad::bsClear;
    TStateChangeEvent m_onStateChange;
};

class TLMagneticControlElement;

// The coil of a valve's solenoid: operates its actuator, whose part number it shows ("xxx" without one).
class TLSolenoid : public TLElectricalLoad {
    Q_OBJECT
public:
    static constexpr QLatin1StringView UnlinkedPartNumber{"xxx"};

    using TLElectricalLoad::TLElectricalLoad;

    // The first linked actuator; empty when none.
    TLMagneticControlElement* GetMagneticControlElement() const;

    // Only an actuator; the link to another actuator is dropped first; takes the actuator's part number.
    void Attach(TLBaseShape* partner) override;
    // Inherited; then "xxx" unless the solenoid is being created or destroyed or still has an actuator.
    void DetachFrom(TLBaseShape* partner) override;
    void Detach() override;
    using TLElectricalLoad::Detach;
    // Inherited; then "xxx" until the reference resolution links the actuator again.
    void EndLoad() override;

private:
    void showUnlinked();
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareLoadsProperties();
