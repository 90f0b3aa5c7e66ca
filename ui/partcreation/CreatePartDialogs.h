#pragma once

// The dialogs in which the drawing layer's conversion commands ask for what the drawn shapes cannot tell:
// the identification of the new element and a few settings of its kind. Each level of the tree adds its
// controls and the read operations for them; the commands create a leaf, preset it, show it modally and
// read it only after Ok. The leaves: valve body, valve, manual actuator, pressure actuator, piston rod,
// cylinder, and TCreateSimulatableElementDialogForm for a general element.

#include "cad/routines/Enumerations.h"
#include "model/document/ConversionDialogs.h"
#include "ui/BaseDialog.h"

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TFormatEdit;
class TLValveConnector;

// A titled group of radio buttons, one of which is chosen at a time.
class TCreatePartRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TCreatePartRadioGroup(const QString& title, const QStringList& items, QWidget* parent);

    // Replaces the items; the first is chosen.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The chosen item's index; -1 when none is chosen.
    int ItemIndex() const;
    // Chooses the item (-1 chooses none).
    void SetItemIndex(int index);
    QButtonGroup* Buttons() const { return m_buttons; }

private:
    QButtonGroup* m_buttons;
    QVBoxLayout* m_layout;
};

class TCreatePartDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TCreatePartDialogForm(QWidget* owner = nullptr);

    QString GetIdentification() const;
    QLineEdit* IdentificationEdit() const { return m_identificationEdit; }

protected:
    // An empty identification is refused with a message; blanks are a name.
    bool Validate() override;
    // The column of labels and controls on the main panel; subclasses add theirs below.
    QVBoxLayout* Controls() const { return m_controls; }
    // A label above the control, added at the end of the column or at index.
    void AddLabelled(const QString& label, QWidget* control, int index = -1);

private:
    QVBoxLayout* m_controls;
    QLineEdit* m_identificationEdit;
};

// A switching position of a valve: its port count and the paths between its ports.
class TCreateValvePartDialogForm : public TCreatePartDialogForm {
    Q_OBJECT
public:
    static constexpr int MaxPortCount = 99;

    explicit TCreateValvePartDialogForm(QWidget* owner = nullptr);

    // The number typed in the port-count field (0..99), not the matrix's.
    int GetPortCount() const;
    // The checked paths as "from-to" pairs of port numbers, comma separated, by source then target port.
    QString GetConnections() const;
    // Rebuilds the matrix for the typed port count, with every check cleared.
    void BuildConnectionGrid();

    TFormatEdit* PortCountEdit() const { return m_portCountEdit; }
    QPushButton* BuildButton() const { return m_buildButton; }
    QTableWidget* ConnectionGrid() const { return m_connectionGrid; }

protected:
    // Besides the identification, at least two ports in the built matrix.
    bool Validate() override;

private:
    TFormatEdit* m_portCountEdit;
    QPushButton* m_buildButton;
    QTableWidget* m_connectionGrid;
};

class TCreateTypedPartDialogForm : public TCreatePartDialogForm {
    Q_OBJECT
public:
    explicit TCreateTypedPartDialogForm(QWidget* owner = nullptr);

    Cad::TElementType GetElementType() const;
    TCreatePartRadioGroup* ElementTypeRadioGroup() const { return m_elementTypeGroup; }

protected:
    // Offers only the given types, the first chosen.
    void SetElementTypes(const QList<Cad::TElementType>& types);

private:
    TCreatePartRadioGroup* m_elementTypeGroup;
    QList<Cad::TElementType> m_elementTypes;
};

class TCreateSimulatableElementDialogForm : public TCreateTypedPartDialogForm {
    Q_OBJECT
public:
    explicit TCreateSimulatableElementDialogForm(QWidget* owner = nullptr);

    QString GetPartNumber() const;
    void SetPartNumber(const QString& value);
    QLineEdit* PartNumberEdit() const { return m_partNumberEdit; }

private:
    QLineEdit* m_partNumberEdit;
};

