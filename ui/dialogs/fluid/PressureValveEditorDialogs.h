#pragma once

// The pressure-valve dialogs: the response pressure of the pressure control, relief and reducing valves
// and of the service unit, captioned by the element's class; the switching pressure of the pilot-operated
// check valve. Both fields are bound by name; the properties' setters clamp what is applied.

#include "ui/dialogs/ZelElementEditorDialog.h"

class QLabel;
class TFormatEdit;

class TSpecialPressureValveDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TSpecialPressureValveDialogForm(QWidget* owner = nullptr);

    // Inherited, then the caption of the first class in CaptionForClass's order the shape belongs to.
    void LoadShape(TLShape* shape) override;

    // The caption for shape; empty when it belongs to none of the valve classes.
    static QString CaptionForClass(const TLShape* shape);

    // Whether the shape's response pressure is shown as gauge pressure: the hydraulic relief and reducing
    // valves store it absolute (1 bar above the gauge pressure), with the unit text GaugeUnit.
    static bool ShowsGaugePressure(const TLShape* shape);
    static double GaugeFromStored(double stored);
    static double StoredFromGauge(double gauge);
    static QString GaugeUnit();

    TFormatEdit* ResponsePressureEdit() const { return m_responsePressureEdit; }
    QLabel* UnitLabel() const { return m_unitLabel; }

protected:
    // Inherited; a field shown as gauge pressure stores what it shows plus 1 bar, when it was edited.
    void Apply() override;

private:
    TFormatEdit* m_responsePressureEdit = nullptr;
    QLabel* m_unitLabel = nullptr;
    bool m_gaugePressure = false;
};

class TPilotOperatedNoReturnValveEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TPilotOperatedNoReturnValveEditorDialogForm(QWidget* owner = nullptr);

    TFormatEdit* SwitchingPressureEdit() const { return m_switchingPressureEdit; }

private:
    TFormatEdit* m_switchingPressureEdit = nullptr;
};
