#pragma once

// The throttle dialog: the opening of a throttle, a throttle check valve or a flow control valve, in
// percent, bound by name.

#include "ui/dialogs/ZelElementEditorDialog.h"

class TFormatEdit;

class TThrottleEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TThrottleEditorDialogForm(QWidget* owner = nullptr);

    TFormatEdit* ThrottleOpeningEdit() const { return m_throttleOpeningEdit; }

private:
    TFormatEdit* m_throttleOpeningEdit = nullptr;
};
