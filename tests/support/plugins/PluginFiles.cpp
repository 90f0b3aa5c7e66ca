/*
 * Hands tests the paths of the built plug-in libraries, which come in as string-literal macros,
 * and copies a library into a folder.
 */
#include "PluginFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

QString kvPluginFile() {
    return QStringLiteral(ZEL_IO_KV_FILE);
}

QString qmPluginFile() {
    return QStringLiteral(ZEL_IO_QM_FILE);
}

QString fakePluginFile() {
    return QStringLiteral(ZEL_FAKE_PLUGIN_FILE);
}

QString noExportPluginFile() {
    return QStringLiteral(ZEL_NOEXPORT_PLUGIN_FILE);
}

QString throwingPluginFile() {
    return QStringLiteral(ZEL_THROWING_PLUGIN_FILE);
}

void installPlugin(const QString& source, const QString& folder, const QString& name) {
    const QString target = QDir(folder).filePath(name);
    // QFile::copy never overwrites, so a name already taken in folder fails the test too.
    EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString() << " -> " << target.toStdString();
}
