// A libFuzzer entry into the content database: the input is taken as the database file, opened, its tables
// checked, the teaching menu built in the user interface's and in the fallback language, every item of it
// looked up and loaded, the help document and the films found and loaded, and picture items decoded as the
// picture viewer does. An engine error is the expected answer to bad bytes; a crash, hang or sanitizer
// report is a fault.

#include "cad/routines/PictureRoutines.h"
#include "tests/fuzz/UiFuzzSetup.h"
#include "ui/content/MainDataModule.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Items loaded per input, so one input stays quick.
constexpr int itemLimit = 16;

void load(TMainDataModule& content, int id) {
    QByteArray data;
    int type = 0;
    QString name;
    if (!content.LoadContent(id, data, type, name))
        return;
    if (type >= TMainDataModule::ctBitmap && type <= TMainDataModule::ctPng)
        DecodePictureBytes(data);
}

// Every item of menu and its submenus, depth first.
void collectTags(const QMenu& menu, QList<int>& tags) {
    for (QAction* action : menu.actions()) {
        if (action->menu())
            collectTags(*action->menu(), tags);
        else
            tags.append(action->data().toInt());
    }
}

void walk(TMainDataModule& content) {
    if (!content.OpenContentDatabase(true))
        return;
    content.OpenTables();
    QList<int> tags;
    for (int language : {-1, TMainDataModule::FallbackLanguage}) {
        QMenu menu;
        content.BuildContentMenu(
            &menu, nullptr, [](QAction*) {}, language);
        collectTags(menu, tags);
        content.HasMenus(language);
    }
    for (int tag : tags.mid(0, itemLimit))
        if (tag != TMainDataModule::SeparatorTag)
            load(content, content.ContentIdOfMenuItem(tag));
    load(content, content.ContentIdByName(QStringLiteral("Hilfe")));
    load(content, content.GetHelpContentId());
    const auto films = content.Films();
    for (const auto& film : films.mid(0, itemLimit))
        load(content, film.id);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitialiseUiFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir folder;
    if (!WriteFuzzInput(folder.filePath(TMainDataModule::DatabaseFileName()), data, size))
        return 0;
    TMainDataModule content;
    content.SetDatabaseFolder(folder.path() + QLatin1Char('/'));
    try {
        walk(content);
    } catch (const EZelError&) {
    }
    content.CloseContentDatabase();
    return 0;
}
