#pragma once

#include <QByteArray>
#include <QtGlobal>

// Chooses Qt Multimedia's FFmpeg backend, the one the program ships and is tested with, whatever
// QT_MEDIA_BACKEND names: Debian's GStreamer backend cannot take MPEG program streams apart without
// further plug-in packages and crashes in the film window. Call it before the first media object is made
// (before the application object in the program).
inline void SelectFilmBackend() {
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
