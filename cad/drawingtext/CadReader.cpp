#include "cad/drawingtext/CadReader.h"

#include "cad/core/ClassList.h"
#include "cad/routines/Colors.h"
#include "cad/shapes/DrawingShape.h"
#include "cad/routines/Enumerations.h"
#include "cad/editing/Layer.h"
#include "cad/core/Node.h"
#include "cad/core/Shape.h"
#include "cad/drawingtext/TextFormat.h"
#include "cad/core/UserData.h"

#include <QHash>
#include <QMetaEnum>
#include <algorithm>
#include <limits>

namespace {

// Deeper nesting than any drawing needs; a text beyond it is broken or hostile.
constexpr int maxNestingDepth = 256;

// Blanks and control characters at both ends go, as the drawing text was always trimmed.
QString trimLine(const QString& line) {
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && line[start].unicode() <= u' ')
        ++start;
    while (end > start && line[end - 1].unicode() <= u' ')
        --end;
    return line.mid(start, end - start);
}

// The published properties of one class, looked up once per class.
struct ClassProperties {
    QHash<QString, int> byUpperName;
    QList<int> objectProperties; // alphabetical
};

const ClassProperties& classProperties(const QMetaObject* meta) {
    static QHash<const QMetaObject*, ClassProperties> cache;
    auto it = cache.find(meta);
    if (it != cache.end())
        return *it;
    ClassProperties properties;
    // QObject's own objectName is no key of the drawing text.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        properties.byUpperName.insert(QString::fromLatin1(property.name()).toUpper(), i);
        if (property.metaType().flags().testFlag(QMetaType::PointerToQObject))
            properties.objectProperties.append(i);
    }
    std::sort(properties.objectProperties.begin(), properties.objectProperties.end(), [meta](int a, int b) {
        return QString::fromLatin1(meta->property(a).name())
                   .compare(QString::fromLatin1(meta->property(b).name()), Qt::CaseInsensitive) < 0;
    });
    return *cache.insert(meta, std::move(properties));
}

// Binary data handed to a string property loses the quotes around it, nothing else.
QString withoutSurroundingQuotes(const QString& value) {
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

[[noreturn]] void notAnInteger(const QString& value) {
    throw EConvertError(TLReader::tr("'%1' ist kein gültiger Integerwert").arg(value));
}

int64_t toInteger(const QString& value) {
    const std::optional<int64_t> number = drawingtext::parseInteger(value);
    if (!number)
        notAnInteger(value);
    return *number;
}

// A 32-bit value as the text holds it: hex and colour values may use all 32 bits.
std::optional<uint32_t> toBits32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// Colour identifiers serve every integer property; empty for an identifier the table does not have.
std::optional<int64_t> integerOrColor(const QString& value) {
    if (value.left(2).toUpper() == QLatin1String("CL")) {
        const std::optional<TColor> color = IdentToColor(value);
        if (!color)
            return std::nullopt;
        return static_cast<int32_t>(color->value);
    }
    return toInteger(value);
}

// The value of an integer-kind property; empty when the line is to be skipped.
std::optional<QVariant> integerVariant(QMetaType type, const QString& value) {
    const std::optional<int64_t> number = integerOrColor(value);
    if (!number)
        return std::nullopt;
    if (type.id() == QMetaType::LongLong || type.id() == QMetaType::ULongLong)
        return QVariant::fromValue(*number);
    const std::optional<uint32_t> bits = toBits32(*number);
    if (!bits)
        notAnInteger(value);
    if (type.id() == QMetaType::UInt)
        return QVariant::fromValue(*bits);
    return QVariant::fromValue(static_cast<int32_t>(*bits));
}

std::optional<QVariant> colorVariant(const QString& value) {
    const std::optional<int64_t> number = integerOrColor(value);
    if (!number)
        return std::nullopt;
    const std::optional<uint32_t> bits = toBits32(*number);
    if (!bits)
        notAnInteger(value);
    return QVariant::fromValue(TColor(*bits));
}

std::optional<QVariant> enumVariant(const QMetaProperty& property, const QString& value) {
    const QString identifier =
        value.compare(QLatin1String("scInch"), Qt::CaseInsensitive) == 0 ? QStringLiteral("scCM") : value;
    const std::optional<int> number = FindEnumValue(property.enumerator(), identifier);
    if (!number)
        return std::nullopt;
    return QVariant(*number);
}

std::optional<QVariant> booleanVariant(const QString& value) {
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QVariant(true);
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QVariant(false);
    return std::nullopt;
}

} // namespace

