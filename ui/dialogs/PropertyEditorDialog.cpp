/*
 * Edits one shape through controls that are bound by object name: the name, less its kind word, is
 * looked up among the shape's properties. LoadShape must come first; it fills the controls and
 * records the loaded values. Validate converts edited text fields as a trial, then Apply writes
 * the position and the controls. A field left alone writes back the property's own value, not its
 * displayed text, so rounding in the display cannot alter the shape. The grid on the second page
 * works apart from this and writes each change to its object at once.
 */
#include "ui/dialogs/PropertyEditorDialog.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/routines/Colors.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/FormatEdit.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"
#include "ui/UiServices.h"
#include "ui/dialogs/PropertyEditorTextDialogs.h"
#include "ui/dialogs/PropertyGrid.h"
#include "ui/dialogs/PropertyWriter.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A position of 1.5 mm is stored as 1500000, so a 32-bit coordinate reaches to about 2147 mm
// either side of zero.
constexpr int unitsPerMillimetre = 1000000;

bool isIntegerType(const QMetaProperty& property) {
    switch (property.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // An enum is refused even if its type id is that of an integer, so no control binds to it
        // as a plain number.
        return !property.isEnumType();
    default:
        return false;
    }
}

bool isFloatType(const QMetaProperty& property) {
    const int id = property.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isStringType(const QMetaProperty& property) {
    return property.metaType().id() == QMetaType::QString;
}

bool isBooleanType(const QMetaProperty& property) {
    return property.metaType().id() == QMetaType::Bool;
}

// Sets the property as the reader does: objects that check their values get them directly.
void writeProperty(QObject* object, const QMetaProperty& property, const QVariant& value) {
    auto* checked = dynamic_cast<ILCheckedPropertyWriter*>(object);
    // A checking object may decline by returning false; the ordinary property write then takes
    // over.
    if (!checked || !checked->WriteCheckedProperty(property, value))
        property.write(object, value);
}

// The inner line edit of a spin or combo box belongs to its box, never to a binding of its own.
bool isInnerEdit(const QWidget* control) {
    // The recursive walks over the controls reach these inner edits too, so they have to be sorted
    // out here. Only the direct parent is looked at.
    const QWidget* parent = control->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// The words removed from a control's name to give the property name, by the control's kind, the first
// one found.
QStringList kindWords(const QWidget* control) {
    // The order matters because the search stops at the first word found. With EDIT in front,
    // WIDTHSPINEDIT would shrink to WIDTHSPIN instead of WIDTH.
    if (qobject_cast<const QAbstractSpinBox*>(control))
        return {QStringLiteral("SPINEDIT"), QStringLiteral("SPINBOX"), QStringLiteral("EDIT")};
    if (qobject_cast<const QLineEdit*>(control))
        return {QStringLiteral("EDIT")};
    if (qobject_cast<const QPlainTextEdit*>(control))
        return {QStringLiteral("MEMO")};
    if (qobject_cast<const QCheckBox*>(control))
        return {QStringLiteral("CHECKBOX")};
    return {};
}

TFormatEdit* asFormatEdit(QWidget* control) {
    return qobject_cast<TFormatEdit*>(control);
}

// The value an edit box holds for the property. A typed field reads its number itself (leniently, as it
// shows it: an emptied field is 0); a plain edit box converts its text and fails with the reader's message.
QVariant editValue(QLineEdit* edit, const QMetaProperty& property) {
    TFormatEdit* formatEdit = asFormatEdit(edit);
    // The property's type decides the conversion, not the look of the field. Only the plain edit
    // boxes go through StrToInt and StrToFloat, which throw EConvertError; convertControls relies
    // on that to find bad input.
    if (isIntegerType(property))
        return formatEdit
                   ? QVariant(static_cast<int>(saturateToInt32(roundHalfEven(formatEdit->GetAsFloat()))))
                   : QVariant(TPropertyEditorDialogForm::StrToInt(edit->text()));
    if (isFloatType(property))
        return formatEdit ? QVariant(static_cast<double>(formatEdit->GetAsFloat()))
                          : QVariant(TPropertyEditorDialogForm::StrToFloat(edit->text()));
    return edit->text();
}

void setEditText(QLineEdit* edit, const QString& text) {
    // QLineEdit::setText is not virtual, so a typed field has to be set through its own type for
    // its SetText to run.
    if (TFormatEdit* formatEdit = asFormatEdit(edit))
        formatEdit->SetText(text);
    else
        edit->setText(text);
}

} // namespace

// Worked out anew by bindingOf for each read or write and not kept. The kind records which cast
// the control has already passed, which is why the code that switches on it can use static_cast.
struct TPropertyEditorDialogForm::TBinding {
    enum TKind { bkEdit, bkMemo, bkCheckBox, bkSpinBox };
    TKind kind;
    QMetaProperty property;
};

TPropertyEditorDialogForm::TPropertyEditorDialogForm(QWidget* owner)
    : TBaseDialogForm(owner), m_editedFields(new TEditedFields(this)) {
    setObjectName(QStringLiteral("PropertyEditorDialogForm"));
    setWindowTitle(tr("Eigenschaftseditor"));
    buildControls();
    resize(ScaledWidth(324, fontMetrics()), 431 + ButtonPanelHeight);
    // Until this flag is false, NextInspector1Change ignores whatever the grid reports.
    m_filling = false;
}

TPropertyEditorDialogForm::~TPropertyEditorDialogForm() = default;

void TPropertyEditorDialogForm::buildControls() {
    auto* layout = new QVBoxLayout(MainPanel());
    m_pageControl = new QTabWidget(MainPanel());
    m_pageControl->setObjectName(QStringLiteral("NxPageControl1"));
    layout->addWidget(m_pageControl);

    m_propertiesSheet = new QWidget(m_pageControl);
    m_propertiesSheet->setObjectName(QStringLiteral("PropertiesTabSheet"));
    m_propertiesLayout = new QVBoxLayout(m_propertiesSheet);
    auto* typeRow = new QFormLayout;
    m_typEdit = new QLineEdit(m_propertiesSheet);
    m_typEdit->setObjectName(QStringLiteral("TypEdit"));
    m_typEdit->setReadOnly(true);
    // The field only displays the class name, so it is left out of the tab order, and the button
    // colour as its background marks it as not editable.
    m_typEdit->setFocusPolicy(Qt::NoFocus);
    QPalette grey = m_typEdit->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    m_typEdit->setPalette(grey);
    typeRow->addRow(tr("Typ"), m_typEdit);
    m_propertiesLayout->addLayout(typeRow);

    m_positionGroup = new QGroupBox(tr("Position"), m_propertiesSheet);
    m_positionGroup->setObjectName(QStringLiteral("PositionGroupBox"));
    auto* positionRow = new QFormLayout(m_positionGroup);
    const auto makePositionEdit = [this, positionRow](const QString& name, const QString& caption) {
        auto* edit = new TFormatEdit(m_positionGroup);
        edit->setObjectName(name);
        edit->BeginLoad();
        edit->SetTypeFormat(tfFixed);
        edit->SetMaxLength(7);
        edit->SetColorPos(*IdentToColor(u"clWindowText"));
        edit->SetShowRangeError(false);
        edit->SetText(QStringLiteral("0,00"));
        edit->EndLoad();
        positionRow->addRow(caption, edit);
        return edit;
    };
    m_leftEdit = makePositionEdit(QStringLiteral("LeftEdit"), tr("Links"));
    m_topEdit = makePositionEdit(QStringLiteral("TopEdit"), tr("Oben"));
    m_propertiesLayout->addWidget(m_positionGroup);
    // Rows added later land in this layout, between the position group and the stretch. The
    // stretch takes the spare height, so the rows stay together at the top.
    m_rowsLayout = new QFormLayout;
    m_propertiesLayout->addLayout(m_rowsLayout);
    m_propertiesLayout->addStretch(1);
    m_pageControl->addTab(m_propertiesSheet, tr("Eigenschaften"));

    m_propertyEditorSheet = new QWidget(m_pageControl);
    m_propertyEditorSheet->setObjectName(QStringLiteral("PropertyEditorSheet"));
    auto* propertyGridLayout = new QVBoxLayout(m_propertyEditorSheet);
    m_propertyGrid = new TPropertyGrid(m_propertyEditorSheet);
    m_propertyGrid->setObjectName(QStringLiteral("NextInspector1"));
    m_propertyGrid->OnChange = [this](TPropertyGrid* sender, TPropertyGridItem* item, const QString& value) {
        NextInspector1Change(sender, item, value);
    };
    propertyGridLayout->addWidget(m_propertyGrid);
    m_pageControl->addTab(m_propertyEditorSheet, tr("Details"));
}

QLabel* TPropertyEditorDialogForm::AddPropertyRow(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, m_propertiesSheet);
    label->setBuddy(field);
    // The layout makes the field a child of the sheet. From then on the recursive reads and writes
    // reach it, and its object name decides whether it is bound to a property.
    m_rowsLayout->addRow(label, field);
    return label;
}

