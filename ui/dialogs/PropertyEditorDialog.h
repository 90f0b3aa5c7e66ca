#pragma once

// TPropertyEditorDialogForm: the property dialog of plain shapes and the base of every element dialog. It
// shows the shape's class and position, a property grid ("Details") that edits every property the
// shape writes to the drawing text at once, and it binds edit boxes, memos, check boxes and spin boxes to
// the shape's published properties by their object names, in both directions:
//     IdentificationEdit -> Identification, TextMemo -> Text, StretchCheckBox -> Stretch, CountSpinBox ->
//     Count
// (the object name, with the first "EDIT", "MEMO", "CHECKBOX" or "SPINBOX" of its kind removed, names the
// property, case ignored). A derived dialog needs no code for such fields.
//
// Life of a dialog: CreateEditorFor (or TBaseForm::Create), Draft set by the caller, LoadShape once, shown
// modally (Initialize), Ok: Validate, then Apply; freed. Property-grid changes take effect at once; bound
// fields and the position only on a valid Ok. Validate converts every value the apply will write first,
// so a bad value leaves the shape untouched.
//
// Fields loaded from a property follow the unchanged-field rule (PropertyEditorFields.h): the bound fields
// and the position without code, fields of derived dialogs through MarkFieldLoaded / IsFieldEdited.

#include "ui/BaseDialog.h"
#include "ui/dialogs/PropertyEditorFields.h"

#include <QMetaProperty>
#include <QPointer>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QFormLayout;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TFormatEdit;
class TLShape;
class TLZelDraft;
class TPropertyGrid;
class TPropertyGridItem;

class TPropertyEditorDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TPropertyEditorDialogForm(QWidget* owner = nullptr);
    ~TPropertyEditorDialogForm() override;

    // The dialog for shape, created (two-phase) with owner: for an element the dialog class it names, made
    // by the factory registered for that name (none registered: no dialog, null); for a picture (TLBitMap
    // or a subclass) TBitmapPropertyEditorDialogForm; for a shape of exactly the class TLText
    // TTextPropertyEditorDialogForm; for any other shape TPropertyEditorDialogForm. Null for no shape.
    static TPropertyEditorDialogForm* CreateEditorFor(QWidget* owner, TLShape* shape);

    // Every element dialog shares one placement: "PropertyEditorDialogForm".
    QString GetSettingsSection() const override;

    // Remembers the shape (not owned), shows its class and position, fills the grid and the bound
    // controls. Called once before the dialog is shown.
    virtual void LoadShape(TLShape* shape);
    TLShape* Shape() const { return m_shape; }

    // The draft of the shape's document (not owned), set by the caller before LoadShape.
    TLZelDraft* Draft() const { return m_draft; }
    void SetDraft(TLZelDraft* draft) { m_draft = draft; }

    // Binding by name, recursive: every child of control first (in order), then control itself.
    void ReadControlsFromShape(QWidget* control);
    void WriteControlsToShape(QWidget* control);
    void ReadControlsFromShape() { ReadControlsFromShape(this); }
    void WriteControlsToShape() { WriteControlsToShape(this); }

    // Writes one changed grid item into its object (no undo; kept when the dialog is cancelled) and
    // asks the owner to repaint, queued.
    void NextInspector1Change(TPropertyGrid* sender, TPropertyGridItem* item, const QString& value);

    // --- The unchanged-field rule for fields loaded and applied by code (PropertyEditorFields.h) ---
    void MarkFieldLoaded(QWidget* field, const QVariant& loadedValue = {});
    bool IsFieldEdited(const QWidget* field) const;
    QVariant FieldLoadedValue(const QWidget* field) const;
    template <class T> T ValueToWrite(const QWidget* field, const T& shown, const T& current) const {
        return m_editedFields->ValueToWrite(field, shown, current);
    }
    TEditedFields* EditedFields() const { return m_editedFields; }

    // A changed grid item asks the dialog's owner for a repaint (run queued, with the owner) through
    // UiServices().PropertyDialogOwnerRedraw, where the program installs the main window's repaint of its
    // active drawing.

    // The shared conversions of bound texts, with the reader's German messages (EConvertError): whole
    // numbers and floating-point numbers in the user's locale (group separators accepted on input), '.'
    // also taken as the decimal separator. An empty text is no number.
    static int StrToInt(const QString& text);
    static double StrToFloat(const QString& text);
    // The locale's form without group separators, up to 15 significant digits.
    static QString FloatToStr(double value);

    // Appends a row "caption field" to the rows below the position (caption empty: the field alone); the
    // label, made with the caption, is returned.
    QLabel* AddPropertyRow(const QString& caption, QWidget* field);

    // Controls, by the names they bind under.
    QTabWidget* NxPageControl1() const { return m_pageControl; }
    QWidget* PropertiesTabSheet() const { return m_propertiesSheet; }
    QWidget* PropertyEditorSheet() const { return m_propertyEditorSheet; }
    QLineEdit* TypEdit() const { return m_typEdit; }
    TFormatEdit* LeftEdit() const { return m_leftEdit; }
    TFormatEdit* TopEdit() const { return m_topEdit; }
    TPropertyGrid* NextInspector1() const { return m_propertyGrid; }

protected:
    // Inherited; "Details" is shown and "Eigenschaften" becomes the active page.
    void Initialize() override;
    // Ends the edit in progress (the Ok button takes the focus), then converts every value the apply will
    // write; the first failure shows its message and answers false. Overrides call it first.
    bool Validate() override;
    // Position, then the bound controls; unedited fields write the property's current value.
    void Apply() override;

    // The page "Eigenschaften": a column of the "Typ" row, the group "Position" and the rows and panels
    // that derived dialogs add below them.
    QVBoxLayout* PropertiesLayout() const { return m_propertiesLayout; }
    // Adds a page before "Details" (at index, or last before it when index is -1).
    void InsertPage(QWidget* page, const QString& caption, int index = -1);
    QGroupBox* PositionGroup() const { return m_positionGroup; }

private:
    struct TBinding;
    void buildControls();
    void fillPropertyGrid();
    // The property control binds to; nullopt when it binds to none.
    std::optional<TBinding> bindingOf(QWidget* control) const;
    void readControl(QWidget* control);
    void writeControl(QWidget* control);
    // Converts the text of every edited bound field; throws EConvertError at the first failure.
    void convertControls(QWidget* control) const;
    void applyPosition();
    void requestOwnerRedraw();

    TLShape* m_shape = nullptr;
    TLZelDraft* m_draft = nullptr;
    bool m_filling = false;
    TEditedFields* m_editedFields = nullptr;

    QTabWidget* m_pageControl = nullptr;
    QWidget* m_propertiesSheet = nullptr;
    QWidget* m_propertyEditorSheet = nullptr;
    QLineEdit* m_typEdit = nullptr;
    QVBoxLayout* m_propertiesLayout = nullptr;
    QFormLayout* m_rowsLayout = nullptr;
    QGroupBox* m_positionGroup = nullptr;
    TFormatEdit* m_leftEdit = nullptr;
    TFormatEdit* m_topEdit = nullptr;
    TPropertyGrid* m_propertyGrid = nullptr;
};
