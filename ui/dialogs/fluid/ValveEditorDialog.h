#pragma once

// The directional valve's dialog: the switching position it is drawn in, and per side ("Betätigung
// links", "Betätigung rechts") the actuators that push it: a spring's force (editable for a plain fluid
// spring only), the switching pressure of a pressure-operated or pilot actuator, a solenoid actuator's part
// number (passed on to its coil) and a roller's marker on a cylinder. An actuator belongs to the side it
// pushes away from: pushing right or up, the left group; pushing left or down, the right group.
//
// Every Ok replaces a roller's marker by a new one on the chosen cylinder ("kein": no marker). A valve
// that does not lie directly on a layer gets only the inherited loading and applying: every control of
// its own is disabled and its actuators, markers and switching position are left alone.

#include "ui/dialogs/ZelElementEditorDialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QRadioButton;
class TFormatEdit;
class TLAutomaticControlElement;
class TLMagneticControlElement;
class TLPilotControlElement;
class TLRollerControlElement;
class TLSpringControlElement;
class TLValve;

class TValveEditorDialogForm : public TMarkerReferenceEditorDialogForm {
    Q_OBJECT
public:
    explicit TValveEditorDialogForm(QWidget* owner = nullptr);

    // Inherited; then, on a layer, the actuators side by side and the switching position.
    void LoadShape(TLShape* shape) override;

    // The control named baseName + "Left" in the left group, or baseName + "Right" in the right one (case
    // ignored); null when there is none.
    QWidget* FindSideControl(const QString& baseName, bool left) const;
    template <class T> T* SideControl(const QString& baseName, bool left) const {
        return qobject_cast<T*>(FindSideControl(baseName, left));
    }

    // Remember the actuator for its side and fill that side's controls.
    void LoadSpringControl(TLSpringControlElement* element, bool left);
    void LoadAutomaticControl(TLAutomaticControlElement* element, bool left);
    void LoadPilotControl(TLPilotControlElement* element, bool left);
    void LoadMagneticControl(TLMagneticControlElement* element, bool left);
    void LoadRollerControl(TLRollerControlElement* element, bool left);

    // Destroys the roller's marker and, when a cylinder is chosen, gives the roller a new one there with
    // the direction and position of the controls.
    void ApplyRollerMarker(TLRollerControlElement* roller, QComboBox* cylinderCombo,
                           QComboBox* markerTypeCombo, TFormatEdit* positionEdit);

    QRadioButton* LeftPartRadioButton() const { return m_leftPartRadioButton; }
    QRadioButton* MiddlePartRadioButton() const { return m_middlePartRadioButton; }
    QRadioButton* RightPartRadioButton() const { return m_rightPartRadioButton; }
    QGroupBox* ControlElementLeftGroupBox() const { return m_groups[0]; }
    QGroupBox* ControlElementRightGroupBox() const { return m_groups[1]; }

protected:
    // Inherited; then, on a layer, the remembered actuators, the roller markers and the switching position.
    // A field the user did not change writes its actuator's value unchanged.
    void Apply() override;

private:
    // The actuators shown on one side; not owned.
    struct TSide {
        TLSpringControlElement* spring = nullptr;
        TLAutomaticControlElement* automatic = nullptr;
        TLPilotControlElement* pilot = nullptr;
        TLMagneticControlElement* magnetic = nullptr;
        TLRollerControlElement* roller = nullptr;
    };

    QWidget* buildSwitchingPosition();
    QGroupBox* buildSideGroup(const QString& caption, const QString& suffix);
    TSide& side(bool left) { return m_sides[left ? 0 : 1]; }
    // Enables the side controls of the given base names.
    void enableSideControls(const QStringList& baseNames, bool left);
    // The named controls of both groups (their unnamed rows stay enabled).
    QList<QWidget*> sideControls() const;
    void setOwnControlsEnabled(bool enabled);
    void loadActuators(TLValve* valve);
    void loadSwitchingPosition(const TLValve* valve);
    void applySide(bool left);
    void applySwitchingPosition(TLValve* valve);
    // Shows value in the side's field baseName and marks it loaded.
    void loadSideValue(const QString& baseName, bool left, double value);
    // The value the side's field baseName writes: what it shows when the user changed it, else current.
    double sideValueToWrite(const QString& baseName, bool left, double current) const;
    // The position a new marker takes: the edited value, else the old marker's exact position.
    double markerPosition(const TLRollerControlElement* roller, const TFormatEdit* positionEdit) const;

    QRadioButton* m_leftPartRadioButton = nullptr;
    QRadioButton* m_middlePartRadioButton = nullptr;
    QRadioButton* m_rightPartRadioButton = nullptr;
    std::array<QGroupBox*, 2> m_groups{};
    std::array<TSide, 2> m_sides{};
    bool m_onLayer = false;
};