void TPropertyEditorDialogForm::InsertPage(QWidget* page, const QString& caption, int index) {
    const int details = m_pageControl->indexOf(m_propertyEditorSheet);
    // Details stays behind the inserted pages. With the properties page at 0 and Details at 1, an
    // index of -1, 1 or 5 inserts at 1 and moves Details to 2, while 0 puts the page in front.
    m_pageControl->insertTab(index < 0 || index > details ? details : index, page, caption);
}

TPropertyEditorDialogForm* TPropertyEditorDialogForm::CreateEditorFor(QWidget* owner, TLShape* shape) {
    if (!shape)
        return nullptr;
    if (auto* element = qobject_cast<TLZelElement*>(shape)) {
        // Elements are served by the registry alone: one without a registered factory gets no
        // editor and does not fall back to the general dialog below.
        const TEditorDialogFactory factory = FindEditorDialog(*element);
        if (!factory)
            return nullptr;
        QWidget* dialog = factory(element, owner);
        auto* editor = qobject_cast<TPropertyEditorDialogForm*>(dialog);
        // A dialog of another type cannot be returned, so it is destroyed here instead of being
        // left to its owner.
        if (!editor)
            delete dialog;
        return editor;
    }
    if (qobject_cast<TLBitMap*>(shape))
        return Create<TBitmapPropertyEditorDialogForm>(owner);
    // The class must be exactly TLText; a class derived from it gets the general dialog. The
    // bitmap test above uses a cast and so takes derived classes as well.
    if (shape->metaObject() == &TLText::staticMetaObject)
        return Create<TTextPropertyEditorDialogForm>(owner);
    return Create<TPropertyEditorDialogForm>(owner);
}

