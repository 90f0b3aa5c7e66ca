#pragma once

// Every settings test runs in a home folder of its own: the user's configuration, documents and data
// folders and the system-wide data folders all point into a temporary folder, so that no test touches the
// real home. The locale is fixed to US English, so that dates and the language id do not depend on the
// machine.

#include "tests/support/NamedCases.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("invalid date"));
}

using NamedCases::CaseName;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(home("local-share") + QLatin1Char(':') + home("share")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A path below the temporary home.
    QString home(const QString& relativePath) const { return m_home.filePath(relativePath); }
    QString settingsFolder() const { return home("config/Tavrel/ZEL2/Settings"); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/Zel.ini"); }

    static void writeFile(const QString& fileName, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray& bytes) const { writeFile(settingsFile(), bytes); }
    QByteArray readSettings() const { return readFile(settingsFile()); }

    // The lines of one section of the written settings file (its header excluded).
    QStringList writtenSection(const QString& section) const {
        QStringList lines;
        bool inSection = false;
        for (const QString& line : QString::fromUtf8(readSettings()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('[')))
                inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            else if (inSection)
                lines.append(line);
        }
        return lines;
    }

    QTemporaryDir m_home;
};