EReadError::EReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

// ---------------------------------------------------------------------------------------------------------
// TLReader

TLReader::TLReader(bool fileMode) : m_fileMode(fileMode) {}
TLReader::~TLReader() = default;

void TLReader::Read(QObject* root, const QString& text) {
    m_lines = drawingtext::splitLines(text);
    m_lineCount = 0;
    m_anchor = root;
    while (NextLine()) {
        const QString keyword = CurrentKeyword();
        if (keyword == QLatin1String("HEADER"))
            ReadHeader();
        else if (keyword == QLatin1String("OBJECT"))
            ReadObject();
    }
}

void TLReader::ReadHeader() {
    PushAnchor();
    try {
        const QMetaProperty property = FindProperty(m_anchor, QStringLiteral("Header"));
        QObject* header = property.isValid() ? property.read(m_anchor).value<QObject*>() : nullptr;
        if (!header)
            Error(tr("Eigenschaft Header nicht gefunden"));
        m_anchor = header;
        while (NextLine()) {
            if (m_currentLine.toUpper() == QLatin1String("END"))
                break;
            ReadPropertyLine();
        }
    } catch (...) {
        PopAnchor();
        throw;
    }
    PopAnchor();
}

void TLReader::ReadObject() {}

void TLReader::ReadFromText(QObject* root, const QString& text) {
    try {
        Read(root, text);
    } catch (const EReadError&) {
        throw;
    } catch (const std::exception& e) {
        Error(QString::fromUtf8(e.what()));
    }
}

void TLReader::SetPropertyValue(QObject* object, const QMetaProperty& property, bool isText,
                                const QString& value) {
    const QMetaType type = property.metaType();
    std::optional<QVariant> variant;
    if (property.isEnumType()) {
        variant = enumVariant(property, value);
    } else if (type == QMetaType::fromType<TColor>()) {
        variant = colorVariant(value);
    } else {
        switch (type.id()) {
        case QMetaType::Bool:
            variant = booleanVariant(value);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            variant = integerVariant(type, value);
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const std::optional<double> number = CadStrToFloat(value);
            if (!number)
                throw EConvertError(tr("'%1' ist kein gültiger Gleitkommawert").arg(value));
            variant = QVariant(*number);
            break;
        }
        case QMetaType::QString:
            variant =
                QVariant(isText ? drawingtext::unquoteStringValue(value) : withoutSurroundingQuotes(value));
            break;
        case QMetaType::QByteArray:
            variant = QVariant(isText ? drawingtext::unquoteStringValue(value).toLatin1() : value.toLatin1());
            break;
        default:
            Error(tr("Unbekannter Eigenschaftstyp"));
        }
    }
    // An identifier the type does not have leaves the property as it is.
    if (variant)
        writeProperty(object, property, *variant);
}

void TLReader::writeProperty(QObject* object, const QMetaProperty& property, const QVariant& value) {
    auto* checked = dynamic_cast<ILCheckedPropertyWriter*>(object);
    if (!checked || !checked->WriteCheckedProperty(property, value))
        property.write(object, value);
}

