// The declared properties of every registered class: each agrees with the published property of its name
// (which the reader and the property inspector use), a new object holds its declared default, no class
// below a declaring one writes lines by hand (they would land before the declared lines of its
// ancestors), and every declared property, changed to a value other than a new object's, is read back from
// the written text.

#include "cad/core/ClassList.h"
#include "cad/core/Shape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/document/ZelHelpShape.h"
#include "model/fluid/Cylinders.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <gtest/gtest.h>
#include <map>

namespace {

// Declared properties that no other value changes on a new object of the class, and why.
const std::map<std::string, const char*>& unchangeable() {
    static const std::map<std::string, const char*> properties = {};
    return properties;
}

std::string show(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<TColor>())
        return "$" + QString::number(value.value<TColor>().value, 16).toStdString();
    return value.toString().toStdString();
}

// The registered classes with declared properties, by name.
std::vector<std::string> declaringClassNames() {
    std::vector<std::string> names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses()) {
        if (!TLDeclaredProperties::Chain(cls->metaObject).isEmpty())
            names.push_back(cls->ClassName().toStdString());
    }
    return names;
}

const TLClass& classNamed(const std::string& name) {
    return *TLClassList::FindClass(QString::fromStdString(name));
}

QList<const TLDeclaredProperty*> declaredProperties(const QMetaObject* meta) {
    QList<const TLDeclaredProperty*> properties;
    for (const TLDeclaredProperties* declared : TLDeclaredProperties::Chain(meta)) {
        for (const TLDeclaredProperty& property : declared->Properties())
            properties.append(&property);
    }
    return properties;
}

// Values other than current of the property's type, most telling first.
QList<QVariant> otherValues(const TLDeclaredProperty& property, const QVariant& current) {
    const QMetaType type = property.Type();
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        // An enumeration's meta type knows its scope; the enumerator is found there by its bare name.
        const QMetaObject* scope = type.metaObject();
        QByteArray name = type.name();
        name = name.mid(name.lastIndexOf(':') + 1);
        const QMetaEnum enumeration = scope ? scope->enumerator(scope->indexOfEnumerator(name)) : QMetaEnum();
        QList<QVariant> values;
        for (int index = 0; index < enumeration.keyCount(); ++index) {
            const int number = enumeration.value(index);
            const QVariant value(type, &number);
            if (value != current)
                values.append(value);
        }
        return values;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return {!current.toBool()};
    case QMetaType::Int:
        return {current.toInt() + 1, current.toInt() - 1, 2, 1, 1000000};
    case QMetaType::Double:
        return {current.toDouble() + 1.5, 0.25, current.toDouble() - 0.5};
    case QMetaType::QString:
        return {QStringLiteral("it's\r\nnew"), QStringLiteral("O'Brien")};
    default:
        break;
    }
    if (type == QMetaType::fromType<TColor>())
        return {QVariant::fromValue(TColor(0x123456)), QVariant::fromValue(TColor(0x0000FF))};
    return {};
}

class DeclaredPropertiesOf : public testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        FreeAndNil(m_copyRoot);
        FreeAndNil(m_root);
    }

    TLShape* createShape() {
        FreeAndNil(m_root);
        m_root = TLBase::Create<TLZelHelpShape>();
        return classNamed(GetParam()).createShape(m_root, m_root, QStringLiteral("Original"));
    }

    TLShape* readCopy(const QString& text) {
        FreeAndNil(m_copyRoot);
        m_copyRoot = TLBase::Create<TLZelHelpShape>();
        m_copyRoot->GetReaderClass()(false)->ReadFromText(m_copyRoot, text);
        return m_copyRoot->ChildCount() == 1 ? m_copyRoot->GetChild(0) : nullptr;
    }

    // Sets the property to the first of its other values that it takes; false when it takes none.
    static bool change(TLShape* shape, const TLDeclaredProperty& property) {
        const QVariant before = property.Read(shape);
        for (const QVariant& value : otherValues(property, before)) {
            property.Assign(shape, value);
            if (property.Read(shape) != before)
                return true;
        }
        return false;
    }

    TLZelHelpShape* m_root = nullptr;
    TLZelHelpShape* m_copyRoot = nullptr;
};

} // namespace

