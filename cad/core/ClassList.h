#pragma once

// The registry of the classes that a drawing text may create by name, and the one process-wide provider
// of unique shape names.
//
// Registering: each module offers one registration function that registers its readable classes in its
// fixed order, once, e.g.
//     TLClassList::RegisterModule("cad", {&TLClass::Of<TLNode>(), &TLClass::Of<TLRectangle>()});
// and main() (and the test main) calls these functions explicitly, the framework's first
// (RegisterCadClasses, then RegisterCadWidgetClasses). The first registration of a class name wins; a
// later one under the same name (case ignored) is listed but reported as a duplicate.
// Creating by name:
//     const TLClass* cls = TLClassList::FindClass("TLRectangle");
//     if (cls && cls->InheritsFrom<TLShape>()) shape = cls->createShape(owner, draft, name);

#include "cad/core/Base.h"
#include "cad/core/StringDictionary.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>

class TLClassList {
public:
    TLClassList() = default;
    TLClassList(const TLClassList&) = delete;
    TLClassList& operator=(const TLClassList&) = delete;

    // Appends the class to the global list; a name registered before is reported (qWarning) and
    // recorded in DuplicateNames, and the earlier class keeps answering FindClass.
    static void RegisterClass(const TLClass& cls);
    template <class T> static void RegisterClass() { RegisterClass(TLClass::Of<T>()); }
    // Registers one module's classes in the given order, once: a later call for the same module does
    // nothing, so a start-up registration may safely run again.
    static void RegisterModule(const char* moduleName, std::initializer_list<const TLClass*> classes);
    // The first registered class whose name equals className without regard to case; empty when none.
    // "TLConnector" (exactly so spelled) is looked up as "TLPneumaticConnector" and "TLCylinderConnector"
    // as "TLDirectedConnector".
    static const TLClass* FindClass(const QString& className);
    // The global list.
    static TLClassList& Instance();

    void Add(const TLClass& cls);
    const QList<const TLClass*>& GetClasses() const { return m_classes; }
    // The names registered more than once, as the later registration spelled them, in registration order.
    const QStringList& DuplicateNames() const { return m_duplicateNames; }

private:
    QList<const TLClass*> m_classes;
    QHash<QString, const TLClass*> m_classesByUpperName; // the first class of each name
    QStringList m_duplicateNames;
    QSet<QByteArray> m_registeredModules;
};

class TLShapeNameProvider {
public:
    TLShapeNameProvider() = default;
    TLShapeNameProvider(const TLShapeNameProvider&) = delete;
    TLShapeNameProvider& operator=(const TLShapeNameProvider&) = delete;

    // The one provider of the process.
    static TLShapeNameProvider& Instance();

    // The name shape is to carry when it asks for name (empty for a new shape): the name unchanged inside
    // a help shape; else name when it is free, otherwise the class name without its first letter and the
    // class's next free number. The result is recorded as in use (not inside a help shape).
    QString UniqueName(const TLShape* shape, const QString& name);
    // Gives a name back (ignored inside a help shape).
    void ReleaseName(const TLShape* shape, const QString& name);
    // Follows the owner links up to the shape without owner.
    static const TLShape* RootOf(const TLShape* shape);

    bool IsInUse(const QString& name) const { return m_namesInUse.Contains(name); }

private:
    static bool isInHelpShape(const TLShape* shape);

    QMap<QString, int> m_counters;
    TStringDictionary m_namesInUse;
};
