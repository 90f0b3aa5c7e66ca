/*
 * Keeps one process-wide table from element class to dialog factory, keyed by the address of the
 * class's meta-object. Registration fills it, and a lookup climbs from the element's own class
 * through its ancestors.
 */
#include "model/elements/EditorDialogRegistry.h"

#include "model/elements/ZelElement.h"

#include <QHash>

namespace {

struct DialogFactories {
    QHash<const QMetaObject*, TEditorDialogFactory> byClass;
    QList<const QMetaObject*> order;
};

DialogFactories& dialogFactories() {
    static DialogFactories factories;
    return factories;
}

} // namespace

void RegisterEditorDialog(const QMetaObject& elementClass, TEditorDialogFactory factory) {
    DialogFactories& factories = dialogFactories();
    // The test has to come before the insert, after which the class would be found in either case.
    // A repeated registration keeps its first place in the order.
    if (!factories.byClass.contains(&elementClass))
        factories.order.append(&elementClass);
    factories.byClass.insert(&elementClass, std::move(factory));
}

TEditorDialogFactory FindEditorDialog(const TLZelElement& element) {
    const DialogFactories& factories = dialogFactories();
    for (const QMetaObject* cls = element.metaObject(); cls; cls = cls->superClass()) {
        if (const auto found = factories.byClass.constFind(cls); found != factories.byClass.cend())
            return *found;
    }
    return {};
}

QList<const QMetaObject*> EditorDialogElementClasses() {
    return dialogFactories().order;
}
