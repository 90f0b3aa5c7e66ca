#include "cad/core/ClassList.h"

#include "cad/core/HelpShape.h"
#include "cad/core/Shape.h"

#include <memory>

// --- TLClassList ---

TLClassList& TLClassList::Instance() {
    // Created on first use, with the framework's classes first, and freed when the program ends.
    static const std::unique_ptr<TLClassList> list = [] {
        auto created = std::make_unique<TLClassList>();
        RegisterShapeModuleClasses(*created);
        return created;
    }();
    return *list;
}

void TLClassList::RegisterClass(const TLClass& cls) {
    Instance().Add(cls);
}

const TLClass* TLClassList::FindClass(const QString& className) {
    // Two classes were renamed; old drawings still name them so (exact spelling only).
    QString name = className;
    if (className == QLatin1String("TLConnector"))
        name = QStringLiteral("TLPneumaticConnector");
    else if (className == QLatin1String("TLCylinderConnector"))
        name = QStringLiteral("TLDirectedConnector");
    for (const TLClass* cls : Instance().m_classes) {
        if (QString::compare(QLatin1String(cls->metaObject->className()), name, Qt::CaseInsensitive) == 0)
            return cls;
    }
    return nullptr;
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
    if (isInHelpShape(shape))
        return name;
    QString result = name;
    if (result.isEmpty() || m_namesInUse.Contains(result)) {
        const QString className = shape->GetClassName();
        const QString base = className.mid(1);
        int& counter = m_counters[className];
        do {
            ++counter;
            result = base + QString::number(counter);
        } while (m_namesInUse.Contains(result));
    }
    m_namesInUse.Add(result, 0);
    return result;
}

void TLShapeNameProvider::ReleaseName(const TLShape* shape, const QString& name) {
    if (!isInHelpShape(shape))
        m_namesInUse.Remove(name);
}
