#include "ui/PlugInLibrary.h"

#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Guards the table of loaded plug-ins: a plug-in may be loaded aside while the main thread asks for another.
std::mutex& loadedLibrariesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The loaded plug-ins by path; never unloaded. The table itself is never freed either: freed with the other
// statics at exit, it would leave its libraries' handles unreachable, a leak to the leak checker.
QHash<QString, QLibrary*>& loadedLibraries() {
    static auto* libraries = new QHash<QString, QLibrary*>;
    return *libraries;
}

QString plugInPath(const QString& fileName) {
    const QString& chosen = UiServices().PlugInFolder;
    const QString folder = chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
    return QDir(folder).filePath(fileName);
}

[[noreturn]] void refuse(const QString& fileName, const QString& feature) {
    throw EPlugInError(QCoreApplication::translate(
                           "PlugInLibrary", "%1 ist nicht möglich: Die Programmbibliothek \"%2\" fehlt "
                                            "oder passt nicht zu diesem Programm.")
                           .arg(feature, fileName));
}

QLibrary* loadedLibrary(const QString& path) {
    const std::lock_guard<std::mutex> lock(loadedLibrariesMutex());
    QLibrary*& library = loadedLibraries()[path];
    if (!library) {
        library = new QLibrary(path);
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    }
    if (!library->isLoaded() && !library->load())
        return nullptr;
    return library;
}

} // namespace

QFunctionPointer PlugInEntry(const QString& fileName, const char* interfaceId, const char* entryName,
                             const QString& feature) {
    QLibrary* library = loadedLibrary(plugInPath(fileName));
    if (!library)
        refuse(fileName, feature);
    const auto identity = reinterpret_cast<TPlugInInterface>(library->resolve(PlugInInterfaceExport));
    if (!identity || std::strcmp(identity(), interfaceId) != 0)
        refuse(fileName, feature);
    const QFunctionPointer entry = library->resolve(entryName);
    if (!entry)
        refuse(fileName, feature);
    return entry;
}

std::future<void> LoadPlugInAside(const QString& fileName) {
    // The path is found here: the application's folder is not for other threads to ask.
    return std::async(std::launch::async, [path = plugInPath(fileName)] { loadedLibrary(path); });
}
