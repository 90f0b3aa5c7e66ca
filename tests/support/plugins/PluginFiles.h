#pragma once

// The libraries that the plug-in and hardware tests put into a test program folder.

#include <QString>

QString kvPluginFile();
QString qmPluginFile();
QString fakePluginFile();
QString noExportPluginFile();
// A plug-in whose entry or interface throws as its setup says.
QString throwingPluginFile();

// Copies a built library into folder under name; fails the calling test when it cannot. A copy is a file
// of its own, so two copies of one library load as two plug-ins.
void installPlugin(const QString& source, const QString& folder, const QString& name);
