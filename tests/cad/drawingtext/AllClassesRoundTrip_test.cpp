// Every registered shape class survives the drawing text: each property its WriteProperties writes is set,
// one at a time, to a value other than its default, and a fresh copy read from the written text has every
// property and writes the same text. The properties are found through the meta-object system and the
// writer, so a class that a later module registers is covered without a fixture of its own.

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "tests/support/cad/TestShapes.h"

#include <QBuffer>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Keys that drawing files hold and the writer writes but that have no property: they are ignored when
// read.
// "TLBitMap.FileName" is always written empty.
const QSet<QString> keysWithoutProperty = {QStringLiteral("TLBitMap.FileName")};

// The shape classes of the registry. Classes that create no shape (nodes, user data, the paper size, the
// draft, which is a widget) have no place under a help shape and are left out. Layers are in: the help
// shape used here creates the layers of a text as a draft does.
std::vector<std::string> shapeClassNames() {
    std::vector<std::string> names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses()) {
        if (cls->createShape)
            names.push_back(cls->ClassName().toStdString());
    }
    return names;
}

// A writer that also records the keys written at the level where it starts.
class KeyRecorder : public TLCadWriter {
public:
    void BeginObject(ILBase* object) override {
        ++m_depth;
        TLCadWriter::BeginObject(object);
    }
    void EndObject() override {
        --m_depth;
        TLCadWriter::EndObject();
    }
    void WritePropName(const QString& name) override {
        if (m_depth == 0)
            m_keys.append(name);
        TLCadWriter::WritePropName(name);
    }
    const QStringList& Keys() const { return m_keys; }

private:
    int m_depth = 0;
    QStringList m_keys;
};

// The keys that shape's own WriteProperties writes (no nested object's).
QStringList writtenKeys(TLShape* shape) {
    KeyRecorder recorder;
    shape->WriteProperties(recorder);
    return recorder.Keys();
}

// The properties a shape class publishes (without QObject's).
QList<QMetaProperty> publishedProperties(const QMetaObject* meta) {
    QList<QMetaProperty> properties;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        properties.append(meta->property(i));
    return properties;
}

bool isObjectProperty(const QMetaProperty& property) {
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// The property a key is read into, found as the reader finds it (without regard to case).
std::optional<QMetaProperty> propertyForKey(const QMetaObject* meta, const QString& key) {
    for (const QMetaProperty& property : publishedProperties(meta)) {
        if (key.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return std::nullopt;
}

QByteArray tinyBmp() {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(200, 30, 40));
    image.setPixel(1, 0, qRgb(10, 220, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Values other than current for a property of the given type, most telling first; empty for a type this
// test does not know yet (a new property kind must be added here).
QList<QVariant> otherValues(const QMetaProperty& property, const QVariant& current) {
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        const int value = current.toInt();
        int index = 0;
        while (index < enumeration.keyCount() && enumeration.value(index) != value)
            ++index;
        QList<QVariant> values;
        for (int step = 1; step < enumeration.keyCount(); ++step)
            values.append(enumeration.value((index + step) % enumeration.keyCount()));
        return values;
    }
    const int type = property.metaType().id();
    if (type == QMetaType::Bool)
        return {!current.toBool()};
    if (type == QMetaType::Int)
        return {current.toInt() + 1, current.toInt() - 1, 2, 1, 1000000};
    if (type == QMetaType::Double)
        return {current.toDouble() + 1.5, 0.25};
    if (type == QMetaType::QString)
        return {QStringLiteral("it's\r\nnew"), QStringLiteral("O'Brien")};
    if (type == QMetaType::QByteArray)
        return {tinyBmp()};
    if (type == QMetaType::fromType<TColor>().id())
        return {QVariant::fromValue(TColor(0x123456)), QVariant::fromValue(TColor(0x0000FF))};
    return {};
}

std::string show(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<TColor>())
        return "$" + QString::number(value.value<TColor>().value, 16).toStdString();
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray().toHex().toStdString();
    return value.toString().toStdString();
}

class AllClassesRoundTrip : public testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        FreeAndNil(m_copyRoot);
        FreeAndNil(m_root);
    }

    // A fresh shape of the class under a fresh help shape. It is named: a nameless object line names the
    // object after its class when read.
    TLShape* createShape() {
        FreeAndNil(m_root);
        m_root = TLBase::Create<TLTestReceiver>();
        const TLClass* cls = TLClassList::FindClass(QString::fromStdString(GetParam()));
        return cls->createShape(m_root, m_root, QStringLiteral("Original"));
    }

    // The shape's text read into a fresh help shape; the copy is its one child.
    TLShape* readCopy(const QString& text) {
        FreeAndNil(m_copyRoot);
        m_copyRoot = TLBase::Create<TLTestReceiver>();
        m_copyRoot->GetReaderClass()(false)->ReadFromText(m_copyRoot, text);
        return m_copyRoot->ChildCount() == 1 ? m_copyRoot->GetChild(0) : nullptr;
    }

    // Sets the property to the first of its other values that it takes; false when it takes none.
    static bool changeProperty(TLShape* shape, const QMetaProperty& property) {
        const QVariant before = property.read(shape);
        for (const QVariant& value : otherValues(property, before)) {
            property.write(shape, value);
            if (property.read(shape) != before)
                return true;
        }
        return false;
    }

    // Every property of the copy as in the original, and the copy writes the original's text.
    static void expectSameAs(TLShape* original, TLShape* copy, const QString& text) {
        ASSERT_NE(copy, nullptr) << text.toStdString();
        ASSERT_EQ(copy->metaObject(), original->metaObject());
        for (const QMetaProperty& property : publishedProperties(original->metaObject())) {
            if (isObjectProperty(property))
                continue;
            EXPECT_EQ(property.read(copy), property.read(original))
                << property.name() << ": " << show(property.read(copy)) << " instead of "
                << show(property.read(original)) << "\n"
                << text.toStdString();
        }
        EXPECT_EQ(copy->SaveToString().toStdString(), text.toStdString());
    }

    TLTestReceiver* m_root = nullptr;
    TLTestReceiver* m_copyRoot = nullptr;
};

} // namespace

