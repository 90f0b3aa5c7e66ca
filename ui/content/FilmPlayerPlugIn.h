#pragma once

// The film window's real player comes from the plug-in "ZEL_Media.so", loaded when the first player is
// made.

#include "ui/content/FilmBackend.h"
#include "ui/content/MPGViewerPlayer.h"

#include <memory>

// Makes Qt Multimedia's player; raises EPlugInError when the plug-in is missing.
std::unique_ptr<TFilmPlayer> CreateFilmPlayer();

// What the plug-in exports: the interface identity and the entry that makes a player, which the caller
// owns.
inline constexpr char FilmPlugInFile[] = "ZEL_Media.so";
inline constexpr char FilmPlugInInterface[] = "ZEL.FilmPlayer/1";
inline constexpr char FilmPlugInCreateExport[] = "ZelCreateFilmPlayer";
using TCreateFilmPlayer = TFilmPlayer* (*)();
