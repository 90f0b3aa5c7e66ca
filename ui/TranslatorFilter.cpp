/*
 * Decides whether a property keeps its value, by a chain of tests in which the first that applies
 * answers true. A property that passes them all gets the caller's own exclude back. The host is
 * judged first, by name and then by class, and the property after it.
 */
#include "ui/TranslatorFilter.h"

#include "ui/BaseForm.h"
#include "ui/MainForm.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QDialog>
#include <QStringList>

namespace {

bool isDataModule(const QObject* host) {
    return qobject_cast<const TMainDataModule*>(host) ||
           qobject_cast<const TZelSystemLibraryDataModule*>(host) ||
           qobject_cast<const TZelUserLibraryDataModule*>(host);
}

bool isForm(const QObject* host) {
    return qobject_cast<const TBaseForm*>(host) || qobject_cast<const QDialog*>(host);
}

bool isNumber(const QMetaProperty& property) {
    switch (property.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TranslatorFilter(const QObject* host, const QObject* object, const QMetaProperty& property,
                      bool exclude) {
    static const QStringList dataModuleNames = {QStringLiteral("MAINDATAMODULE"),
                                                QStringLiteral("ZELSYSTEMLIBRARYDATAMODULE"),
                                                QStringLiteral("ZELUSERLIBRARYDATAMODULE")};
    if (!host)
        return true;
    // The name alone decides here, in any case of letters and whatever the host's class:
    // "MainDataModule" matches. The class test below therefore lets through only data modules that
    // carry another name.
    if (dataModuleNames.contains(host->objectName().toUpper()))
        return true;
    if (!isForm(host) && !isDataModule(host))
        return true;
    if (isNumber(property))
        return true;
    const bool caption =
        qstrcmp(property.name(), "windowTitle") == 0 || qstrcmp(property.name(), "Caption") == 0;
    // Only the main window's own caption is held back; that of an object inside it goes on to
    // exclude.
    if (caption && host == object && qobject_cast<const TZelMainForm*>(host))
        return true;
    return exclude;
}