void TLReader::ReadPropertyLine() {
    if (auto* userData = qobject_cast<TLUserData*>(m_anchor)) {
        readUserDataLines(userData);
        return;
    }
    const qsizetype equals = m_currentLine.indexOf(u'=');
    const QString name = trimLine(equals < 0 ? m_currentLine : m_currentLine.left(equals)).toUpper();
    const QString value = trimLine(equals < 0 ? m_currentLine : m_currentLine.mid(equals + 1));
    if (name.startsWith(u'#')) {
        m_references.append({name.mid(1), value, m_anchor});
        return;
    }
    const QMetaProperty property = FindProperty(m_anchor, name);
    if (!property.isValid())
        return;
    if (value == QLatin1String("{"))
        SetPropertyValue(m_anchor, property, false, QString::fromLatin1(ReadHexBlock()));
    else
        SetPropertyValue(m_anchor, property, true, value);
}

QByteArray TLReader::ReadHexBlock() {
    QByteArray bytes;
    while (NextLine()) {
        if (m_currentLine == QLatin1String("}"))
            break;
        const std::optional<QByteArray> line = drawingtext::parseHexLine(m_currentLine);
        if (!line)
            Error(tr("Ungültige Binärdaten"));
        bytes += *line;
    }
    return bytes;
}

void TLReader::Error(const QString& message) const {
    if (m_fileMode)
        throw EReadError(tr("Fehler in Datei in Zeile %1: ").arg(m_lineCount) + drawingtext::lineEnd +
                         m_currentLine + drawingtext::lineEnd + message);
    throw EReadError(tr("Fehler beim Einfügen: ") + drawingtext::lineEnd + message);
}

void TLReader::PushAnchor() {
    if (m_anchorStack.size() >= maxNestingDepth)
        Error(tr("Objekte zu tief verschachtelt"));
    m_anchorStack.append(m_anchor);
}

void TLReader::PopAnchor() {
    m_anchor = m_anchorStack.takeLast();
}

