#pragma once

// The property dialogs of the pneumatic and hydraulic elements that switch: the directional valve
// (ValveEditorDialog.h), the cylinder (CylinderEditorDialog.h), the pressure switch (here) and the timing
// element (TimingElementEditorDialog.h), with the typed fields they share.

#include "cad/widgets/FormatEdit.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

class QLabel;
class QWidget;

namespace FluidDialogFields {

// The format of a typed field: its kind, decimals, upper bound (0: the kind's range), the length the user
// may type (0: any) and the text it starts with.
struct TFieldFormat {
    TTypeFormat type = tfInteger;
    int decimals = 0;
    long double max = 0;
    int maxLength = 0;
    const char* text = "0";
};

// A typed field named name with the given format.
TFormatEdit* CreateField(const QString& name, const TFieldFormat& format);

} // namespace FluidDialogFields

// The switching pressure of a pneumatic or hydraulic pressure switch (for the hydraulic one a display
// pressure), bound by name.
class TPressureSwitchEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TPressureSwitchEditorDialogForm(QWidget* owner = nullptr);

    TFormatEdit* SwitchingPressureEdit() const { return m_switchingPressureEdit; }

private:
    TFormatEdit* m_switchingPressureEdit = nullptr;
};