QString TPropertyEditorDialogForm::GetSettingsSection() const {
    return QStringLiteral("PropertyEditorDialogForm");
}

void TPropertyEditorDialogForm::LoadShape(TLShape* shape) {
    // Set first, because filling the grid and binding the controls both work on m_shape.
    m_shape = shape;
    m_typEdit->setText(QString::fromLatin1(shape->metaObject()->className()));
    // Converting before dividing keeps the fraction: 12500000 units give 12.5. The value recorded
    // below is the raw coordinate, not this quotient.
    m_leftEdit->SetAsFloat(static_cast<long double>(shape->GetLeft()) / unitsPerMillimetre);
    m_topEdit->SetAsFloat(static_cast<long double>(shape->GetTop()) / unitsPerMillimetre);
    MarkFieldLoaded(m_leftEdit, shape->GetLeft());
    MarkFieldLoaded(m_topEdit, shape->GetTop());
    fillPropertyGrid();
    ReadControlsFromShape();
}

void TPropertyEditorDialogForm::fillPropertyGrid() {
    // Filling may report changes as if the user had typed them, so they are ignored meanwhile. The
    // flag is cleared on the error path too; if it stayed set, every later edit in the grid would
    // be dropped.
    m_filling = true;
    try {
        m_propertyGrid->ClearItems();
        TLPropertyWriter writer;
        writer.FillInspector(m_shape, m_propertyGrid);
    } catch (...) {
        m_filling = false;
        throw;
    }
    m_filling = false;
}

