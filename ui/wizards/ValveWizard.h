#pragma once

// TValveWizzardForm: the wizard "Ventil-Wizard" that assembles a directional valve symbol from parts of the
// system library: two or three switching positions ("VP"), connectors ("VC") placed by a fixed table on
// the middle position (else the right one), and an actuator ("VO") on each side, with spring forces,
// switching pressures and solenoid identifications filled in. A valve whose left or right position is not
// in the library (or not a valve position) is no symbol: the preview stays empty and OK places nothing.

#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"
#include "ui/wizards/BaseWizard.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class TFormatEdit;
class TLValve;
class TLValvePart;

class TValveWizzardForm : public TBaseWizzardForm {
    Q_OBJECT
public:
    // The point at which the build starts (left position and left actuator): (40 mm, 15 mm).
    static constexpr TPoint StartPoint{40000000, 15000000};

    explicit TValveWizzardForm(QWidget* owner = nullptr);

    TLZelElement* BuildSymbol() override;

    // The base's insertion at the current insertion point of the valve build.
    using TBaseWizzardForm::InsertPartAt;
    TLShape* InsertPartAt(TLShape* valve, const QString& text, const QMetaObject* shapeClass);

    // 2 or 3 switching positions; 2 to 6 connections, as chosen.
    int NumberOfPositions() const;
    int NumberOfConnections() const;

    // --- pages ---
    QWidget* ValveDetailsTabSheet() const { return m_valveDetailsPage; }
    QWidget* Connector3TabSheet() const { return m_connector3Page; }
    QWidget* Connector5TabSheet() const { return m_connector5Page; }
    QWidget* LeftValvePartTabSheet() const { return m_leftValvePartPage; }
    QWidget* MiddleValvePartTabSheet() const { return m_middleValvePartPage; }
    QWidget* RightValvePartTabSheet() const { return m_rightValvePartPage; }
    QWidget* LeftControlElementTabSheet() const { return m_leftControlPage; }
    QWidget* RightControlelementTabSheet() const { return m_rightControlPage; }
    QWidget* ValveDataTabSheet() const { return m_valveDataPage; }

    // --- controls ---
    QComboBox* NumberOfWaysComboBox() const { return m_numberOfWays; }
    QComboBox* NumberOfConnectionsComboBox() const { return m_numberOfConnections; }
    QCheckBox* ProportionalValveCheckbox() const { return m_proportional; }
    TPartComboBox* Connector3ComboBox() const { return m_connector3; }
    TPartComboBox* Connector5ComboBox() const { return m_connector5; }
    TPartComboBox* LeftValvePartComboBox() const { return m_leftValvePart; }
    TPartComboBox* MiddleValvePartComboBox() const { return m_middleValvePart; }
    TPartComboBox* RightValvePartComboBox() const { return m_rightValvePart; }
    QComboBox* LeftControlTypeComboBox() const { return m_leftControlType; }
    QComboBox* RightControlTypeComboBox() const { return m_rightControlType; }
    TPartComboBox* LeftControlelementComboBox() const { return m_leftControlElement; }
    TPartComboBox* RightControlelementComboBox() const { return m_rightControlElement; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QLineEdit* PartNumberEdit() const { return m_partNumber; }
    TFormatEdit* SpringForceLeftEdit() const { return m_left.springForce; }
    TFormatEdit* SwitchingPressureLeftEdit() const { return m_left.switchingPressure; }
    QLineEdit* ControlELementIdentificationLeftEdit() const { return m_left.identification; }
    TFormatEdit* SpringForceRightEdit() const { return m_right.springForce; }
    TFormatEdit* SwitchingPressureRightEdit() const { return m_right.switchingPressure; }
    QLineEdit* ControlELementIdentificationRightEdit() const { return m_right.identification; }

protected:
    void ElementTypeRadioGroupClick() override;

private:
    // One side's actuator fields.
    struct SideFields {
        TFormatEdit* springForce = nullptr;
        TFormatEdit* switchingPressure = nullptr;
        QLineEdit* identification = nullptr;
    };

    void buildPages();
    QWidget* buildPartPage(const QString& objectName, const QString& heading, TPartComboBox*& combo);
    QWidget* buildControlPage(const QString& objectName, const QString& heading, const QString& typeCaption,
                              QComboBox*& typeCombo, TPartComboBox*& combo);
    QGroupBox* buildSideGroup(const QString& title, SideFields& fields, const QString& identification);
    void connectHandlers();

    // --- filling the choices ---
    void fillNumberOfWays();
    void fillControlTypes();
    void loadPartLists();
    void fillConnectorLists();
    void fillNumberOfConnections();
    void fillControlElements(bool left);
    void fillValveParts(bool keepChoices);
    void setSwitchingPressures();

    // --- handlers ---
    void NumberOfWaysComboBoxChange();
    void NumberOfConnectionsComboBoxChange();
    void ControlTypeComboBoxChange(bool left);
    void ControlChange();
    void enableSideFields(const QString& actuator, const SideFields& fields);

    // --- building ---
    // The side's actuator at the insertion point: a control element, else a grouped one.
    void insertActuator(TLValve* valve, const QString& text);
    // The connectors at the insertion point of the position that carries them.
    void addConnectors(TLValve* valve);
    QString connectorPartFor(int reference, Cad::TLinkDirection direction);
    void addProportionalLines(TLValvePart* leftPart);
    void addBlindElement(TLValve* valve);
    void addPartNumberText(TLValve* valve, const TLValvePart* leftPart);
    void setActuatorData(TLValve* valve, const TLValvePart* leftPart, const TLValvePart* rightPart);

    QWidget* m_valveDetailsPage = nullptr;
    QWidget* m_connector3Page = nullptr;
    QWidget* m_connector5Page = nullptr;
    QWidget* m_leftValvePartPage = nullptr;
    QWidget* m_middleValvePartPage = nullptr;
    QWidget* m_rightValvePartPage = nullptr;
    QWidget* m_leftControlPage = nullptr;
    QWidget* m_rightControlPage = nullptr;
    QWidget* m_valveDataPage = nullptr;

    QComboBox* m_numberOfWays = nullptr;
    QComboBox* m_numberOfConnections = nullptr;
    QCheckBox* m_proportional = nullptr;
    TPartComboBox* m_connector3 = nullptr;
    TPartComboBox* m_connector5 = nullptr;
    TPartComboBox* m_leftValvePart = nullptr;
    TPartComboBox* m_middleValvePart = nullptr;
    TPartComboBox* m_rightValvePart = nullptr;
    QComboBox* m_leftControlType = nullptr;
    QComboBox* m_rightControlType = nullptr;
    TPartComboBox* m_leftControlElement = nullptr;
    TPartComboBox* m_rightControlElement = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_partNumber = nullptr;
    SideFields m_left;
    SideFields m_right;

    // The part lists of the system library.
    QStringList m_valveConnectors;
    QStringList m_valveParts;
    QStringList m_controlElements;

    // The chosen parts, taken from the choices by ControlChange.
    QString m_leftValvePartText;
    QString m_middleValvePartText;
    QString m_rightValvePartText;
    QString m_leftControlElementText;
    QString m_rightControlElementText;
    QString m_connector3Text;
    QString m_connector5Text;

    TPoint m_insertPoint = StartPoint;
    bool m_inControlChange = false;
};

// Fills the main window's hook "ValveWizard": the wizard shown modally, and on OK the drawing text of the
// valve it built.
void RegisterValveWizard();
