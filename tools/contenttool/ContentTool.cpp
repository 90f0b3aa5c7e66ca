/*
 * Turns a command line into one of three content jobs and its outcome into an exit code.
 * RunContentTool picks the subcommand from the first argument; the subcommand gathers its options
 * by name, falls back to usage() when a required one is empty, and otherwise hands over to the
 * worker function. Failures come back as EContentToolError and are caught in that one place.
 */
#include "tools/contenttool/ContentTool.h"

#include "tools/contenttool/ContentBuild.h"
#include "tools/contenttool/ContentCheck.h"
#include "tools/contenttool/ContentPicture.h"
#include "tools/contenttool/ContentTsv.h"

#include <cstdio>

namespace {

void report(const QString& message) {
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

// The value after each occurrence of name.
QStringList options(const QStringList& arguments, const QString& name) {
    QStringList values;
    // Stops one short of the end: a name that is the last argument has no value after it and adds
    // nothing.
    for (qsizetype index = 0; index + 1 < arguments.size(); ++index) {
        if (arguments[index] == name)
            values.append(arguments[index + 1]);
    }
    return values;
}

// The first occurrence wins, and a missing option gives an empty string, which the callers take as
// "not given".
QString option(const QStringList& arguments, const QString& name) {
    return options(arguments, name).value(0);
}

int usage() {
    report(QStringLiteral(
        "Aufruf: zel-contenttool picture --svg <Bild.svg> --out <Bild.jpg|.png|.bmp|.rgb32> [--width "
        "<Pixel>]\n"
        "        zel-contenttool build --manifest <manifest.tsv> --menu <menu.tsv> --dictionary "
        "<dictionary.tsv> "
        "--inputs <Ordner> --out <zel_booksd.ABS> [--skip-type <Art>]...\n"
        "        zel-contenttool check --db <zel_booksd.ABS> [--library <Zel_Parts.ABS>]"));
    return 2;
}

int picture(const QStringList& arguments) {
    const QString svg = option(arguments, QStringLiteral("--svg"));
    const QString out = option(arguments, QStringLiteral("--out"));
    const QString widthText = option(arguments, QStringLiteral("--width"));
    // Stays true when --width is absent, and 0 is then passed on as the width. "abc" clears it in
    // toInt, while "-5" parses and is refused by the range test.
    bool ok = true;
    const int width = widthText.isEmpty() ? 0 : widthText.toInt(&ok);
    if (svg.isEmpty() || out.isEmpty() || !ok || width < 0)
        return usage();
    RenderSvgPicture(svg, out, width);
    return 0;
}

int build(const QStringList& arguments) {
    const TContentBuild build{
        option(arguments, QStringLiteral("--manifest")),   option(arguments, QStringLiteral("--menu")),
        option(arguments, QStringLiteral("--dictionary")), option(arguments, QStringLiteral("--inputs")),
        option(arguments, QStringLiteral("--out")),        options(arguments, QStringLiteral("--skip-type"))};
    if (build.manifest.isEmpty() || build.menu.isEmpty() || build.dictionary.isEmpty() ||
        build.inputs.isEmpty() || build.out.isEmpty())
        return usage();
    BuildContentDatabase(build);
    return 0;
}

int check(const QStringList& arguments) {
    const QString database = option(arguments, QStringLiteral("--db"));
    if (database.isEmpty())
        return usage();
    const QStringList findings =
        CheckContentDatabase(database, option(arguments, QStringLiteral("--library")));
    for (const QString& finding : findings)
        report(QStringLiteral("%1: %2").arg(database, finding));
    // Findings share exit code 1 with a caught error; only the messages on stderr tell them apart.
    return findings.isEmpty() ? 0 : 1;
}

} // namespace

int RunContentTool(const QStringList& arguments) {
    const QString command = arguments.value(0);
    try {
        if (command == QLatin1String("picture"))
            return picture(arguments);
        if (command == QLatin1String("build"))
            return build(arguments);
        if (command == QLatin1String("check"))
            return check(arguments);
    } catch (const EContentToolError& error) {
        report(error.message());
        return 1;
    }
    // An empty argument list ends here too, since value(0) then gives an empty command that
    // matches no name.
    return usage();
}
