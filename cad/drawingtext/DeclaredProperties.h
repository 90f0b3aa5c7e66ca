#pragma once

// The properties a class keeps in the drawing text, each declared once: its key, the value type, the value
// of a new object, the getter and the setter, in the order the text holds them. Writing an object walks
// the declarations of its classes from the root class down (after the lines that class code writes, see
// TLBase::WriteCustomProperties). The reader and the property inspector reach the same values through the
// published property of the same name; a test checks that each declaration and its published property
// agree, and round-trips every declared property of every registered class.
//
// A class family declares its classes' properties in a function of its source file, which its medium's
// class registration calls:
//
//     void DeclareCylindersProperties() {
//         TLDeclaredProperties::Declare<TLPiston>({
//             {"DoubleRod", &TLPiston::GetDoubleRod, &TLPiston::SetDoubleRod, false},
//             {"MaxStroke", &TLPiston::GetMaxStroke, &TLPiston::SetMaxStroke, 100000000},
//         });
//     }
//
// Every declared property is written, also at its default: the drawing text has always held them so.

#include "cad/core/Types.h"

#include <QList>
#include <QMetaEnum>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <type_traits>

class TLCadWriter;

// One declared property without its class's type.
class TLDeclaredProperty {
public:
    using Reader = std::function<QVariant(const QObject*)>;
    using Assigner = std::function<void(QObject*, const QVariant&)>;
    using Writer = std::function<void(const QObject*, TLCadWriter&)>;

    TLDeclaredProperty(QString key, QMetaType type, QVariant defaultValue, Reader read, Assigner assign,
                       Writer write)
        : m_key(std::move(key)), m_type(type), m_default(std::move(defaultValue)), m_read(std::move(read)),
          m_assign(std::move(assign)), m_write(std::move(write)) {}

    // The key in the drawing text, also the name of the published property.
    const QString& Key() const { return m_key; }
    QMetaType Type() const { return m_type; }
    // The value of a newly created object.
    const QVariant& DefaultValue() const { return m_default; }
    // The value through the getter.
    QVariant Read(const QObject* object) const { return m_read(object); }
    // The value (of Type) through the setter.
    void Assign(QObject* object, const QVariant& value) const { m_assign(object, value); }
    // The property line: key and value in the value's form.
    void Write(const QObject* object, TLCadWriter& writer) const { m_write(object, writer); }

private:
    QString m_key;
    QMetaType m_type;
    QVariant m_default;
    Reader m_read;
    Assigner m_assign;
    Writer m_write;
};

namespace DeclaredDetail {

void writeName(TLCadWriter& writer, const QString& key);
void writeValue(TLCadWriter& writer, bool value);
void writeValue(TLCadWriter& writer, int value);
void writeValue(TLCadWriter& writer, double value);
void writeValue(TLCadWriter& writer, const QString& value);
void writeValue(TLCadWriter& writer, TColor value);
void writeIdent(TLCadWriter& writer, const char* identifier);

// The value in the form the drawing text holds for its type: enumerations by their identifier.
template <class T> void writeTyped(TLCadWriter& writer, const T& value) {
    if constexpr (std::is_enum_v<T>)
        writeIdent(writer, QMetaEnum::fromType<T>().valueToKey(static_cast<int>(value)));
    else
        writeValue(writer, value);
}

} // namespace DeclaredDetail

// One property of class C as a declaration lists it; the getter and setter may be inherited.
template <class C> class TLPropertyOf {
public:
    template <class G, class R, class S, class A>
    TLPropertyOf(const char* key, R (G::*getter)() const, void (S::*setter)(A),
                 std::type_identity_t<std::decay_t<R>> defaultValue)
        : m_property(
              QString::fromLatin1(key), QMetaType::fromType<std::decay_t<R>>(),
              QVariant::fromValue(defaultValue),
              [getter](const QObject* object) {
                  return QVariant::fromValue((static_cast<const C*>(object)->*getter)());
              },
              [setter](QObject* object, const QVariant& value) {
                  (static_cast<C*>(object)->*setter)(value.value<std::decay_t<A>>());
              },
              [key = QString::fromLatin1(key), getter](const QObject* object, TLCadWriter& writer) {
                  DeclaredDetail::writeName(writer, key);
                  DeclaredDetail::writeTyped(writer, (static_cast<const C*>(object)->*getter)());
              }) {
        static_assert(std::is_base_of_v<G, C> && std::is_base_of_v<S, C>);
        static_assert(std::is_same_v<std::decay_t<R>, std::decay_t<A>>, "getter and setter of one type");
    }

    const TLDeclaredProperty& Property() const { return m_property; }

private:
    TLDeclaredProperty m_property;
};

// The declared properties of one class (without its ancestors'), in file order.
class TLDeclaredProperties {
public:
    // Declares the properties of C; a class declared again keeps its first declaration.
    template <class C>
    static const TLDeclaredProperties& Declare(std::initializer_list<TLPropertyOf<C>> properties) {
        QList<TLDeclaredProperty> list;
        for (const TLPropertyOf<C>& property : properties)
            list.append(property.Property());
        return declare(&C::staticMetaObject, std::move(list));
    }

    // The class's own declarations; empty when it declares none.
    static const TLDeclaredProperties* Of(const QMetaObject* objectClass);
    // The declarations of the class and its ancestors, root class first.
    static QList<const TLDeclaredProperties*> Chain(const QMetaObject* objectClass);
    // Writes the declared properties of the object's classes, root class first.
    static void WriteAll(const QObject* object, TLCadWriter& writer);

    const QMetaObject* Class() const { return m_class; }
    const QList<TLDeclaredProperty>& Properties() const { return m_properties; }

private:
    TLDeclaredProperties(const QMetaObject* objectClass, QList<TLDeclaredProperty> properties)
        : m_class(objectClass), m_properties(std::move(properties)) {}

    static const TLDeclaredProperties& declare(const QMetaObject* objectClass,
                                               QList<TLDeclaredProperty> properties);

    const QMetaObject* m_class;
    QList<TLDeclaredProperty> m_properties;
};
