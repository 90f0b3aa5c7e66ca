#pragma once

// TCylinderWizzardForm ("Zylinder-Wizard"): assembles a cylinder symbol from system-library parts: a piston
// ("CP"), the directed connectors ("CC") of the medium, an optional return spring ("CS") and an optional
// mass (the first "CW" part). The choices on the pages filter the parts; the data page sets the values.

#include "ui/wizards/BaseWizard.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class TFormatEdit;
class TLPiston;

class TCylinderWizzardForm : public TBaseWizzardForm {
    Q_OBJECT
public:
    // The piston types of PistonTypeComboBox's items.
    enum TPistonType { ptSingleExtending = 0, ptSingleRetracting = 1, ptDoubleActing = 2 };

    explicit TCylinderWizzardForm(QWidget* owner = nullptr);

    TLZelElement* BuildSymbol() override;

    // Runs the choices once (again) and updates the preview; a call while it runs does nothing.
    void ControlChange();

    // --- controls ---
    QWidget* PistonPropertiesTabSheet() const { return m_pistonPropertiesPage; }
    QWidget* PistonSelectionTabSheet() const { return m_pistonSelectionPage; }
    QWidget* CylinderDataTabSheet() const { return m_cylinderDataPage; }
    QComboBox* PistonTypeComboBox() const { return m_pistonTypeComboBox; }
    QComboBox* RodComboBox() const { return m_rodComboBox; }
    QCheckBox* ThroughGoingCheckBox() const { return m_throughGoingCheckBox; }
    QCheckBox* SpringCheckBox() const { return m_springCheckBox; }
    QCheckBox* WeightCheckBox() const { return m_weightCheckBox; }
    TPartComboBox* PistonComboBox() const { return m_pistonComboBox; }
    QLineEdit* DescriptionEdit() const { return m_descriptionEdit; }
    QLineEdit* PartNumberEdit() const { return m_partNumberEdit; }
    TFormatEdit* PistonDiameterEdit() const { return m_pistonDiameterEdit; }
    TFormatEdit* RodDiameterEdit() const { return m_rodDiameterEdit; }
    TFormatEdit* MaxStrokeEdit() const { return m_maxStrokeEdit; }
    TFormatEdit* ForceEdit() const { return m_forceEdit; }
    TFormatEdit* WeightEdit() const { return m_weightEdit; }

    // --- state of the last choice ---
    TPistonType PistonType() const;
    // 0, 1 or 2 rods.
    int RodCount() const;
    QString SpringText() const { return m_springText; }
    QString RightConnectorText() const { return m_rightConnectorText; }
    QString LeftConnectorText() const { return m_leftConnectorText; }

protected:
    void ElementTypeRadioGroupClick() override;

private:
    void buildPistonPropertiesPage();
    void buildPistonSelectionPage();
    void buildCylinderDataPage();
    TFormatEdit* addNumberField(QFormLayout* form, const QString& objectName, const QString& label,
                                int value);
    void fillRodChoices();
    void enableChoices();
    void fillPistonList();
    bool pistonMatches(const TLPiston* piston) const;
    void chooseSpring();
    void chooseConnectors();
    void insertMass(TLPiston* piston);
    void addBody(TLShape* cylinder, TLPiston* piston, const QList<TLShape*>& connectors);

    QStringList m_connectorParts;
    QStringList m_pistonParts;
    QStringList m_springParts;
    QString m_weightPart;
    QString m_springText;
    QString m_rightConnectorText;
    QString m_leftConnectorText;
    bool m_changing = false;
    // The medium, rod count and through rod of the last piston list; -1: none yet.
    int m_listMedium = -1;
    int m_listRods = -1;
    bool m_listThroughGoing = false;

    QWidget* m_pistonPropertiesPage = nullptr;
    QWidget* m_pistonSelectionPage = nullptr;
    QWidget* m_cylinderDataPage = nullptr;
    QComboBox* m_pistonTypeComboBox = nullptr;
    QComboBox* m_rodComboBox = nullptr;
    QCheckBox* m_throughGoingCheckBox = nullptr;
    QCheckBox* m_springCheckBox = nullptr;
    QCheckBox* m_weightCheckBox = nullptr;
    TPartComboBox* m_pistonComboBox = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QLineEdit* m_partNumberEdit = nullptr;
    TFormatEdit* m_pistonDiameterEdit = nullptr;
    TFormatEdit* m_rodDiameterEdit = nullptr;
    TFormatEdit* m_maxStrokeEdit = nullptr;
    TFormatEdit* m_forceEdit = nullptr;
    TFormatEdit* m_weightEdit = nullptr;
};

// Shows the cylinder wizard modally; on OK answers true with the symbol's drawing text.
bool ExecuteCylinderWizard(QWidget* owner, QString& partText);