void TPropertyEditorDialogForm::Initialize() {
    TBaseDialogForm::Initialize();
    m_pageControl->setTabVisible(m_pageControl->indexOf(m_propertyEditorSheet), true);
    m_pageControl->setCurrentWidget(m_propertiesSheet);
}

std::optional<TPropertyEditorDialogForm::TBinding>
TPropertyEditorDialogForm::bindingOf(QWidget* control) const {
    if (!m_shape || control->objectName().isEmpty() || isInnerEdit(control))
        return std::nullopt;
    QString name = control->objectName().toUpper();
    for (const QString& word : kindWords(control)) {
        // On a spin box, WidthSpinEdit becomes WIDTHSPINEDIT and then WIDTH. The first occurrence
        // is removed, not the ending: a line edit named EditorEdit would give OREDIT.
        const qsizetype at = name.indexOf(word);
        if (at >= 0) {
            name.remove(at, word.size());
            break;
        }
    }
    const QMetaProperty property = TLReader::FindProperty(m_shape, name);
    if (!property.isValid())
        return std::nullopt;
    // A control whose kind does not suit the property's type stays unbound, so it is neither
    // filled nor written. A name that happens to match a property of another type therefore does
    // no harm to it.
    if (qobject_cast<QAbstractSpinBox*>(control))
        return isIntegerType(property) ? std::optional<TBinding>({TBinding::bkSpinBox, property})
                                       : std::nullopt;
    if (qobject_cast<QLineEdit*>(control)) {
        if (isIntegerType(property) || isFloatType(property) || isStringType(property))
            return TBinding{TBinding::bkEdit, property};
        return std::nullopt;
    }
    if (qobject_cast<QPlainTextEdit*>(control))
        return isStringType(property) ? std::optional<TBinding>({TBinding::bkMemo, property}) : std::nullopt;
    if (qobject_cast<QCheckBox*>(control))
        return isBooleanType(property) ? std::optional<TBinding>({TBinding::bkCheckBox, property})
                                       : std::nullopt;
    return std::nullopt;
}

void TPropertyEditorDialogForm::ReadControlsFromShape(QWidget* control) {
    // Children are handled before their parent, one level per call. Containers such as group boxes
    // are passed through, since bindingOf knows no binding for them.
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ReadControlsFromShape(child);
    readControl(control);
}

void TPropertyEditorDialogForm::readControl(QWidget* control) {
    const std::optional<TBinding> binding = bindingOf(control);
    if (!binding)
        return;
    const QVariant value = binding->property.read(m_shape);
    switch (binding->kind) {
    case TBinding::bkEdit: {
        auto* edit = static_cast<QLineEdit*>(control);
        if (isIntegerType(binding->property))
            setEditText(edit, QString::number(value.toLongLong()));
        else if (isFloatType(binding->property))
            setEditText(edit, FloatToStr(value.toDouble()));
        else
            setEditText(edit, value.toString());
        break;
    }
    case TBinding::bkMemo:
        static_cast<QPlainTextEdit*>(control)->setPlainText(value.toString());
        break;
    case TBinding::bkCheckBox:
        static_cast<QCheckBox*>(control)->setChecked(value.toBool());
        break;
    case TBinding::bkSpinBox:
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(value.toInt());
        break;
    }
    // Recorded once the control shows the value. The record holds the property's value and not the
    // text, and writeControl depends on it to tell a user's edit from a mere load.
    MarkFieldLoaded(control, value);
}