// Each written key is read into a property of the same name, and each stored property is written. The name
// is written in the object line, not as a key.
TEST_P(AllClassesRoundTrip, WritesEveryStoredPropertyUnderItsOwnName) {
    TLShape* shape = createShape();
    const QMetaObject* meta = shape->metaObject();
    const QStringList keys = writtenKeys(shape);
    for (const QString& key : keys) {
        if (key.startsWith(u'#') || keysWithoutProperty.contains(shape->GetClassName() + u'.' + key))
            continue;
        EXPECT_TRUE(propertyForKey(meta, key)) << "\"" << key.toStdString() << "\" is no property";
    }
    for (const QMetaProperty& property : publishedProperties(meta)) {
        if (!property.isWritable() || !property.isStored() || isObjectProperty(property) ||
            QLatin1String(property.name()) == QLatin1String("Name"))
            continue;
        EXPECT_TRUE(keys.contains(QLatin1String(property.name()), Qt::CaseInsensitive))
            << property.name() << " is not written";
    }
}

TEST_P(AllClassesRoundTrip, ReadsBackEveryWrittenPropertyChanged) {
    const QStringList keys = writtenKeys(createShape());
    for (const QString& key : keys) {
        TLShape* shape = createShape();
        const std::optional<QMetaProperty> property = propertyForKey(shape->metaObject(), key);
        if (!property || !property->isWritable() || isObjectProperty(*property))
            continue;
        SCOPED_TRACE(property->name());
        ASSERT_TRUE(changeProperty(shape, *property)) << "no value of this kind changes it";
        const QString text = shape->SaveToString();
        TLShape* copy = nullptr;
        try {
            copy = readCopy(text);
        } catch (const EReadError& error) {
            FAIL() << error.message().toStdString() << "\n" << text.toStdString();
        }
        expectSameAs(shape, copy, text);
    }
}

TEST_P(AllClassesRoundTrip, ReadsBackTheDefaults) {
    TLShape* shape = createShape();
    const QString text = shape->SaveToString();
    expectSameAs(shape, readCopy(text), text);
}

INSTANTIATE_TEST_SUITE_P(Registry, AllClassesRoundTrip, testing::ValuesIn(shapeClassNames()),
                         [](const testing::TestParamInfo<std::string>& paramInfo) {
                             return paramInfo.param;
                         });
