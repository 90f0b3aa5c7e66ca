// A libFuzzer entry into the part libraries: the input is taken as a library file, once as the user library
// (which upgrades an old file) and once as the system library, each opened, its folders walked, every entry
// of the first folders previewed, searched and translated as the main window does. An engine error or a
// refused drawing text is the expected answer to bad bytes; a crash, hang or sanitizer report is a fault.

#include "cad/core/Errors.h"
#include "tests/fuzz/UiFuzzSetup.h"
#include "ui/library/LibraryDataModules.h"

#include <QImage>
#include <QPainter>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Folders and entries looked at per input, so one input stays quick.
constexpr int folderLimit = 8;
constexpr int entryLimit = 8;

void walk(TZelLibraryDataModule& library) {
    if (!library.Open(false))
        return;
    library.OpenQueries();
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    const int folders = std::min(library.TreeModel()->rowCount(), folderLimit);
    for (int row = 0; row < folders; ++row) {
        library.SetCurrentFolderId(library.TreeModel()->record(row).value(0).toInt());
        library.ScrollTimerTimer();
        const int entries = std::min(library.CatalogueModel()->rowCount(), entryLimit);
        for (int entry = 0; entry < entries; ++entry) {
            library.SetCurrentEntryRow(entry);
            library.DrawPreview(&painter, image.rect(), true, true, library.GetEntryContent());
        }
    }
    library.TranslateName(QStringLiteral("Ventil"));
    library.Search(QStringLiteral("a e"), false);
}

void open(TZelLibraryDataModule& library) {
    try {
        walk(library);
    } catch (const EZelError&) {
    }
    library.Disconnect();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitialiseUiFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir folder;
    for (const char* name : {"Zel_User.ABS", "Zel_Parts.ABS"})
        if (!WriteFuzzInput(folder.filePath(QString::fromLatin1(name)), data, size))
            return 0;
    {
        TZelUserLibraryDataModule user(nullptr, folder.path());
        open(user);
    }
    {
        TZelSystemLibraryDataModule system(nullptr, folder.path());
        open(system);
    }
    return 0;
}
