#pragma once

// The supply dialogs: the compressed-air source, the hydraulic pump and power unit, the accumulator, the
// shut-off valve and the accumulator control block. Every field but those of the control block is bound
// by name to the element's property of the same name; a field the element has no property for (a
// compressed-air source's flow rate) is neither loaded nor applied.
//
// The control block edits the parts inside it: its first two shut-off valves (children first) and its
// first relief valve. It keeps no reference to them and looks them up again on Ok.

#include "ui/dialogs/ZelElementEditorDialog.h"

class QCheckBox;
class TFormatEdit;
class TLHyPressureReliefValve;
class TLHyShutOffValve;

class TSourceEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TSourceEditorDialogForm(QWidget* owner = nullptr);

    TFormatEdit* PressureEdit() const { return m_pressureEdit; }
    TFormatEdit* VolumeFlowRateEdit() const { return m_volumeFlowRateEdit; }

private:
    TFormatEdit* m_pressureEdit = nullptr;
    TFormatEdit* m_volumeFlowRateEdit = nullptr;
};

class THydraulicSourceEditorDialogForm : public TSourceEditorDialogForm {
    Q_OBJECT
public:
    explicit THydraulicSourceEditorDialogForm(QWidget* owner = nullptr);

    QCheckBox* ActiveCheckBox() const { return m_activeCheckBox; }

private:
    QCheckBox* m_activeCheckBox = nullptr;
};

class TShutOffValveEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TShutOffValveEditorDialogForm(QWidget* owner = nullptr);

    QCheckBox* ClosedCheckBox() const { return m_closedCheckBox; }

private:
    QCheckBox* m_closedCheckBox = nullptr;
};

class THydraulicAccumulatorEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit THydraulicAccumulatorEditorDialogForm(QWidget* owner = nullptr);

    TFormatEdit* PressureEdit() const { return m_pressureEdit; }
    TFormatEdit* VolumeEdit() const { return m_volumeEdit; }

private:
    TFormatEdit* m_pressureEdit = nullptr;
    TFormatEdit* m_volumeEdit = nullptr;
};

class THydraulicAccumulatorControlBlockPropertyEditorForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit THydraulicAccumulatorControlBlockPropertyEditorForm(QWidget* owner = nullptr);

    // Inherited, then the states of the first two shut-off valves and the relief valve's response
    // pressure, each only when that part exists.
    void LoadShape(TLShape* shape) override;

    // The shut-off valves of block's subtree, children first.
    static QList<TLHyShutOffValve*> ShutOffValves(TLShape* block);
    // The first relief valve of block's subtree, depth first; null when there is none.
    static TLHyPressureReliefValve* ReliefValve(TLShape* block);

    QCheckBox* ShutOffValve1ClosedCheckBox() const { return m_valveCheckBoxes[0]; }
    QCheckBox* ShutOffValve2ClosedCheckBox() const { return m_valveCheckBoxes[1]; }
    TFormatEdit* ResponsePressureEdit() const { return m_responsePressureEdit; }

protected:
    // Inherited, then the valves found again; a missing part is skipped, an unedited field writes the
    // part's current value.
    void Apply() override;

private:
    static constexpr int ValveCount = 2;

    QCheckBox* m_valveCheckBoxes[ValveCount] = {};
    TFormatEdit* m_responsePressureEdit = nullptr;
};
