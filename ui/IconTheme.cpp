#include "ui/IconTheme.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QString>

namespace {

const QString fallbackTheme = QStringLiteral("breeze");

} // namespace

void InstallIconTheme() {
    Q_INIT_RESOURCE(ZelIcons);
    // Without a desktop (a bare window manager, or no display) Qt may name no theme and search no system
    // folder; the themes lie in the "icons" folders of the XDG data folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(fallbackTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(fallbackTheme);
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(ProgramIconPath)));
}

QIcon ToolIcon(const QString& name) {
    if (name.startsWith(QLatin1Char(':')))
        return QIcon(name);
    return QIcon::fromTheme(name);
}