void TPropertyEditorDialogForm::WriteControlsToShape(QWidget* control) {
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        WriteControlsToShape(child);
    writeControl(control);
}

void TPropertyEditorDialogForm::writeControl(QWidget* control) {
    const std::optional<TBinding> binding = bindingOf(control);
    if (!binding || !binding->property.isWritable())
        return;
    const QMetaProperty& property = binding->property;
    if (!IsFieldEdited(control)) {
        // The setter still runs for a field left alone. The value is read from the shape now
        // rather than taken from the load, so a change made by another setter earlier in this pass
        // is kept.
        writeProperty(m_shape, property, property.read(m_shape));
        return;
    }
    switch (binding->kind) {
    case TBinding::bkEdit:
        // The conversion can throw here as well; Validate has tried the same edited fields
        // beforehand, so that a bad number is found before any property is written.
        writeProperty(m_shape, property, editValue(static_cast<QLineEdit*>(control), property));
        break;
    case TBinding::bkMemo:
        writeProperty(m_shape, property, static_cast<QPlainTextEdit*>(control)->toPlainText());
        break;
    case TBinding::bkCheckBox:
        writeProperty(m_shape, property, static_cast<QCheckBox*>(control)->isChecked());
        break;
    case TBinding::bkSpinBox:
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            writeProperty(m_shape, property, spin->value());
        break;
    }
}

void TPropertyEditorDialogForm::convertControls(QWidget* control) const {
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        convertControls(child);
    const std::optional<TBinding> binding = bindingOf(control);
    if (!binding || binding->kind != TBinding::bkEdit || !IsFieldEdited(control))
        return;
    // The result is dropped on purpose: only the exception counts. The other kinds hold values
    // that need no conversion from text, so they were passed over above.
    editValue(static_cast<QLineEdit*>(control), binding->property);
}

bool TPropertyEditorDialogForm::Validate() {
    // Remembered before the focus moves, because focusWidget would return the Ok button
    // afterwards.
    QWidget* editing = focusWidget();
    OkButton()->setFocus(Qt::OtherFocusReason);
    // Without an active window the focus change sends no focus-out event; the field ends its edit anyway.
    if (TFormatEdit* edit = qobject_cast<TFormatEdit*>(editing); edit && edit->IsEditing()) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }
    if (!TBaseDialogForm::Validate())
        return false;
    if (!m_shape)
        return true;
    // All edited fields are converted before Apply writes anything. With 12a in a plain edit box
    // for an integer, the message appears, Validate returns false and the shape is still
    // untouched.
    try {
        convertControls(this);
    } catch (const EConvertError& error) {
        MessageBoxes().ShowError(this, error.message());
        return false;
    }
    return true;
}

void TPropertyEditorDialogForm::Apply() {
    OkButton()->setFocus(Qt::OtherFocusReason);
    TBaseDialogForm::Apply();
    if (!m_shape)
        return;
    applyPosition();
    WriteControlsToShape();
}

void TPropertyEditorDialogForm::applyPosition() {
    const auto toUnits = [](const TFormatEdit* edit) {
        // A field showing 12.34 gives 12340000 units. An entry of 3000 would give 3000000000, more
        // than the 2147483647 an int can hold, hence the saturating conversion.
        return saturateToInt32(roundHalfEven(edit->GetAsFloat() * unitsPerMillimetre));
    };
    // A field left alone keeps the exact coordinate: 12345678 units would lose digits if taken
    // from a shorter text. Top is read only after SetLeft, so it is the shape's current value.
    const int left = IsFieldEdited(m_leftEdit) ? toUnits(m_leftEdit) : m_shape->GetLeft();
    m_shape->SetLeft(left);
    const int top = IsFieldEdited(m_topEdit) ? toUnits(m_topEdit) : m_shape->GetTop();
    m_shape->SetTop(top);
}