// An element of a fluid medium: pneumatic or hydraulic only.
class TCreatePHSimulatableElementDialogForm : public TCreateSimulatableElementDialogForm {
    Q_OBJECT
public:
    explicit TCreatePHSimulatableElementDialogForm(QWidget* owner = nullptr);
};

// A directional valve: the internal numbers of its ports and the direction in which its positions move.
class TCreateValveDialogForm : public TCreatePHSimulatableElementDialogForm {
    Q_OBJECT
public:
    enum { ConnectorColumn, InternalConnectorColumn };

    explicit TCreateValveDialogForm(QWidget* owner = nullptr);

    // One row per offered port, sorted by its text ignoring case; a one-character label presets the number.
    void SetConnectors(const QList<TConnectorOffer>& connectors);
    // Writes every row's number into its port's ReferenceConnection.
    void ApplyConnectors();
    // The rows' ports with their numbers, in row order.
    QList<TConnectorAssignment> GetAssignments() const;
    Cad::TOrientation GetOrientation() const;

    QTableWidget* AssignConnectorGrid() const { return m_connectorGrid; }
    TCreatePartRadioGroup* OrientationRadioGroup() const { return m_orientationGroup; }

private:
    // The number a port label stands for; 0 when it names none.
    static int internalNumberOfLabel(const QString& label);
    TLValveConnector* connectorOfRow(int row) const;

    QTableWidget* m_connectorGrid;
    TCreatePartRadioGroup* m_orientationGroup;
    // The offered ports, sorted as the rows.
    QList<TConnectorOffer> m_connectors;
};

class TCreateControlElementDialogForm : public TCreatePartDialogForm {
    Q_OBJECT
public:
    explicit TCreateControlElementDialogForm(QWidget* owner = nullptr);

    Cad::TMoveDirection GetMoveDirection() const;
    TCreatePartRadioGroup* MoveDirectionRadioGroup() const { return m_moveDirectionGroup; }

private:
    TCreatePartRadioGroup* m_moveDirectionGroup;
};

class TCreateManualControlElementDialogForm : public TCreateControlElementDialogForm {
    Q_OBJECT
public:
    explicit TCreateManualControlElementDialogForm(QWidget* owner = nullptr);
};

class TCreateAutomaticControlElementDialogForm : public TCreateControlElementDialogForm {
    Q_OBJECT
public:
    explicit TCreateAutomaticControlElementDialogForm(QWidget* owner = nullptr);

    double GetSwitchingPressure() const;
    TFormatEdit* SwitchingPressureEdit() const { return m_switchingPressureEdit; }

private:
    TFormatEdit* m_switchingPressureEdit;
};

class TCreatePistonDialogForm : public TCreatePartDialogForm {
    Q_OBJECT
public:
    explicit TCreatePistonDialogForm(QWidget* owner = nullptr);

    bool GetShockAbsorptionLeft() const;
    bool GetShockAbsorptionRight() const;
    QCheckBox* ShockAbsorptionLeftCheckBox() const { return m_leftCheckBox; }
    QCheckBox* ShockAbsorptionRightCheckBox() const { return m_rightCheckBox; }

private:
    QCheckBox* m_leftCheckBox;
    QCheckBox* m_rightCheckBox;
};

class TCreateCylinderDialogForm : public TCreatePHSimulatableElementDialogForm {
    Q_OBJECT
public:
    static constexpr int MaxSimulationStroke = 20;

    explicit TCreateCylinderDialogForm(QWidget* owner = nullptr);

    // The stroke in whole millimetres, rounded and forced into 0..20.
    int GetSimulationStroke() const;
    TFormatEdit* SimulationStrokeEdit() const { return m_simulationStrokeEdit; }

private:
    TFormatEdit* m_simulationStrokeEdit;
};
