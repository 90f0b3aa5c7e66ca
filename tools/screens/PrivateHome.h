#pragma once

// The process's own home for one run of zel-screens: the user's configuration, data, cache and runtime
// folders all point into a temporary folder, which is removed at the end, so the run neither reads nor
// changes the user's settings; the system-wide data folders are the distribution's. The windows paint on the
// offscreen platform with one screen of ScreenSize, so the main window opens maximised at that size on every
// machine.
//
// Construct it before the application object: the platform and the folders are read when that starts.

#include <QSize>
#include <QTemporaryDir>

class PrivateHome {
public:
    static constexpr QSize ScreenSize{1280, 800};

    // Raises ScreensError when the temporary folder cannot be made.
    PrivateHome();

    QString Path(const QString& relativePath) const { return m_folder.filePath(relativePath); }

private:
    void pointFoldersInside();
    void useOffscreenScreen();

    QTemporaryDir m_folder;
};
