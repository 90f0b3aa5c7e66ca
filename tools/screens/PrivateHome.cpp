/*
 * Moves the process into a throwaway home by creating folders below a temporary one and naming
 * them in environment variables, then writes a description of a single screen and points Qt's
 * offscreen platform at it. The constructor runs both steps in turn, and either throws
 * ScreensError at its first failure. What is created lies under m_folder and goes away with it, so
 * the object must outlive the use of these paths.
 */
#include "tools/screens/PrivateHome.h"

#include "tools/screens/ScreensError.h"

#include <QDir>
#include <QFile>

PrivateHome::PrivateHome() {
    // m_folder tried to create itself before this body ran, so only the outcome is checked here.
    if (!m_folder.isValid())
        throw ScreensError(QStringLiteral("Kein temporärer Ordner: ") + m_folder.errorString());
    pointFoldersInside();
    useOffscreenScreen();
}

void PrivateHome::pointFoldersInside() {
    const auto point = [this](const char* variable, const QString& folder) {
        if (!QDir().mkpath(Path(folder)))
            throw ScreensError(QStringLiteral("Ordner nicht anlegbar: ") + Path(folder));
        qputenv(variable, QFile::encodeName(Path(folder)));
    };
    point("HOME", QStringLiteral("home"));
    point("XDG_CONFIG_HOME", QStringLiteral("config"));
    point("XDG_DATA_HOME", QStringLiteral("data"));
    point("XDG_CACHE_HOME", QStringLiteral("cache"));
    // The instance lock and its socket live in the runtime folder, which must be private to the user.
    // The system-wide data folders are the distribution's, whatever the caller's environment adds: the
    // icon themes lie there.
    qputenv("XDG_DATA_DIRS", QByteArrayLiteral("/usr/local/share:/usr/share"));
    point("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    // mkpath leaves the mode to the umask, so the rights of group and others are taken away here,
    // leaving 0700.
    QFile::setPermissions(Path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void PrivateHome::useOffscreenScreen() {
    const QString configName = Path(QStringLiteral("offscreen.json"));
    QFile config(configName);
    const QByteArray text =
        QStringLiteral("{\"screens\": [{\"name\": \"ZEL\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                       "\"dpr\": 1}]}\n")
            .arg(ScreenSize.width())
            .arg(ScreenSize.height())
            .toUtf8();
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size())
        throw ScreensError(QStringLiteral("Bildschirmbeschreibung nicht schreibbar: ") + configName);
    // Closing flushes the buffered text, so the file is complete before the platform is pointed at
    // it.
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(configName));
}
