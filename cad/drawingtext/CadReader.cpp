/*
 * Reads a drawing text line by line and builds or fills a tree of QObjects from it. TLReader::Read
 * looks for HEADER and OBJECT blocks, and the lines inside a block go through ReadPropertyLine to
 * the anchor, the object currently being filled. TLCadReader::ReadObject opens a block by creating
 * a layer, shape or node under the anchor, or by choosing an object the anchor already holds, and
 * restores the outer anchor at its end. Property names are found in a TLPropertyTable built once
 * per class. After the last line TLCadReader runs Loaded, then binds the "#" references, whose
 * targets may stand later in the text than their holders.
 */
#include "cad/drawingtext/CadReader.h"

#include "cad/core/ClassList.h"
#include "cad/core/Node.h"
#include "cad/core/Shape.h"
#include "cad/core/UserData.h"
#include "cad/drawingtext/TextFormat.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Enumerations.h"
#include "cad/routines/IdentifierTable.h"
#include "cad/utils/GuiThread.h"

#include <QMetaEnum>
#include <algorithm>
#include <limits>
#include <unordered_map>

// The published properties of one class, looked up once per class: the names hashed without regard to
// case, each property with the kind of its value resolved and, for an enumeration, its keys hashed.
class TLPropertyTable {
public:
    // The kinds the reader converts and writes itself; General goes through QVariant and
    // QMetaProperty::write.
    enum class Kind { Boolean, Int, UInt, LongLong, Double, Text, Enumeration, Color, General };

    // An entry is complete once the table's constructor has run. The enumKeys stay empty unless
    // the kind is Enumeration.
    struct Entry {
        QMetaProperty property;
        Kind kind = Kind::General;
        TIdentifierTable enumKeys;
    };

    explicit TLPropertyTable(const QMetaObject* meta);

    // The table of the class, built on first use.
    static const TLPropertyTable& Of(const QMetaObject* meta);

    // The entry of the property named name (case ignored); empty when there is none.
    const Entry* Find(QStringView name) const;
    // The absolute indexes of the properties holding a QObject, in alphabetical order of their names.
    const QList<int>& ObjectProperties() const { return m_objectProperties; }

private:
    // The kind also decides how the value is written: anything but General is passed as raw memory
    // of exactly the property's type, so a type may get its own kind only if setDirectly writes
    // that very type.
    static Kind kindOf(const QMetaProperty& property);

    // Filled from the class's last property to its first, so a position here is not a property
    // index. Use the entry's own property to get that.
    QList<Entry> m_entries;
    TIdentifierTable m_byName; // value: index into m_entries
    QList<int> m_objectProperties;
};

namespace {

// Deeper nesting than any drawing needs; a text beyond it is broken or hostile.
constexpr int maxNestingDepth = 256;

// Blanks and control characters at both ends go, as the drawing text was always trimmed.
QStringView trimLine(QStringView line) {
    // Everything up to U+0020 counts as blank, so tabs go too, while a no-break space (U+00A0)
    // stays. A line of blanks gives an empty view. The result points into the same text as the
    // argument and lives no longer than it.
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && line[start].unicode() <= u' ')
        ++start;
    while (end > start && line[end - 1].unicode() <= u' ')
        --end;
    return line.sliced(start, end - start);
}