QMetaProperty TLReader::FindProperty(const QObject* object, const QString& name) {
    if (!object)
        return {};
    const QMetaObject* meta = object->metaObject();
    const int index = classProperties(meta).byUpperName.value(name.toUpper(), -1);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

QList<QMetaProperty> TLReader::ObjectProperties(const QObject* object) {
    QList<QMetaProperty> result;
    if (!object)
        return result;
    const QMetaObject* meta = object->metaObject();
    for (int index : classProperties(meta).objectProperties)
        result.append(meta->property(index));
    return result;
}

bool TLReader::NextLine() {
    if (m_lineCount >= m_lines.size())
        return false;
    m_currentLine = trimLine(m_lines[m_lineCount]);
    ++m_lineCount;
    return true;
}

QString TLReader::CurrentKeyword() const {
    const qsizetype blank = m_currentLine.indexOf(u' ');
    return (blank < 0 ? m_currentLine : m_currentLine.left(blank)).toUpper();
}

void TLReader::readUserDataLines(TLUserData* userData) {
    userData->Clear();
    while (NextLine() && m_currentLine != QLatin1String(">"))
        userData->Add(drawingtext::unquoteLine(m_currentLine));
}

// ---------------------------------------------------------------------------------------------------------
// TLCadReader

TLCadReader::TLCadReader(bool fileMode) : TLReader(fileMode) {}
TLCadReader::~TLCadReader() = default;

void TLCadReader::Read(QObject* root, const QString& text) {
    if (auto* layer = qobject_cast<TLLayer*>(root))
        m_readLayers.append(layer);
    TLReader::Read(root, text);
    callLoaded(root);
    sortCreatedShapes();
    resolveReferences();
}

void TLCadReader::ReadObject() {
    PushAnchor();
    try {
        const QString rest = trimLine(CurrentLine().mid(CurrentLine().indexOf(u' ') + 1));
        const qsizetype colon = rest.indexOf(u':');
        const QString name = colon < 0 ? rest : trimLine(rest.left(colon));
        const QString className = colon < 0 ? rest : trimLine(rest.mid(colon + 1));
        const TLClass* objectClass = TLClassList::FindClass(className);
        if (!objectClass)
            Error(TLReader::tr("Objekt nicht registriert"));
        if (!CreateObject(*objectClass, name))
            SetAnchor(existingObjectOfClass(objectClass->metaObject));
        while (NextLine()) {
            const QString keyword = CurrentKeyword();
            if (keyword == QLatin1String("OBJECT"))
                ReadObject();
            else if (keyword == QLatin1String("END"))
                break;
            else
                ReadPropertyLine();
        }
    } catch (...) {
        PopAnchor();
        throw;
    }
    PopAnchor();
}

bool TLCadReader::CreateObject(const TLClass& objectClass, const QString& name) {
    // Layers first: a layer is a shape too.
    if (objectClass.InheritsFrom<TLLayer>()) {
        auto* draft = dynamic_cast<ILLayerOwner*>(Anchor());
        if (!draft)
            Error(TLReader::tr("TLDraft als Anker erwartet"));
        TLLayer* layer = draft->AddLayer(objectClass, name);
        SetAnchor(layer);
        m_readLayers.append(layer);
        return true;
    }
    if (objectClass.InheritsFrom<TLShape>() && objectClass.createShape) {
        auto* owner = qobject_cast<TLShape*>(Anchor());
        if (!owner)
            Error(TLReader::tr("TLShape als Anker erwartet"));
        TLShape* shape = objectClass.createShape(owner, owner->GetDraft(), name);
        SetAnchor(shape);
        shape->BeginLoad();
        m_createdShapes.append({name, shape});
        return true;
    }
    if (objectClass.InheritsFrom<TLNode>() && objectClass.createNode) {
        auto* drawingShape = qobject_cast<TLDrawingShape*>(Anchor());
        if (!drawingShape)
            Error(TLReader::tr("TLDrawingShape als Anker erwartet"));
        TLNode* node = objectClass.createNode(drawingShape, 0, 0);
        drawingShape->AddNode(node);
        SetAnchor(node);
        return true;
    }
    return false;
}

QObject* TLCadReader::existingObjectOfClass(const QMetaObject* objectClass) const {
    for (const QMetaProperty& property : ObjectProperties(Anchor())) {
        QObject* object = property.read(Anchor()).value<QObject*>();
        if (object && objectClass->inherits(object->metaObject()))
            return object;
    }
    Error(TLReader::tr("Registriertes Objekt nicht gefunden"));
}

void TLCadReader::callLoaded(QObject* root) {
    if (root->inherits("TLCad") && !m_readLayers.isEmpty()) {
        for (TLLayer* layer : std::as_const(m_readLayers))
            layer->Loaded();
        return;
    }
    for (const CreatedShape& created : std::as_const(m_createdShapes))
        if (created.shape && created.shape->GetOwner() == root)
            created.shape->Loaded();
}

void TLCadReader::sortCreatedShapes() {
    std::stable_sort(m_createdShapes.begin(), m_createdShapes.end(),
                     [](const CreatedShape& a, const CreatedShape& b) {
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
}

TLShape* TLCadReader::findCreatedShape(const QString& name) const {
    const auto it = std::lower_bound(m_createdShapes.begin(), m_createdShapes.end(), name,
                                     [](const CreatedShape& created, const QString& wanted) {
                                         return created.name.compare(wanted, Qt::CaseInsensitive) < 0;
                                     });
    if (it == m_createdShapes.end() || it->name.compare(name, Qt::CaseInsensitive) != 0)
        return nullptr;
    return it->shape;
}

void TLCadReader::resolveReferences() {
    // Partners first: a holder that is a shape or node knows what its attached partner means.
    for (const Reference& reference : References()) {
        TLShape* target = findCreatedShape(reference.target);
        if (auto* holder = qobject_cast<TLBaseShape*>(reference.holder); target && holder)
            holder->AttachTo(target);
    }
    for (const Reference& reference : References()) {
        TLShape* target = findCreatedShape(reference.target);
        QObject* holder = reference.holder;
        if (!target || !holder || qobject_cast<TLBaseShape*>(holder))
            continue;
        const QMetaProperty property = FindProperty(holder, reference.property);
        if (property.isValid())
            property.write(holder, QVariant::fromValue(static_cast<QObject*>(target)));
    }
}
