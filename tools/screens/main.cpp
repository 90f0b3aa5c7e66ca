// zel-screens: pictures of the program's windows for the teaching content, taken from the real windows.
//
//   zel-screens shots --out <folder>
//   zel-screens film --sample <file.Zel2> --seconds <n> --out <folder>
//
// It runs offscreen in a home of its own and reads the part library, the content database, the plug-ins
// and the samples beside itself, as the program does.

#include "cad/core/Errors.h"
#include "cad/utils/Utils.h"
#include "tools/screens/PrivateHome.h"
#include "tools/screens/SampleFilm.h"
#include "tools/screens/ScreenShots.h"
#include "tools/screens/ScreensError.h"
#include "ui/IconTheme.h"
#include "ui/ProgramModules.h"
#include "ui/content/FilmPlayerPlugIn.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>
#include <memory>

namespace {

const char* const usage = "Aufruf: zel-screens shots --out <Ordner>\n"
                          "        zel-screens film --sample <Zeichnung.Zel2> --seconds <n> --out <Ordner>\n";

// The value after the option; empty when the option or its value is missing.
QString option(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

struct Command {
    QString name;
    QString out;
    FilmRequest film;
};

Command parse(const QStringList& arguments) {
    Command command;
    command.name = arguments.value(0);
    command.out = option(arguments, QStringLiteral("--out"));
    if (command.name != QLatin1String("shots") && command.name != QLatin1String("film"))
        throw ScreensError(QStringLiteral("Unbekannter Befehl \"%1\"").arg(command.name));
    if (command.out.isEmpty())
        throw ScreensError(QStringLiteral("--out fehlt"));
    if (command.name == QLatin1String("film")) {
        command.film.sample = option(arguments, QStringLiteral("--sample"));
        bool number = false;
        command.film.seconds = option(arguments, QStringLiteral("--seconds")).toInt(&number);
        if (command.film.sample.isEmpty())
            throw ScreensError(QStringLiteral("--sample fehlt"));
        if (!number || command.film.seconds < 1 || command.film.seconds > 600)
            throw ScreensError(QStringLiteral("--seconds braucht eine ganze Zahl von 1 bis 600"));
        command.film.outFolder = command.out;
    }
    return command;
}

void run(const Command& command) {
    if (!QDir().mkpath(command.out))
        throw ScreensError(QStringLiteral("Der Ordner %1 kann nicht erstellt werden").arg(command.out));
    if (command.name == QLatin1String("shots"))
        TakeScreenShots(GetExePath(), command.out);
    else
        SampleFilm::Make(GetExePath(), command.film);
}

int fail(const QString& message) {
    std::fprintf(stderr, "zel-screens: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Command command;
    try {
        command = parse(arguments);
    } catch (const ScreensError& error) {
        std::fputs(usage, stderr);
        return fail(error.Message());
    }
    try {
        PrivateHome home;
        SelectFilmBackend();
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ZEL"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        RegisterProgramModules();
        InstallIconTheme();
        run(command);
    } catch (const std::exception& error) {
        return fail(ExceptionMessage(error));
    }
    return 0;
}
