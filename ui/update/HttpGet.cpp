/*
 * Fetches the network plug-in's create function and wraps the raw pointer it returns, so that the
 * caller owns the request object.
 */
#include "ui/update/HttpGet.h"

#include "ui/PlugInLibrary.h"

#include <QCoreApplication>

std::unique_ptr<THttpGet> CreateHttpGet() {
    const auto create = TypedPlugInEntry<TCreateHttpGet>(
        QString::fromLatin1(NetworkPlugInFile), NetworkPlugInInterface, NetworkPlugInCreateExport,
        QCoreApplication::translate("HttpGet", "Die Suche nach Updates"));
    return std::unique_ptr<THttpGet>(create());
}
