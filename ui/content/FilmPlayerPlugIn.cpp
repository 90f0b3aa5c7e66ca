/*
 * Resolves the plug-in's creation entry by file, interface and export name, and wraps the raw
 * pointer it returns so that the caller owns the player.
 */
#include "ui/content/FilmPlayerPlugIn.h"

#include "ui/PlugInLibrary.h"

#include <QCoreApplication>

std::unique_ptr<TFilmPlayer> CreateFilmPlayer() {
    const auto create = TypedPlugInEntry<TCreateFilmPlayer>(
        QString::fromLatin1(FilmPlugInFile), FilmPlugInInterface, FilmPlugInCreateExport,
        QCoreApplication::translate("FilmPlayerPlugIn", "Das Abspielen von Filmen"));
    return std::unique_ptr<TFilmPlayer>(create());
}
