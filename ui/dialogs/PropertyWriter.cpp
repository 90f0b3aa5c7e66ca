/*
 * Turns one pass of the drawing-text writer over an object into grid items. The value overrides
 * let the base class write first and then, for the kinds that are shown, add an item under the
 * group m_parent, captioned with the name WritePropName stored last. BeginObject and EndObject
 * move m_parent down and up with the stack m_parents, so their calls must be paired, and a name
 * must be written before its value.
 */
#include "ui/dialogs/PropertyWriter.h"

#include "cad/core/Base.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Enumerations.h"

namespace {

// The colour identifiers the table writes, in its order (the aliases that are only read are left out).
QStringList colorChoices() {
    QStringList choices;
    for (const ColorIdentifier& identifier : ColorIdentifiers()) {
        const QString name = QString::fromLatin1(identifier.name);
        // When two names share one value, ColorToIdent gives back a single name for it, and only
        // that name passes.
        if (ColorToIdent(TColor(identifier.value)) == name)
            choices.append(name);
    }
    return choices;
}

} // namespace

// Resets the group state so that the same writer can be used again. Items already in the grid are
// not cleared here.
void TLPropertyWriter::FillInspector(ILBase* object, TPropertyGrid* grid) {
    m_propertyGrid = grid;
    m_parent = nullptr;
    m_parents.clear();
    WriteObject(object);
}

void TLPropertyWriter::BeginObject(ILBase* object) {
    TLCadWriter::BeginObject(object);
    // For an object A containing B the stack receives null and then A; EndObject takes back A and
    // then null.
    m_parents.append(m_parent);
    TPropertyGridItem* group =
        m_propertyGrid->AddItem(m_parent, TPropertyGridItem::ikGroup, object->GetClassName());
    // WriteIdent later looks up enumeration properties on this object through currentObject.
    group->SetObject(object->GetObject());
    if (m_parent)
        group->setExpanded(false);
    else
        group->setExpanded(true);
    m_parent = group;
}

void TLPropertyWriter::EndObject() {
    TLCadWriter::EndObject();
    m_parent = m_parents.isEmpty() ? nullptr : m_parents.takeLast();
}

void TLPropertyWriter::WritePropName(const QString& name) {
    TLCadWriter::WritePropName(name);
    m_propName = name;
}

TPropertyGridItem* TLPropertyWriter::addItem(TPropertyGridItem::TItemKind kind, const QString& value) {
    return m_propertyGrid->AddItem(m_parent, kind, m_propName, value);
}

QObject* TLPropertyWriter::currentObject() const {
    return m_parent ? m_parent->Object() : nullptr;
}

void TLPropertyWriter::WriteBoolean(bool value) {
    TLCadWriter::WriteBoolean(value);
    addItem(TPropertyGridItem::ikCheckBox, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TLPropertyWriter::WriteInteger(int64_t value) {
    TLCadWriter::WriteInteger(value);
    addItem(TPropertyGridItem::ikNumber, QString::number(value));
}

void TLPropertyWriter::WriteFloat(double value) {
    TLCadWriter::WriteFloat(value);
    // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 is shown as 0.3.
    addItem(TPropertyGridItem::ikNumber, QString::number(value, 'g', 15));
}

void TLPropertyWriter::WriteIdent(const QString& text) {
    TLCadWriter::WriteIdent(text);
    QObject* object = currentObject();
    const QMetaProperty property = object ? TLReader::FindProperty(object, m_propName) : QMetaProperty();
    if (!property.isValid() || !property.isEnumType()) {
        addItem(TPropertyGridItem::ikText, text);
        return;
    }
    TPropertyGridItem* item = addItem(TPropertyGridItem::ikComboBox, text);
    item->SetChoices(EnumNamesList(property.enumerator()).split(QLatin1Char(','), Qt::SkipEmptyParts));
}

void TLPropertyWriter::WriteColor(TColor value) {
    TLCadWriter::WriteColor(value);
    TPropertyGridItem* item = addItem(TPropertyGridItem::ikColor, ColorToString(value));
    item->SetChoices(colorChoices());
}

void TLPropertyWriter::WriteString(const QString& text) {
    TLCadWriter::WriteString(text);
    // The comparison ignores case, so "filename" counts as well.
    const bool path = m_propName.compare(QLatin1String("FileName"), Qt::CaseInsensitive) == 0;
    addItem(path ? TPropertyGridItem::ikImagePath : TPropertyGridItem::ikText, text);
}

void TLPropertyWriter::WriteStrings(const QStringList& strings) {
    TLCadWriter::WriteStrings(strings);
}

void TLPropertyWriter::WriteBinary(const QByteArray& data) {
    TLCadWriter::WriteBinary(data);
}
