#pragma once

// The film window's real player comes from the plug-in "ZEL_Media.so", loaded when the first player is
// made.

#include "ui/content/MPGViewerPlayer.h"

#include <memory>

// Makes Qt Multimedia's player; raises EPlugInError when the plug-in is missing.
std::unique_ptr<TFilmPlayer> CreateFilmPlayer();

// Chooses Qt Multimedia's FFmpeg backend, the one the program ships and is tested with, whatever
// QT_MEDIA_BACKEND names: Debian's GStreamer backend cannot take MPEG program streams apart without
// further plug-in packages and crashes in the film window. Call it before the first media object is made
// (before the application object in the program).
void SelectFilmBackend();

// What the plug-in exports: the interface identity and the entry that makes a player, which the caller
// owns.
inline constexpr char FilmPlugInFile[] = "ZEL_Media.so";
inline constexpr char FilmPlugInInterface[] = "ZEL.FilmPlayer/1";
inline constexpr char FilmPlugInCreateExport[] = "ZelCreateFilmPlayer";
using TCreateFilmPlayer = TFilmPlayer* (*)();
