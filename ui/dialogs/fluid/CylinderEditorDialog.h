#pragma once

// The cylinder's dialog: its piston's dimensions (whole millimetres), its load (whole kilograms when
// typed) and whether it is drawn extended (ShowActivated, bound by name). A cylinder that does not lie
// directly on a layer gets only the inherited loading and applying: its dimension and weight fields are
// disabled and its piston is left alone.

#include "ui/dialogs/ZelElementEditorDialog.h"

class QCheckBox;
class QLabel;
class TFormatEdit;
class TLPiston;
class TLWeight;

class TCylinderPropertyEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TCylinderPropertyEditorDialogForm(QWidget* owner = nullptr);

    // Inherited; then, on a layer, the piston's dimensions and the weight where they exist.
    void LoadShape(TLShape* shape) override;

    TFormatEdit* PistonDiameterEdit() const { return m_pistonDiameterEdit; }
    TFormatEdit* RodDiameterEdit() const { return m_rodDiameterEdit; }
    TFormatEdit* MaxStrokeEdit() const { return m_maxStrokeEdit; }
    TFormatEdit* WeightEdit() const { return m_weightEdit; }
    QLabel* WeightLabel() const { return m_weightLabel; }
    QLabel* KgLabel() const { return m_kgLabel; }
    QCheckBox* ShowActivatedCheckBox() const { return m_showActivatedCheckBox; }

protected:
    // Inherited; then, on a layer, the dimensions through the piston's setters and the weight. A field
    // the user did not change writes its property's value unchanged.
    void Apply() override;

private:
    TLPiston* piston() const;
    TLWeight* weight() const;
    void setWeightEnabled(bool enabled);
    void setDimensionsEnabled(bool enabled);
    // Shows value in field and marks it loaded.
    void loadField(TFormatEdit* field, double value);
    // The whole number field shows when the user changed it, else current.
    int integerToWrite(const TFormatEdit* field, int current) const;

    TFormatEdit* m_pistonDiameterEdit = nullptr;
    TFormatEdit* m_rodDiameterEdit = nullptr;
    TFormatEdit* m_maxStrokeEdit = nullptr;
    QCheckBox* m_showActivatedCheckBox = nullptr;
    QLabel* m_weightLabel = nullptr;
    TFormatEdit* m_weightEdit = nullptr;
    QLabel* m_kgLabel = nullptr;
    bool m_onLayer = false;
};
