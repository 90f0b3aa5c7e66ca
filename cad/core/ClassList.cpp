/*
 * Resolves class names to class references and hands out shape names, recording those given
 * outside help shapes. A lookup finds only what earlier registrations added, so these must run
 * before a drawing text is read. A shape takes its name after construction and gives it back
 * during teardown; both calls climb the owner links to decide whether the name is tracked, so the
 * links must stand at both times.
 */
#include "cad/core/ClassList.h"

#include "cad/core/HelpShape.h"
#include "cad/core/Shape.h"

// --- TLClassList ---

TLClassList& TLClassList::Instance() {
    // Empty until the start-up registrations fill it; freed when the program ends.
    static TLClassList list;
    return list;
}

void TLClassList::RegisterClass(const TLClass& cls) {
    Instance().Add(cls);
}

void TLClassList::RegisterModule(const char* moduleName, std::initializer_list<const TLClass*> classes) {
    TLClassList& list = Instance();
    // The set holds QByteArray copies, so modules are matched by text, not by pointer.
    if (list.m_registeredModules.contains(moduleName))
        return;
    list.m_registeredModules.insert(moduleName);
    for (const TLClass* cls : classes)
        list.Add(*cls);
}

void TLClassList::Add(const TLClass& cls) {
    // Only the address is kept, so cls must outlive its use here; TLClass::Of returns
    // function-local statics.
    m_classes.append(&cls);
    const QString name = cls.ClassName();
    const QString key = name.toUpper();
    if (m_classesByUpperName.contains(key)) {
        qWarning("Class %s is registered more than once; the first registration is used", qPrintable(name));
        m_duplicateNames.append(name);
        return;
    }
    m_classesByUpperName.insert(key, &cls);
}

const TLClass* TLClassList::FindClass(const QString& className) {
    // Two classes were renamed; old drawings still name them so (exact spelling only).
    QString name = className;
    if (className == QLatin1String("TLConnector"))
        name = QStringLiteral("TLPneumaticConnector");
    else if (className == QLatin1String("TLCylinderConnector"))
        name = QStringLiteral("TLDirectedConnector");
    // This lookup ignores case but the renames above do not: "tlconnector" is sought as
    // TLCONNECTOR.
    return Instance().m_classesByUpperName.value(name.toUpper(), nullptr);
}

// --- TLShapeNameProvider ---

TLShapeNameProvider& TLShapeNameProvider::Instance() {
    static TLShapeNameProvider provider;
    return provider;
}

const TLShape* TLShapeNameProvider::RootOf(const TLShape* shape) {
    while (shape && shape->GetOwner())
        shape = shape->GetOwner();
    return shape;
}

bool TLShapeNameProvider::isInHelpShape(const TLShape* shape) {
    return qobject_cast<const TLHelpShape*>(RootOf(shape)) != nullptr;
}

QString TLShapeNameProvider::UniqueName(const TLShape* shape, const QString& name) {
    ZEL_ASSERT_GUI_THREAD();
    if (isInHelpShape(shape))
        return name;
    QString result = name;
    if (result.isEmpty() || m_namesInUse.Contains(result)) {
        const QString className = shape->GetClassName();
        const QString base = className.mid(1);
        int& counter = m_counters[className];
        do {
            // Counting before the test starts the numbers at 1 and never reissues one after a
            // release: TLRectangle gives LRectangle1, then LRectangle2, passing over names in use.
            ++counter;
            result = base + QString::number(counter);
        } while (m_namesInUse.Contains(result));
    }
    m_namesInUse.Add(result, 0);
    return result;
}

void TLShapeNameProvider::ReleaseName(const TLShape* shape, const QString& name) {
    ZEL_ASSERT_GUI_THREAD();
    if (!isInHelpShape(shape))
        m_namesInUse.Remove(name);
}
