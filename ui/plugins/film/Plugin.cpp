// The exports of the film player's plug-in.

#include "ui/content/FilmPlayerPlugIn.h"

extern "C" __attribute__((visibility("default"))) const char* ZelPlugInInterface() {
    return FilmPlugInInterface;
}

extern "C" __attribute__((visibility("default"))) TFilmPlayer* ZelCreateFilmPlayer() {
    return new TMediaFilmPlayer;
}