// Binary data handed to a string property loses the quotes around it, nothing else.
QString withoutSurroundingQuotes(const QString& value) {
    // The size test keeps a single quote character from being taken as both the opening and the
    // closing one. Two quotes alone give an empty string, and doubled quotes inside the value stay
    // doubled.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

[[noreturn]] void notAnInteger(QStringView value) {
    throw EConvertError(TLReader::tr("'%1' ist kein gültiger Integerwert").arg(value));
}

int64_t toInteger(QStringView value) {
    const std::optional<int64_t> number = drawingtext::parseInteger(value);
    if (!number)
        notAnInteger(value);
    return *number;
}

// A 32-bit value as the text holds it: hex and colour values may use all 32 bits.
std::optional<uint32_t> toBits32(int64_t value) {
    // The accepted range runs from -2147483648 to 4294967295, the signed and unsigned ranges
    // together. So 4294967295 gives the same bits as -1, and an Int property receives it as -1,
    // while 4294967296 is refused.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

uint32_t toBits32OrThrow(int64_t number, QStringView value) {
    const std::optional<uint32_t> bits = toBits32(number);
    if (!bits)
        notAnInteger(value);
    return *bits;
}

// Two letters are enough to decide: a value starting with "cl" in either case is only looked up as
// a colour and never parsed as a number. An unknown colour name therefore skips the line, where
// other text that is no number raises EConvertError.
bool startsWithColorPrefix(QStringView value) {
    return value.size() >= 2 && (value[0] == u'c' || value[0] == u'C') &&
           (value[1] == u'l' || value[1] == u'L');
}

// Colour identifiers serve every integer property; empty for an identifier the table does not have.
std::optional<int64_t> integerOrColor(QStringView value) {
    if (startsWithColorPrefix(value)) {
        const std::optional<TColor> color = IdentToColor(value);
        if (!color)
            return std::nullopt;
        // The cast through int32_t makes a colour with the top bit set negative: 0x80000005
        // becomes -2147483643. toBits32 accepts that and gives back 0x80000005, so 32-bit
        // properties keep the exact bits, while a 64-bit property receives the negative number.
        return static_cast<int32_t>(color->value);
    }
    return toInteger(value);
}

// The value of an integer-kind property; empty when the line is to be skipped.
std::optional<QVariant> integerVariant(QMetaType type, QStringView value) {
    const std::optional<int64_t> number = integerOrColor(value);
    if (!number)
        return std::nullopt;
    // Returned before the 32-bit check, which would refuse large values. An unsigned 64-bit
    // property also gets a signed 64-bit variant here, and QMetaProperty::write does the
    // conversion.
    if (type.id() == QMetaType::LongLong || type.id() == QMetaType::ULongLong)
        return QVariant::fromValue(*number);
    const uint32_t bits = toBits32OrThrow(*number, value);
    if (type.id() == QMetaType::UInt)
        return QVariant::fromValue(bits);
    return QVariant::fromValue(static_cast<int32_t>(bits));
}

std::optional<TColor> colorValue(QStringView value) {
    const std::optional<int64_t> number = integerOrColor(value);
    if (!number)
        return std::nullopt;
    return TColor(toBits32OrThrow(*number, value));
}

// Unlike an unknown identifier, a malformed number is an error: it throws, and ReadFromLines turns
// that into an EReadError that ends the read.
double floatValue(QStringView value) {
    const std::optional<double> number = CadStrToFloat(value);
    if (!number)
        throw EConvertError(TLReader::tr("'%1' ist kein gültiger Gleitkommawert").arg(value));
    return *number;
}

// The identifier scInch of old drawings reads as centimetres.
QStringView enumIdentifier(QStringView value) {
    return value.compare(QLatin1String("scInch"), Qt::CaseInsensitive) == 0 ? QStringView(u"scCM") : value;
}

// The slower lookup for SetPropertyValue, which has only the property and not its table entry with
// the hashed keys.
std::optional<int> enumValue(const QMetaProperty& property, QStringView value) {
    return FindEnumValue(property.enumerator(), enumIdentifier(value));
}

std::optional<int> enumValue(const TLPropertyTable::Entry& entry, QStringView value) {
    const QStringView identifier = enumIdentifier(value);
    if (const std::optional<int64_t> number = entry.enumKeys.Find(identifier))
        return static_cast<int>(*number);
    // For an ASCII identifier a miss in the hashed keys is final. Only other identifiers go on to
    // the enumerator's own search.
    if (TIdentifierTable::IsAscii(identifier))
        return std::nullopt;
    return FindEnumValue(entry.property.enumerator(), identifier);
}

// Only the two words count. A value such as "1" gives an empty result, and the property keeps what
// it had.
std::optional<bool> booleanValue(QStringView value) {
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

template <class T> std::optional<QVariant> variantOf(const std::optional<T>& value) {
    if (!value)
        return std::nullopt;
    return QVariant::fromValue(*value);
}

// Writes a value of the property's own type straight through the meta-call, without a QVariant.
template <class T> void writeDirectly(QObject* object, const QMetaProperty& property, T value) {
    // These are the arguments QMetaProperty::write itself passes to a meta-call: the address of
    // the value, the variant (none here), a status and the flags. The receiving code reads the
    // first address as the property's own type without any conversion, so T must match that type
    // exactly, or at least in size and representation as int does for an enumeration.
    int status = -1;
    int flags = 0;
    void* argv[] = {&value, nullptr, &status, &flags};
    QMetaObject::metacall(object, QMetaObject::WriteProperty, property.propertyIndex(), argv);
}

template <class T>
void writeIfGiven(QObject* object, const QMetaProperty& property, const std::optional<T>& value) {
    // An identifier the type does not have leaves the property as it is.
    if (value)
        writeDirectly(object, property, *value);
}

// Sets the property of object from the text of its value without a QVariant; false for a kind only the
// general conversion handles.
bool setDirectly(QObject* object, const TLPropertyTable::Entry& entry, QStringView value) {
    const QMetaProperty& property = entry.property;
    // True means the line is dealt with, even when an unknown identifier left the property alone.
    // Returning false in that case would send the value through SetPropertyValue a second time.
    // Conversion errors leave by exception before anything is written.
    switch (entry.kind) {
    case TLPropertyTable::Kind::Boolean:
        writeIfGiven(object, property, booleanValue(value));
        return true;
    case TLPropertyTable::Kind::Int:
    case TLPropertyTable::Kind::UInt: {
        const std::optional<int64_t> number = integerOrColor(value);
        if (number) {
            const uint32_t bits = toBits32OrThrow(*number, value);
            if (entry.kind == TLPropertyTable::Kind::UInt)
                writeDirectly(object, property, bits);
            else
                writeDirectly(object, property, static_cast<int32_t>(bits));
        }
        return true;
    }
    case TLPropertyTable::Kind::LongLong:
        writeIfGiven(object, property, integerOrColor(value));
        return true;
    case TLPropertyTable::Kind::Double:
        writeDirectly(object, property, floatValue(value));
        return true;
    case TLPropertyTable::Kind::Text:
        writeDirectly(object, property, drawingtext::unquoteStringValue(value));
        return true;
    case TLPropertyTable::Kind::Enumeration:
        writeIfGiven(object, property, enumValue(entry, value));
        return true;
    case TLPropertyTable::Kind::Color:
        writeIfGiven(object, property, colorValue(value));
        return true;
    case TLPropertyTable::Kind::General:
        return false;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLPropertyTable

TLPropertyTable::TLPropertyTable(const QMetaObject* meta) {
    // QObject's own objectName is no key of the drawing text. Of two properties of the same name the
    // derived class's one (the later) wins, so the table is filled from the last.
    const int first = QObject::staticMetaObject.propertyCount();
    // Starting at QObject's property count leaves out the inherited ones. With a count of 1 and a
    // class of four properties in all, the loop visits the indexes 3, 2 and 1.
    for (int i = meta->propertyCount() - 1; i >= first; --i) {
        const QMetaProperty property = meta->property(i);
        Entry entry{property, kindOf(property), {}};
        if (entry.kind == Kind::Enumeration) {
            const QMetaEnum enumerator = property.enumerator();
            for (int k = 0; k < enumerator.keyCount(); ++k)
                entry.enumKeys.Add(QByteArrayView(enumerator.key(k)), enumerator.value(k));
        }
        // Must come before the append: the size at this moment is the index the new entry is about
        // to get.
        m_byName.Add(QByteArrayView(property.name()), m_entries.size());
        m_entries.append(std::move(entry));
        if (property.metaType().flags().testFlag(QMetaType::PointerToQObject))
            m_objectProperties.append(i);
    }
    std::reverse(m_objectProperties.begin(), m_objectProperties.end());
    // The order has an effect beyond listing: existingObjectOfClass takes the first match, so the
    // names decide which of several fitting objects a block fills.
    std::sort(m_objectProperties.begin(), m_objectProperties.end(), [meta](int a, int b) {
        return QString::fromLatin1(meta->property(a).name())
                   .compare(QString::fromLatin1(meta->property(b).name()), Qt::CaseInsensitive) < 0;
    });
}

// The map has no lock, so calls belong on the GUI thread, which Read asserts. Callers may keep the
// returned reference, as anchorTraits does, because tables are never removed.
const TLPropertyTable& TLPropertyTable::Of(const QMetaObject* meta) {
    // Node-based, so a table stays where it is while others are added.
    static std::unordered_map<const QMetaObject*, TLPropertyTable> tables;
    auto it = tables.find(meta);
    if (it == tables.end())
        it = tables.emplace(meta, TLPropertyTable(meta)).first;
    return it->second;
}

const TLPropertyTable::Entry* TLPropertyTable::Find(QStringView name) const {
    std::optional<int64_t> index = m_byName.Find(name);
    // Beyond ASCII the name counts as it reads in upper case.
    if (!index && !TIdentifierTable::IsAscii(name))
        index = m_byName.Find(name.toString().toUpper());
    // The pointer leads into m_entries, which does not change after construction, so it stays
    // valid as long as the table does.
    return index ? &m_entries.at(*index) : nullptr;
}

TLPropertyTable::Kind TLPropertyTable::kindOf(const QMetaProperty& property) {
    const QMetaType type = property.metaType();
    // A property without a setter must not reach writeDirectly. As General it goes through
    // SetPropertyValue, where QMetaProperty::write declines it.
    if (!property.isWritable())
        return Kind::General;
    // Tested before the type ids because an enumeration has a type id of its own and would end in
    // the default branch. The size must be that of int since writeDirectly passes the value as an
    // int; a one-byte enumeration, for example, takes the General way.
    if (property.isEnumType())
        return type.sizeOf() == sizeof(int) ? Kind::Enumeration : Kind::General;
    if (type == QMetaType::fromType<TColor>())
        return Kind::Color;
    switch (type.id()) {
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Int:
        return Kind::Int;
    case QMetaType::UInt:
        return Kind::UInt;
    case QMetaType::LongLong:
        return Kind::LongLong;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::QString:
        return Kind::Text;
    // Float, ULongLong and QByteArray land here too. SetPropertyValue converts them; a type that
    // it does not know either makes the read fail.
    default:
        return Kind::General;
    }
}

// ---------------------------------------------------------------------------------------------------------
// TLReader

TLReader::TLReader(bool fileMode) : m_fileMode(fileMode) {}
TLReader::~TLReader() = default;

// Lines outside a HEADER or OBJECT block are passed over without an error, and foundBlock tells
// the caller whether there was any block at all. ReadObject is virtual, so a derived reader
// decides what an object block does.
void TLReader::Read(QObject* root, TLTextLines& lines) {
    ZEL_ASSERT_GUI_THREAD();
    m_lines = &lines;
    m_lineCount = 0;
    SetAnchor(root);
    while (NextLine()) {
        if (KeywordIs(QLatin1StringView("HEADER"))) {
            m_outcome.foundBlock = true;
            ReadHeader();
        } else if (KeywordIs(QLatin1StringView("OBJECT"))) {
            m_outcome.foundBlock = true;
            ReadObject();
        }
    }
    // When the loop ends, NextLine has made the text's last line the current one again without
    // counting it twice, so number and line are taken only now.
    m_outcome.lastLineNumber = m_lineCount;
    m_outcome.lastLine = m_currentLine.toString();
}

void TLReader::ReadHeader() {
    // Stands before the try: if PushAnchor fails because of the depth, nothing was pushed, and the
    // handler's PopAnchor would take away an outer block's anchor.
    PushAnchor();
    try {
        const QMetaProperty property = FindProperty(m_anchor, QStringLiteral("Header"));
        QObject* header = property.isValid() ? property.read(m_anchor).value<QObject*>() : nullptr;
        if (!header)
            Error(tr("Eigenschaft Header nicht gefunden"));
        SetAnchor(header);
        bool ended = false;
        while (NextLine()) {
            // Here the whole line has to be END, while ReadObject looks at the first word only. A
            // header line with more text after END is read as a property line.
            ended = m_currentLine.compare(QLatin1StringView("END"), Qt::CaseInsensitive) == 0;
            if (ended)
                break;
            ReadPropertyLine();
        }
        if (!ended)
            BlockEndedWithoutEnd();
    } catch (...) {
        PopAnchor();
        throw;
    }
    PopAnchor();
}

void TLReader::ReadObject() {}

ReadOutcome TLReader::ReadFromText(QObject* root, const QString& text) {
    TLTextLines lines(text);
    return ReadFromLines(root, lines);
}

ReadOutcome TLReader::ReadFromLines(QObject* root, TLTextLines& lines) {
    ZEL_ASSERT_GUI_THREAD();
    try {
        Read(root, lines);
    } catch (const EReadError&) {
        throw;
    } catch (const ETextError& e) {
        Error(e.message());
    } catch (const std::exception& e) {
        Error(QString::fromUtf8(e.what()));
    }
    return m_outcome;
}

void TLReader::BlockEndedWithoutEnd() {
    m_outcome.endedInsideBlock = true;
}

void TLReader::SetPropertyValue(QObject* object, const QMetaProperty& property, bool isText,
                                const QString& value) {
    const QMetaType type = property.metaType();
    // Stays empty when an identifier is unknown, which means "leave the property alone". Malformed
    // numbers and unknown types do not get that far, they throw.
    std::optional<QVariant> variant;
    if (property.isEnumType()) {
        variant = variantOf(enumValue(property, value));
    } else if (type == QMetaType::fromType<TColor>()) {
        variant = variantOf(colorValue(value));
    } else {
        switch (type.id()) {
        case QMetaType::Bool:
            variant = variantOf(booleanValue(value));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            variant = integerVariant(type, value);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            variant = QVariant(floatValue(value));
            break;
        case QMetaType::QString:
            variant =
                QVariant(isText ? drawingtext::unquoteStringValue(value) : withoutSurroundingQuotes(value));
            break;
        // Binary data arrives with one Latin-1 character per byte, so toLatin1 restores it
        // exactly: the byte FF travels as U+00FF and comes back as FF. Text is unquoted first.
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
    // The object gets the first chance to take the value, and its exceptions pass straight up to
    // the reader. Only when it answers false, or does not implement the interface, does the value
    // go through Qt's write.
    auto* checked = dynamic_cast<ILCheckedPropertyWriter*>(object);
    if (!checked || !checked->WriteCheckedProperty(property, value))
        property.write(object, value);
}

void TLReader::ReadPropertyLine() {
    const AnchorTraits& anchor = anchorTraits();
    // In user data the lines are free text, so this test precedes the search for "=" and "#". The
    // current line only opens the list and is not stored itself.
    if (anchor.userData) {
        readUserDataLines(anchor.userData);
        return;
    }
    // Only the first "=" separates: "Text = 'a=b'" gives the name "Text" and the value "'a=b'".
    // Without an "=" the whole line serves as both name and value.
    const qsizetype equals = m_currentLine.indexOf(u'=');
    const QStringView name = trimLine(equals < 0 ? m_currentLine : m_currentLine.left(equals));
    const QStringView value = trimLine(equals < 0 ? m_currentLine : m_currentLine.mid(equals + 1));
    // References are only collected, since the target shape may not exist yet. "#Partner = Wall1"
    // is stored as PARTNER and Wall1 together with the present anchor, and resolveReferences looks
    // both up after reading. The upper case does no harm because FindProperty ignores case.
    if (name.startsWith(u'#')) {
        m_references.append({name.mid(1).toString().toUpper(), value.toString(), m_anchor});
        return;
    }
    const TLPropertyTable::Entry* entry = anchor.properties ? anchor.properties->Find(name) : nullptr;
    // Names the class does not publish are skipped silently.
    if (!entry)
        return;
    // A lone "{" announces binary data on the following lines. After ReadHexBlock the views name
    // and value no longer belong to the current line, so nothing below may go on using them as if
    // they did.
    if (value == u"{") {
        SetPropertyValue(m_anchor, entry->property, false, QString::fromLatin1(ReadHexBlock()));
        return;
    }
    // Objects that check their values take them as a QVariant.
    if (anchor.checkedWriter || !setDirectly(m_anchor, *entry, value))
        SetPropertyValue(m_anchor, entry->property, true, value.toString());
}

QByteArray TLReader::ReadHexBlock() {
    QByteArray bytes;
    // Both "}" and the end of the text finish the block, and the bytes gathered so far are
    // returned. A line that is not valid hex ends the whole read with an error.
    while (NextLine()) {
        if (m_currentLine == u"}")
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
                         m_currentLine.toString() + drawingtext::lineEnd + message);
    throw EReadError(tr("Fehler beim Einfügen: ") + drawingtext::lineEnd + message);
}

void TLReader::PushAnchor() {
    // Up to 256 anchors can wait on the stack, so the 257th nested block fails. This also bounds
    // the recursion of ReadObject, which pushes once per level.
    if (m_anchorStack.size() >= maxNestingDepth)
        Error(tr("Objekte zu tief verschachtelt"));
    m_anchorStack.append(m_anchor);
}

void TLReader::PopAnchor() {
    // Each call needs a PushAnchor before it, as takeLast must not be used on an empty list.
    SetAnchor(m_anchorStack.takeLast());
}

void TLReader::SetAnchor(QObject* anchor) {
    m_anchor = anchor;
    // The traits describe the old anchor. Dropping them makes the next property line look them up
    // afresh, also after a nested block has ended and the outer anchor is back. References
    // returned by anchorTraits end here.
    m_anchorTraits.reset();
}

const TLReader::AnchorTraits& TLReader::anchorTraits() {
    if (!m_anchorTraits) {
        AnchorTraits traits;
        // Without an anchor all traits stay null, and ReadPropertyLine then ignores ordinary
        // property lines.
        if (m_anchor) {
            traits.properties = &TLPropertyTable::Of(m_anchor->metaObject());
            traits.checkedWriter = dynamic_cast<ILCheckedPropertyWriter*>(m_anchor);
            traits.userData = qobject_cast<TLUserData*>(m_anchor);
        }
        m_anchorTraits = traits;
    }
    return *m_anchorTraits;
}

QMetaProperty TLReader::FindProperty(const QObject* object, const QString& name) {
    if (!object)
        return {};
    const TLPropertyTable::Entry* entry = TLPropertyTable::Of(object->metaObject()).Find(name);
    return entry ? entry->property : QMetaProperty();
}

QList<QMetaProperty> TLReader::ObjectProperties(const QObject* object) {
    QList<QMetaProperty> result;
    if (!object)
        return result;
    const QMetaObject* meta = object->metaObject();
    for (int index : TLPropertyTable::Of(meta).ObjectProperties())
        result.append(meta->property(index));
    return result;
}

bool TLReader::NextLine() {
    QStringView line;
    if (!m_lines->Next(line)) {
        // The lines' source may have moved on; the last line stays readable for the outcome.
        m_currentLine = trimLine(m_lines->LastLine());
        return false;
    }
    m_currentLine = trimLine(line);
    ++m_lineCount;
    return true;
}

bool TLReader::KeywordIs(QLatin1StringView keyword) const {
    const qsizetype blank = m_currentLine.indexOf(u' ');
    const QStringView word = blank < 0 ? m_currentLine : m_currentLine.left(blank);
    return word.size() == keyword.size() && word.compare(keyword, Qt::CaseInsensitive) == 0;
}

void TLReader::readUserDataLines(TLUserData* userData) {
    userData->Clear();
    // The closing ">" is consumed and not stored. The list also ends when the text does.
    while (NextLine() && m_currentLine != u">")
        userData->Add(drawingtext::unquoteLine(m_currentLine));
}

// ---------------------------------------------------------------------------------------------------------
// TLCadReader

TLCadReader::TLCadReader(bool fileMode) : TLReader(fileMode) {}
TLCadReader::~TLCadReader() = default;

void TLCadReader::Read(QObject* root, TLTextLines& lines) {
    // A layer given as root was not made by CreateObject, so it has to be entered here to be among
    // the read layers.
    if (auto* layer = qobject_cast<TLShape*>(root); layer && layer->AsLayer())
        m_readLayers.append(layer);
    TLReader::Read(root, lines);
    // Loaded comes before the references are bound, so AttachTo and the property writes meet
    // shapes whose after-load step, where callLoaded runs one, is already done.
    callLoaded(root);
    m_sortPending = true;
    resolveReferences();
}

void TLCadReader::ReadObject() {
    PushAnchor();
    try {
        const QStringView line = CurrentLine();
        // "OBJECT Rect1: TLRect" gives the rest "Rect1: TLRect", then the name "Rect1" and the
        // class "TLRect". If there is no blank, indexOf gives -1, mid starts at 0, and the keyword
        // itself is looked up as a class name.
        const QStringView rest = trimLine(line.mid(line.indexOf(u' ') + 1));
        const qsizetype colon = rest.indexOf(u':');
        const QStringView name = colon < 0 ? rest : trimLine(rest.left(colon));
        const QStringView className = colon < 0 ? rest : trimLine(rest.mid(colon + 1));
        const ClassMet* met = findClass(className);
        if (!met)
            Error(TLReader::tr("Objekt nicht registriert"));
        // Without a colon the name is the class name as written, which the class cache holds already.
        const TLClass& objectClass = *met->objectClass;
        // The anchor is still the enclosing object at this point. CreateObject makes the new
        // object the anchor; if it answers false, the block fills an object that the enclosing one
        // already holds, and the name is not used.
        if (!CreateObject(objectClass, colon < 0 ? met->spelling : name.toString()))
            SetAnchor(existingObjectOfClass(objectClass.metaObject));
        bool ended = false;
        while (NextLine()) {
            ended = KeywordIs(QLatin1StringView("END"));
            if (ended)
                break;
            // A nested block brings back this block's anchor before it returns, so property lines
            // may follow it and still reach the right object.
            if (KeywordIs(QLatin1StringView("OBJECT")))
                ReadObject();
            else
                ReadPropertyLine();
        }
        // Running out of lines ends the block all the same; the caller hears of it.
        if (!ended)
            BlockEndedWithoutEnd();
    } catch (...) {
        PopAnchor();
        throw;
    }
    PopAnchor();
}

const TLCadReader::ClassMet* TLCadReader::findClass(QStringView className) {
    for (const ClassMet& met : std::as_const(m_classesMet)) {
        if (met.spelling == className)
            return &met;
    }
    QString spelling = className.toString();
    const TLClass* objectClass = TLClassList::FindClass(spelling);
    if (!objectClass)
        return nullptr;
    // Appending can move the list, so a pointer returned earlier is good only until the next new
    // spelling. ReadObject keeps to this by using it before any nested block. The TLClass it
    // refers to is not part of the list.
    m_classesMet.append({std::move(spelling), objectClass});
    return &m_classesMet.constLast();
}

bool TLCadReader::CreateObject(const TLClass& objectClass, const QString& name) {
    // Layers first: a layer is a shape too.
    if (objectClass.isLayer) {
        auto* draft = dynamic_cast<ILLayerOwner*>(Anchor());
        // Error does not return, so the anchor is known to fit below. The same holds for the shape
        // and node branches.
        if (!draft)
            Error(TLReader::tr("TLDraft als Anker erwartet"));
        TLShape* layer = draft->AddLayer(objectClass, name);
        SetAnchor(layer);
        // Layers go into m_readLayers only. As references are looked up among the created shapes,
        // a "#" line cannot name a layer made here.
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
        // Stores the name from the text, since references use that one even if the shape ends up
        // with another. The QPointer turns null should the shape be deleted while reading goes on.
        m_createdShapes.append({name, shape});
        return true;
    }
    if (objectClass.InheritsFrom<TLNode>() && objectClass.createNode) {
        auto* drawingShape = qobject_cast<TLShape*>(Anchor());
        // A null drawingShape stays null through the cast, so one test covers both an anchor that
        // is no shape and a shape that takes no nodes.
        auto* nodeOwner = dynamic_cast<ILNodeOwner*>(drawingShape);
        if (!nodeOwner)
            Error(TLReader::tr("TLDrawingShape als Anker erwartet"));
        TLNode* node = objectClass.createNode(drawingShape, 0, 0);
        nodeOwner->AddNode(node);
        SetAnchor(node);
        return true;
    }
    return false;
}

QObject* TLCadReader::existingObjectOfClass(const QMetaObject* objectClass) const {
    const QMetaObject* meta = Anchor()->metaObject();
    for (int index : TLPropertyTable::Of(meta).ObjectProperties()) {
        QObject* object = meta->property(index).read(Anchor()).value<QObject*>();
        // The direction matters: the block's class must be the held object's class or derive from
        // it. A block naming a base class of the held object does not match.
        if (object && objectClass->inherits(object->metaObject()))
            return object;
    }
    Error(TLReader::tr("Registriertes Objekt nicht gefunden"));
}

void TLCadReader::callLoaded(QObject* root) {
    if (dynamic_cast<ILLayerDocument*>(root) && !m_readLayers.isEmpty()) {
        for (TLShape* layer : std::as_const(m_readLayers))
            layer->Loaded();
        return;
    }
    // Only shapes directly under root are called from here; shapes nested in others are passed
    // over. This is also the way for a document into which no layer was read.
    for (const CreatedShape& created : std::as_const(m_createdShapes))
        if (created.shape && created.shape->GetOwner() == root)
            created.shape->Loaded();
}

const QList<TLCadReader::CreatedShape>& TLCadReader::CreatedShapes() const {
    if (m_sortPending) {
        std::stable_sort(m_createdShapes.begin(), m_createdShapes.end(),
                         [](const CreatedShape& a, const CreatedShape& b) {
                             // Comparing without case makes "wand" and "Wand" equal, and the
                             // stable sort then leaves them in the order of their creation.
                             return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                         });
        m_sortPending = false;
    }
    return m_createdShapes;
}

namespace {

// The name folded code point by code point, as the case-insensitive compare of names folds it: two names
// are equal without regard to case exactly when their folded forms are equal.
QString foldedName(const QString& name) {
    // Works on whole code points so that letters stored as surrogate pairs fold as well. Each code
    // point gives exactly one, so "ß" does not become "ss" and the two remain different names.
    QList<uint> codePoints = name.toUcs4();
    for (uint& codePoint : codePoints)
        codePoint = QChar::toCaseFolded(codePoint);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size());
}

} // namespace

TLShape* TLCadReader::findCreatedShape(const QString& name) const {
    // Usable only after resolveReferences has filled the map. An unknown name, or a shape deleted
    // since, gives null, and the reference is then dropped without an error.
    return m_firstCreatedByName.value(foldedName(name));
}

void TLCadReader::resolveReferences() {
    if (References().isEmpty())
        return;
    // In creation order, so that of equal names the first created is found.
    m_firstCreatedByName.clear();
    for (const CreatedShape& created : std::as_const(m_createdShapes)) {
        const QString key = foldedName(created.name);
        if (!m_firstCreatedByName.contains(key))
            m_firstCreatedByName.insert(key, created.shape);
    }
    // Partners first: a holder that is a shape or node knows what its attached partner means.
    for (const Reference& reference : References()) {
        TLShape* target = findCreatedShape(reference.target);
        // For shapes and nodes the property named in the "#" line is not used; AttachTo alone
        // makes the connection.
        if (auto* holder = qobject_cast<TLBaseShape*>(reference.holder); target && holder)
            holder->AttachTo(target);
    }
    for (const Reference& reference : References()) {
        TLShape* target = findCreatedShape(reference.target);
        QObject* holder = reference.holder;
        // Shapes and nodes were served by the first pass; writing their property here as well
        // would bind them twice. A holder deleted in the meantime reads as null and is skipped.
        if (!target || !holder || qobject_cast<TLBaseShape*>(holder))
            continue;
        const QMetaProperty property = FindProperty(holder, reference.property);
        if (property.isValid())
            property.write(holder, QVariant::fromValue(static_cast<QObject*>(target)));
    }
}