// Same name, type and value as the published property; readable, writable and stored there.
TEST_P(DeclaredPropertiesOf, AgreeWithThePublishedProperties) {
    TLShape* shape = createShape();
    ASSERT_NE(shape, nullptr);
    const QMetaObject* meta = shape->metaObject();
    for (const TLDeclaredProperty* property : declaredProperties(meta)) {
        SCOPED_TRACE(property->Key().toStdString());
        const int index = meta->indexOfProperty(property->Key().toLatin1().constData());
        ASSERT_GE(index, 0) << "no published property of this name";
        const QMetaProperty published = meta->property(index);
        EXPECT_EQ(published.metaType(), property->Type()) << published.typeName();
        EXPECT_TRUE(published.isWritable());
        EXPECT_TRUE(published.isStored());
        EXPECT_EQ(published.read(shape), property->Read(shape));
    }
}

TEST_P(DeclaredPropertiesOf, NewObjectHoldsTheDeclaredDefaults) {
    TLShape* shape = createShape();
    ASSERT_NE(shape, nullptr);
    const TLDeclaredProperties* own = TLDeclaredProperties::Of(shape->metaObject());
    if (!own)
        GTEST_SKIP() << "declares nothing of its own";
    for (const TLDeclaredProperty& property : own->Properties())
        EXPECT_EQ(property.Read(shape), property.DefaultValue())
            << property.Key().toStdString() << ": " << show(property.Read(shape));
}

// The lines a class writes by hand come before all declared lines: only a class above every declaring
// class of the chain may write by hand, so the text keeps the order of the classes.
TEST_P(DeclaredPropertiesOf, WritesNoLinesByHandBelowADeclaringClass) {
    const TLClass& cls = classNamed(GetParam());
    ASSERT_NE(cls.customWriterClass, nullptr);
    for (const TLDeclaredProperties* declared : TLDeclaredProperties::Chain(cls.metaObject)) {
        EXPECT_TRUE(declared->Class()->inherits(cls.customWriterClass) &&
                    declared->Class() != cls.customWriterClass)
            << cls.customWriterClass->className() << " writes by hand below "
            << declared->Class()->className();
    }
}

TEST_P(DeclaredPropertiesOf, ReadsBackEveryDeclaredPropertyChanged) {
    const QList<const TLDeclaredProperty*> properties = declaredProperties(classNamed(GetParam()).metaObject);
    for (const TLDeclaredProperty* property : properties) {
        SCOPED_TRACE(property->Key().toStdString());
        TLShape* shape = createShape();
        if (!change(shape, *property)) {
            EXPECT_TRUE(unchangeable().count(GetParam() + "." + property->Key().toStdString()))
                << "no value other than a new object's is taken";
            continue;
        }
        const QString text = shape->SaveToString();
        TLShape* copy = nullptr;
        try {
            copy = readCopy(text);
        } catch (const EReadError& error) {
            FAIL() << error.message().toStdString() << "\n" << text.toStdString();
        }
        ASSERT_NE(copy, nullptr) << text.toStdString();
        ASSERT_EQ(copy->metaObject(), shape->metaObject());
        for (const TLDeclaredProperty* each : properties)
            EXPECT_EQ(each->Read(copy), each->Read(shape))
                << each->Key().toStdString() << ": " << show(each->Read(copy)) << " instead of "
                << show(each->Read(shape)) << "\n"
                << text.toStdString();
        EXPECT_EQ(copy->SaveToString().toStdString(), text.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, DeclaredPropertiesOf, testing::ValuesIn(declaringClassNames()),
                         [](const testing::TestParamInfo<std::string>& paramInfo) {
                             return paramInfo.param;
                         });

// A medium's classes registered again (as a test may) keep what they declared first.
TEST(DeclaredProperties, AClassDeclaredAgainKeepsItsFirstDeclaration) {
    const TLDeclaredProperties* first = TLDeclaredProperties::Of(&TLPiston::staticMetaObject);
    ASSERT_NE(first, nullptr);
    const qsizetype count = first->Properties().size();
    const TLDeclaredProperties& again = TLDeclaredProperties::Declare<TLPiston>({
        {"DoubleRod", &TLPiston::GetDoubleRod, &TLPiston::SetDoubleRod, true},
    });
    EXPECT_EQ(&again, first);
    EXPECT_EQ(TLDeclaredProperties::Of(&TLPiston::staticMetaObject), first);
    EXPECT_EQ(first->Properties().size(), count);
}
