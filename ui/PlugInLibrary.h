#pragma once

// Parts of the program that its first window does not need (the PDF engine, the film player) live in
// plug-in libraries beside the program, loaded when they are first used, so that a start maps only the
// libraries the main window needs. A plug-in names the interface it serves through its export
// "ZelPlugInInterface"; the entry point is looked up only after that identity matches. A loaded plug-in
// stays loaded for the rest of the run, since the objects it made may live until the end.

#include "cad/core/Errors.h"

#include <QString>
#include <functional>
#include <future>

// A plug-in that is missing, cannot be loaded or serves another interface; carries the German message.
class EPlugInError : public EZelError {
public:
    using EZelError::EZelError;
};

// The export every plug-in of the program declares: answers the identity of the interface it serves.
inline constexpr char PlugInInterfaceExport[] = "ZelPlugInInterface";
using TPlugInInterface = const char* (*)();

// Answers the entry point `entryName` of the plug-in `fileName` in the plug-in folder, after checking that
// the plug-in serves `interfaceId`. Raises EPlugInError whose message says that `feature` (a German noun
// phrase such as "Die Anzeige von PDF-Dokumenten") is not possible and which file is missing or unfit.
QFunctionPointer PlugInEntry(const QString& fileName, const char* interfaceId, const char* entryName,
                             const QString& feature);

// Loads the plug-in `fileName` on a thread of its own, so that a later PlugInEntry finds it loaded instead
// of waiting for the dynamic loader; the future is ready once the loading ended. A failure is left for
// PlugInEntry to report. The plug-in's static initialisation runs on that thread, so it must not need the
// main thread.
std::future<void> LoadPlugInAside(const QString& fileName);

// The entry point typed as the caller expects it.
template <class TEntry>
TEntry TypedPlugInEntry(const QString& fileName, const char* interfaceId, const char* entryName,
                        const QString& feature) {
    return reinterpret_cast<TEntry>(PlugInEntry(fileName, interfaceId, entryName, feature));
}

// The plug-ins are loaded from the program's own folder unless a test names another
// (UiServices().PlugInFolder).
