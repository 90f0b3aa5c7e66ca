#pragma once

// The property dialogs of the electrical elements. Besides the fields bound by name and the common pages
// of the element dialogs, most of them link the element to its partner: a contact to its relay or pressure
// switch, a solenoid to a valve's solenoid actuator, a position switch to a cylinder through a marker.
// Every partner chooser starts with "kein" (no partner) and lists the candidates by part number, each item
// carrying its element.
//
// The partners are searched on the element's layer. An element that does not lie directly on a layer
// (inside a group, for instance) gets a disabled chooser holding only "kein", and Ok leaves its partner
// links and its marker as they are.

#include "ui/dialogs/ZelElementEditorDialog.h"

class QButtonGroup;
class QComboBox;
class QSpinBox;
class TFormatEdit;
class TLZelElement;
struct TLClass;

// The chooser of a partner element: "kein" first, then one item per candidate, each carrying its element.
namespace ElementChooser {
inline constexpr const char* NoneCaption = "kein";

// Empties box and gives it the single item "kein", selected.
void Reset(QComboBox* box);
// Appends an item captioned with element's part number that carries element.
void Add(QComboBox* box, TLZelElement* element);
// Selects the item of element; the selection stays when no item carries it.
void Select(QComboBox* box, const TLZelElement* element);
// The element of the selected item; empty for "kein" or no selection.
TLZelElement* Chosen(const QComboBox* box);
} // namespace ElementChooser

// The common dialog of the position switches: the cylinder that carries the switch's marker and the
// marker's position in percent of the stroke. Ok replaces the marker by a new one of GetMarkerClass.
class TPositionSwitchDialogEditorForm : public TMarkerReferenceEditorDialogForm {
    Q_OBJECT
public:
    explicit TPositionSwitchDialogEditorForm(QWidget* owner = nullptr);

    // The marker class the dialog creates; none here.
    virtual const TLClass* GetMarkerClass() const;

    // Inherited; on a layer the cylinder chooser is filled; a marker shows its position as a whole number.
    void LoadShape(TLShape* shape) override;

    QComboBox* CylinderComboBox() const { return m_cylinderComboBox; }
    TFormatEdit* PositionEdit() const { return m_positionEdit; }

protected:
    // Inherited; on a layer the marker is recreated on the chosen cylinder (none for "kein").
    void Apply() override;

private:
    // The position the new marker takes: the edited whole number, else the old marker's exact position.
    double positionToApply(const TLZelElement* oldMarker) const;

    QComboBox* m_cylinderComboBox = nullptr;
    TFormatEdit* m_positionEdit = nullptr;
    bool m_onLayer = false;
};

class TPistonPositionSwitchDialogEditorForm : public TPositionSwitchDialogEditorForm {
    Q_OBJECT
public:
    explicit TPistonPositionSwitchDialogEditorForm(QWidget* owner = nullptr);
    const TLClass* GetMarkerClass() const override;
};

class TCylinderPositionSwitchDialogForm : public TPositionSwitchDialogEditorForm {
    Q_OBJECT
public:
    explicit TCylinderPositionSwitchDialogForm(QWidget* owner = nullptr);
    const TLClass* GetMarkerClass() const override;
};

// A dialog with one partner chooser. Load lists the candidates of the element's layer and selects the
// current partner; Ok with another choice unlinks the element from its current partner (only from that
// one) and links it to the chosen one.
class TPartnerEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    // The chooser is named boxName and shown beside the caption (two lines allowed).
    TPartnerEditorDialogForm(QWidget* owner, const QString& boxName, const QString& caption);

    void LoadShape(TLShape* shape) override;

    QComboBox* PartnerComboBox() const { return m_partnerComboBox; }

protected:
    void Apply() override;

    // The candidates on layer in tree order.
    virtual QList<TLZelElement*> Candidates(TLShape* layer) const = 0;
    // The element's current partner; empty when none.
    virtual TLZelElement* CurrentPartner() const = 0;
    // Replaces the current partner (possibly empty) by chosen (possibly empty).
    virtual void Relink(TLZelElement* current, TLZelElement* chosen);

private:
    QComboBox* m_partnerComboBox = nullptr;
    bool m_onLayer = false;
};

// A relay contact: the relays of the class that operates the contact's kind.
class TContactPropertyEditorDialogForm : public TPartnerEditorDialogForm {
    Q_OBJECT
public:
    explicit TContactPropertyEditorDialogForm(QWidget* owner = nullptr);
    QComboBox* RelayComboBox() const { return PartnerComboBox(); }

protected:
    QList<TLZelElement*> Candidates(TLShape* layer) const override;
    TLZelElement* CurrentPartner() const override;
};

// A pressure-switch contact: the pressure switches; a link to an input channel stays.
class TPressureSwitchContactPropertyEditorDialogForm : public TPartnerEditorDialogForm {
    Q_OBJECT
public:
    explicit TPressureSwitchContactPropertyEditorDialogForm(QWidget* owner = nullptr);
    QComboBox* PressureSwitchComboBox() const { return PartnerComboBox(); }

protected:
    QList<TLZelElement*> Candidates(TLShape* layer) const override;
    TLZelElement* CurrentPartner() const override;
};

// A solenoid: the solenoid actuators of the layer's valves that are free or already its own.
class TSolenoidEditorDialogForm : public TPartnerEditorDialogForm {
    Q_OBJECT
public:
    explicit TSolenoidEditorDialogForm(QWidget* owner = nullptr);
    QComboBox* MagneticControlElementComboBox() const { return PartnerComboBox(); }

protected:
    QList<TLZelElement*> Candidates(TLShape* layer) const override;
    TLZelElement* CurrentPartner() const override;
    // A chosen actuator first drops all its partners (its former solenoid, an output channel).
    void Relink(TLZelElement* current, TLZelElement* chosen) override;
};

// The signal lamp's colour: the plain colour identifiers, and the lamp's own colour when it is none of
// them.
class TSignalLampEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TSignalLampEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    QComboBox* SignalLampColorColorBox() const { return m_colorBox; }

protected:
    void Apply() override;

private:
    void addColorItem(const QString& caption, uint32_t value);

    QComboBox* m_colorBox = nullptr;
};

// The time relays: the delay in seconds, bound by name.
class TRelayEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TRelayEditorDialogForm(QWidget* owner = nullptr);
    TFormatEdit* DelayEdit() const { return m_delayEdit; }

private:
    TFormatEdit* m_delayEdit = nullptr;
};

// The proximity switch's sensor type as a radio group.
class TProximitySwitchEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TProximitySwitchEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    QButtonGroup* TypeButtons() const { return m_typeButtons; }

protected:
    // Sets the type only when the user picked one: an unknown letter is not replaced by an Ok alone.
    void Apply() override;

private:
    bool typePicked() const;

    QButtonGroup* m_typeButtons = nullptr;
};

// The terminal block's number of terminals, bound by name.
class TTerminalBlockEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TTerminalBlockEditorDialogForm(QWidget* owner = nullptr);
    QSpinBox* CountOfBlockPartsEdit() const { return m_countEdit; }

private:
    QSpinBox* m_countEdit = nullptr;
};
