/*
 * Runs the commands of the library tool. RunLibraryTool checks the arguments, reads the manifest
 * and hands it to the code for the command; the exit code is 0 for success, 1 for findings or
 * errors and 2 for a wrong call, while content figure commands are passed on whole and answer with
 * their own. Messages go to the standard error stream. EntryText decides between an entry's
 * generator and its file; WriteLibraryFolder builds on it, and so does the extraction.
 */
#include "tools/libtool/LibraryTool.h"

#include "tools/libtool/ContentFigures.h"
#include "tools/libtool/EntryChecks.h"
#include "tools/libtool/EntryRender.h"
#include "tools/libtool/LibraryDatabase.h"
#include "tools/libtool/LibraryExtract.h"
#include "tools/libtool/SampleDrawing.h"
#include "tools/libtool/symbols/EntryGenerators.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

void report(const QString& message) {
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

// The value is the argument after the first occurrence of the name; a missing option and one
// without a value both give an empty string.
QString option(const QStringList& arguments, const QString& name) {
    const qsizetype index = arguments.indexOf(name);
    return index >= 0 && index + 1 < arguments.size() ? arguments[index + 1] : QString();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes through all entries instead of stopping at the first finding, so one run lists everything
// there is to correct.
int check(const TManifest& manifest) {
    int failures = 0;
    for (const TManifestEntry& entry : manifest.Entries()) {
        for (const QString& finding : CheckEntry(entry, readFile(manifest.FilePath(entry)))) {
            report(QStringLiteral("%1: %2").arg(entry.file, finding));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int render(const TManifest& manifest, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        report(QStringLiteral("Der Ordner %1 kann nicht erstellt werden").arg(folder));
        return 1;
    }
    for (const TManifestFolder& libraryFolder : manifest.Folders()) {
        const QImage sheet = RenderFolderSheet(manifest, libraryFolder.path);
        // A folder without entries of its own, such as one that only holds other folders, gets no
        // picture.
        if (sheet.isNull())
            continue;
        // The folder path becomes one flat file name: "Motoren/Klein Teile" gives
        // "motoren-klein_teile.png".
        const QString path = QDir(folder).filePath(libraryFolder.path.toLower()
                                                       .replace(QLatin1Char('/'), QLatin1Char('-'))
                                                       .replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                   QStringLiteral(".png"));
        if (!sheet.save(path)) {
            report(QStringLiteral("%1 kann nicht geschrieben werden").arg(path));
            return 1;
        }
        report(path);
    }
    return 0;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Writes the named sample (only when its bytes change, so that what is made from it is not made again)
// and, with a picture path, the picture of it.
int sample(const TManifest& manifest, const QString& name, const QString& out, const QString& picturePath) {
    QImage picture;
    const QByteArray bytes = MakeSample(manifest, name, picturePath.isEmpty() ? nullptr : &picture);
    const bool unchanged = QFileInfo::exists(out) && readFile(out) == bytes;
    // The picture is saved on every run that asks for it, even when the sample's bytes are
    // unchanged, but not after the sample failed to be written.
    if ((!unchanged && !writeFile(out, bytes)) || (!picturePath.isEmpty() && !picture.save(picturePath))) {
        report(QStringLiteral("%1 kann nicht geschrieben werden").arg(out));
        return 1;
    }
    return 0;
}

} // namespace

QByteArray EntryText(const TManifest& manifest, const TManifestEntry& entry) {
    if (entry.Generator().isEmpty()) {
        QFile file(manifest.FilePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            throw ELibToolError(
                QStringLiteral("Zeile %1: die Datei %2 fehlt").arg(entry.line).arg(entry.file));
        return file.readAll();
    }
    const QByteArray generated = Symbols::GenerateEntry(entry.Generator(), entry.german).toUtf8();
    // An empty text means the generator's name is unknown, so it is an error and not an empty
    // entry.
    if (generated.isEmpty())
        throw ELibToolError(
            QStringLiteral("Zeile %1: unbekannter Erzeuger \"%2\"").arg(entry.line).arg(entry.Generator()));
    return generated;
}

QStringList WriteLibraryFolder(const TManifest& manifest, const QString& folder) {
    // The closing slash makes mid(root.size()) below yield paths relative to the folder, in the
    // form the manifest uses.
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    QStringList written;
    const auto update = [&](const QString& file, const QByteArray& bytes, bool always) {
        // The existence test matters for empty content: a missing file also reads as empty and
        // would otherwise pass as up to date.
        if (!always && readFile(root + file) == bytes && QFileInfo::exists(root + file))
            return;
        if (!writeFile(root + file, bytes))
            throw ELibToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(root + file));
        written.append(file);
    };
    // The manifest is no entry's file, so it is listed here to keep the loop below from removing
    // it.
    QSet<QString> listed{QStringLiteral("manifest.tsv")};
    for (const TManifestEntry& entry : manifest.Entries()) {
        update(entry.file, EntryText(manifest, entry), false);
        listed.insert(entry.file);
    }
    // The file of an entry that has left the manifest goes, so the folder holds the listed files alone.
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    // Every file below the folder that the manifest does not list is deleted, even one this tool
    // never wrote, so the target must be a folder used for the library alone.
    while (files.hasNext()) {
        const QString file = files.next().mid(root.size());
        if (!listed.contains(file) && QFile::remove(root + file))
            written.append(file);
    }
    // Comes last and is forced once any file was written or removed: the manifest then gets a new
    // time stamp even with equal bytes, so a build step that watches it alone sees the change.
    update(QStringLiteral("manifest.tsv"), readFile(manifest.Path()), !written.isEmpty());
    return written;
}

int RunLibraryTool(const QStringList& arguments) {
    const QString command = arguments.value(0);
    const QString manifestPath = option(arguments, QStringLiteral("--manifest"));
    const QString out = option(arguments, QStringLiteral("--out"));
    // These commands leave before the argument checks below, with --folders as an option of their
    // own.
    if (IsContentFigureCommand(command))
        return RunContentFigureCommand(command, manifestPath, out,
                                       option(arguments, QStringLiteral("--folders")));
    // check needs no --out, the others listed here do; extract needs --db instead.
    const bool known = command == QLatin1String("check") ||
                       ((command == QLatin1String("build") || command == QLatin1String("gen") ||
                         command == QLatin1String("render") || command == QLatin1String("sample")) &&
                        !out.isEmpty());
    const QString sampleName = option(arguments, QStringLiteral("--name"));
    const QString database = option(arguments, QStringLiteral("--db"));
    const bool extract = command == QLatin1String("extract") && !database.isEmpty();
    if ((!known && !extract) || manifestPath.isEmpty() ||
        (command == QLatin1String("sample") && sampleName.isEmpty())) {
        report(QStringLiteral("Aufruf: zel-libtool build|check|gen|render|sample --name <Beispiel> "
                              "[--png <Bild>]|extract --db <Bibliothek> --manifest <Liste> [--out <Ziel>]; "
                              "Beispiele: %1")
                   .arg(SampleNames().join(QStringLiteral(", "))));
        return 2;
    }
    try {
        const TManifest manifest = TManifest::Read(manifestPath);
        // The library is written only from entries that keep every rule of check.
        if (command == QLatin1String("build")) {
            if (check(manifest) != 0) {
                report(QStringLiteral("%1 wird nicht geschrieben").arg(out));
                return 1;
            }
            WriteLibraryDatabase(manifest, out);
            return 0;
        }
        if (command == QLatin1String("check"))
            return check(manifest);
        if (extract) {
            for (const QString& line : ExtractLibraryDatabase(database, manifestPath))
                report(line);
            return 0;
        }
        if (command == QLatin1String("render"))
            return render(manifest, out);
        if (command == QLatin1String("sample"))
            return sample(manifest, sampleName, out, option(arguments, QStringLiteral("--png")));
        // Only gen is left here: the other commands have returned above and unknown ones were
        // turned away.
        for (const QString& file : WriteLibraryFolder(manifest, out))
            report(QStringLiteral("geschrieben: %1").arg(file));
        return 0;
    } catch (const EZelError& error) {
        report(error.message());
        return 1;
    }
}
