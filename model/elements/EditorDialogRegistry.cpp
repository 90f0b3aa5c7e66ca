#include "model/elements/EditorDialogRegistry.h"

#include <QHash>

namespace {

QHash<QString, TEditorDialogFactory>& dialogFactories() {
    static QHash<QString, TEditorDialogFactory> factories;
    return factories;
}

} // namespace

void RegisterEditorDialog(const QString& name, TEditorDialogFactory factory) {
    dialogFactories().insert(name, std::move(factory));
}

TEditorDialogFactory FindEditorDialog(const QString& name) {
    return dialogFactories().value(name);
}
