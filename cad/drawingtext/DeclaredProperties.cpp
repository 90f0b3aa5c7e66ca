/*
 * Keeps one list of declared properties per class and writes an object's property lines from these
 * lists. Declare fills the registry through declare; WriteAll asks Chain for the lists that apply
 * to the object's class, and each property then reads its value through the getter and reaches the
 * writer by the DeclaredDetail functions. Classes have to be declared before their objects are
 * written, because a class without a declaration is passed over silently.
 */
#include "cad/drawingtext/DeclaredProperties.h"

#include "cad/drawingtext/CadWriter.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The declarations by class, filled by the class registration of each medium at start-up.
struct Registry {
    // Owns the declarations. Each lies in its own allocation, so the pointers in byClass and the
    // references given out stay valid when the vector grows.
    std::vector<std::unique_ptr<const TLDeclaredProperties>> lists;
    QHash<const QMetaObject*, const TLDeclaredProperties*> byClass;
};

Registry& registry() {
    // Built at the first call, so a declaration made during static initialisation already finds
    // it.
    static Registry instance;
    return instance;
}

} // namespace

namespace DeclaredDetail {

void writeName(TLCadWriter& writer, const QString& key) {
    writer.WritePropName(key);
}

void writeValue(TLCadWriter& writer, bool value) {
    writer.WriteBoolean(value);
}

void writeValue(TLCadWriter& writer, int value) {
    writer.WriteInteger(value);
}

void writeValue(TLCadWriter& writer, double value) {
    writer.WriteFloat(value);
}

void writeValue(TLCadWriter& writer, const QString& value) {
    writer.WriteString(value);
}

void writeValue(TLCadWriter& writer, TColor value) {
    writer.WriteColor(value);
}

// Has a name of its own because a const char* passed to writeValue would pick the bool overload:
// pointer to bool is a standard conversion and wins over building a QString.
void writeIdent(TLCadWriter& writer, const char* identifier) {
    writer.WriteIdent(QString::fromLatin1(identifier));
}

} // namespace DeclaredDetail

const TLDeclaredProperties& TLDeclaredProperties::declare(const QMetaObject* objectClass,
                                                          QList<TLDeclaredProperty> properties) {
    Registry& all = registry();
    // Registering the classes again (a test may) keeps the first declaration.
    if (const TLDeclaredProperties* known = all.byClass.value(objectClass))
        return *known;
    // The constructor is private, which rules out std::make_unique here.
    all.lists.emplace_back(new TLDeclaredProperties(objectClass, std::move(properties)));
    all.byClass.insert(objectClass, all.lists.back().get());
    return *all.lists.back();
}

const TLDeclaredProperties* TLDeclaredProperties::Of(const QMetaObject* objectClass) {
    return registry().byClass.value(objectClass);
}

QList<const TLDeclaredProperties*> TLDeclaredProperties::Chain(const QMetaObject* objectClass) {
    QList<const TLDeclaredProperties*> chain;
    for (const QMetaObject* level = objectClass; level; level = level->superClass()) {
        if (const TLDeclaredProperties* declared = Of(level))
            chain.append(declared);
    }
    // The walk collects from the class up to its root. For A <- B <- C with nothing declared for B
    // it finds C, A, and the reversal gives A, C.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

void TLDeclaredProperties::WriteAll(const QObject* object, TLCadWriter& writer) {
    // metaObject() is virtual, so the lines of the most derived class are written too. The chain
    // holds classes the object really has, which the static_cast in each property's functions
    // relies on.
    for (const TLDeclaredProperties* declared : Chain(object->metaObject())) {
        for (const TLDeclaredProperty& property : declared->Properties())
            property.Write(object, writer);
    }
}
