/*
 * Writes the given bytes to a file in a temporary home, lets the model read them, and saves the
 * resulting document there. FuzzHome gives each input its own home and settings objects, so one
 * input's files do not reach the next. A drawing can be refused, while the settings path reports
 * success whenever no exception leaves it.
 */
#include "tests/support/model/ModelFuzzInput.h"

#include "cad/core/Errors.h"
#include "cad/drawingtext/CadReader.h"
#include "model/document/ZelCad.h"
#include "model/settings/SettingsFolders.h"
#include "model/settings/ZelSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs with settings objects of their own in a temporary home; settingsBytes, when given, is the program's
// settings file there.
class FuzzHome {
public:
    explicit FuzzHome(const QByteArray* settingsBytes) {
        // Both variables must point into the temporary home before the settings folder is asked
        // for and the settings objects are created.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        if (settingsBytes) {
            QDir().mkpath(GetSettingsFolder());
            writeFile(GetSettingsFolder() + QStringLiteral("/Zel.ini"), *settingsBytes);
        }
        CreateSettingsObjects();
    }
    // The body runs before m_home is destroyed, so the settings objects go while their folder
    // still exists.
    ~FuzzHome() { FreeSettingsObjects(); }
    FuzzHome(const FuzzHome&) = delete;
    FuzzHome& operator=(const FuzzHome&) = delete;

    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
};

// A new document takes its defaults from the settings; the recent files are read as the menu reads them.
bool readSettings(const QByteArray& bytes) {
    const FuzzHome home(&bytes);
    for (int index = 0; index < TZelSettingsFile::RecentFileCount; ++index)
        ZelSettings()->GetRecentFile(index);
    // Declared after home, so the document is destroyed before the settings objects are freed.
    const std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
    document->SaveToFile(home.filePath(QStringLiteral("new.Zel2")));
    return true;
}

bool readDrawing(const QByteArray& bytes) {
    const FuzzHome home(nullptr);
    const QString input = home.filePath(QStringLiteral("input.Zel2"));
    if (!writeFile(input, bytes))
        return false;
    const std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
    try {
        document->LoadFromFile(input);
    } catch (const EReadError&) {
        return false;
    } catch (const ECadFileError&) {
        return false;
    }
    // Saving stands outside the try block, so an error while writing a drawing that was read
    // leaves the function instead of counting as a refusal.
    document->SaveToFile(home.filePath(QStringLiteral("written.Zel2")));
    return true;
}

} // namespace

ModelFuzzInputKind ModelFuzzInputKindOfFile(const QString& fileName) {
    // Case does not matter: "a.INI" is settings, and a name without an extension is a drawing.
    return fileName.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) ? ModelFuzzInputKind::Settings
                                                                         : ModelFuzzInputKind::Drawing;
}

bool ReadModelFuzzInput(ModelFuzzInputKind kind, const QByteArray& bytes) {
    return kind == ModelFuzzInputKind::Drawing ? readDrawing(bytes) : readSettings(bytes);
}
