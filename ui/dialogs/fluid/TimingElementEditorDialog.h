#pragma once

// The pneumatic timing element's dialog: the opening of its throttle and the switching pressure of its
// valve's pressure-operated actuator. The element publishes neither, so the dialog loads and applies both
// itself; a field whose target is missing keeps its first text and writes nothing.

#include "ui/dialogs/ZelElementEditorDialog.h"

class TFormatEdit;
class TLAutomaticControlElement;
class TLThrottleCheckValve;

class TTimingElementPropertyEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TTimingElementPropertyEditorDialogForm(QWidget* owner = nullptr);

    // Inherited, then the throttle's opening and the actuator's switching pressure, where they exist.
    void LoadShape(TLShape* shape) override;

    TFormatEdit* ThrottleOpeningEdit() const { return m_throttleOpeningEdit; }
    TFormatEdit* SwitchingPressureEdit() const { return m_switchingPressureEdit; }

protected:
    // Inherited, then both values; a field the user did not change writes its target's value unchanged.
    void Apply() override;

private:
    // The element's first throttle check valve at any depth; null when none.
    TLThrottleCheckValve* throttle() const;
    // The first pressure-operated actuator of the element's first valve; null when either is missing.
    TLAutomaticControlElement* actuator() const;

    TFormatEdit* m_throttleOpeningEdit = nullptr;
    TFormatEdit* m_switchingPressureEdit = nullptr;
};