void TPropertyEditorDialogForm::NextInspector1Change(TPropertyGrid*, TPropertyGridItem* item,
                                                     const QString& value) {
    if (m_filling || !item)
        return;
    TPropertyGridItem* parent = item->ParentItem();
    // Only entries below an item that carries an object are properties. That parent's caption
    // names the class, the entry's own caption the property.
    if (!parent || !parent->Object())
        return;
    const TLClass* cls = TLClassList::FindClass(parent->Caption());
    if (!cls)
        return;
    QObject* object = parent->Object();
    // The caption may name the object's class or one of its base classes; an entry under an
    // unrelated class is ignored.
    if (!object->metaObject()->inherits(cls->metaObject))
        return;
    const QMetaProperty property = TLReader::FindProperty(object, item->Caption());
    if (!property.isValid() || !property.isWritable())
        return;
    QString text = value;
    // An emptied colour entry means no colour, and the reader is given the identifier for it
    // instead of an empty text.
    if (text.isEmpty() && QLatin1String(property.metaType().name()) == QLatin1String("TColor"))
        text = QStringLiteral("clNone");
    try {
        // Strings are stored just as typed. Text for the other types has to be parsed, which the
        // reader does, and its errors end in the message below without a redraw.
        if (isStringType(property)) {
            writeProperty(object, property, text);
        } else {
            TLReader reader(false);
            reader.SetPropertyValue(object, property, true, text);
        }
    } catch (const EZelError& error) {
        MessageBoxes().ShowError(this, error.message());
        return;
    }
    requestOwnerRedraw();
}

void TPropertyEditorDialogForm::requestOwnerRedraw() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    // The queued call runs from the event loop, after the grid's handler has returned. The owner
    // may be gone by then, in which case the guarded pointer is null. The redraw hook is looked up
    // at that moment too, and nothing happens if none is set.
    QPointer<QWidget> target(owner);
    QMetaObject::invokeMethod(
        owner,
        [target] {
            const auto& redraw = UiServices().PropertyDialogOwnerRedraw;
            if (target && redraw)
                redraw(target);
        },
        Qt::QueuedConnection);
}

void TPropertyEditorDialogForm::MarkFieldLoaded(QWidget* field, const QVariant& loadedValue) {
    m_editedFields->MarkLoaded(field, loadedValue);
}

bool TPropertyEditorDialogForm::IsFieldEdited(const QWidget* field) const {
    return m_editedFields->IsEdited(field);
}

QVariant TPropertyEditorDialogForm::FieldLoadedValue(const QWidget* field) const {
    return m_editedFields->LoadedValue(field);
}

int TPropertyEditorDialogForm::StrToInt(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    // The default locale comes first: in a German one, 1.234 is read as 1234. Plain digits are the
    // second attempt. Empty text, or a number too large for an int such as 3000000000, fails both
    // and throws with the text as typed.
    const int value = QLocale().toInt(trimmed, &ok);
    if (ok)
        return value;
    const int plain = trimmed.toInt(&ok);
    if (ok)
        return plain;
    throw EConvertError(TLReader::tr("'%1' ist kein gültiger Integerwert").arg(text));
}

double TPropertyEditorDialogForm::StrToFloat(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const double value = QLocale().toDouble(trimmed, &ok);
    // In a German locale 1,5 is accepted here, while 1.5 is not valid grouping and is read as 1.5
    // by the second attempt; 1.500, however, is 1500. The words inf and nan can convert without an
    // error, so finiteness is checked separately.
    if (ok && std::isfinite(value))
        return value;
    const double plain = QLocale::c().toDouble(trimmed, &ok);
    if (ok && std::isfinite(plain))
        return plain;
    throw EConvertError(TLReader::tr("'%1' ist kein gültiger Gleitkommawert").arg(text));
}

QString TPropertyEditorDialogForm::FloatToStr(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits show 0.1 without binary noise, but 1/3 does not survive the trip
    // through text. That is harmless for fields left alone, as writeControl does not convert their
    // text back.
    return locale.toString(value, 'g', 15);
}
