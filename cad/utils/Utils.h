#pragma once

// Small general routines used all over the program: folder and file names, the program's version,
// file lists by mask, string splitting and trimming, searches in short lists, named value stacks,
// starting a program or document, the account owner and the user-interface language.
//
// Folder names use "/" as separator; a folder name handed out by these routines ends with "/".

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>

struct QMetaObject;
class QObject;

// AText with "/" appended, unless AText is empty or already ends with "/".
QString AddTrailingBackslash(const QString& text);

// The folder of the running executable (read from the process, never from the working folder or
// argv[0]), with a trailing "/".
QString GetExePath();

// The program's own version: four numbers with dots.
QString GetExeVersion();

// The text before the last "."; the whole text when there is no "." or it is the first character.
QString StripFileExt(const QString& text);

// Empties list; when folder exists, adds the full path of every plain file in it whose name matches
// mask ("*" and "?" wildcards, case-sensitive as file names are here), files of 0 bytes only when
// includeEmpty. The paths come sorted by the bytes of their names, because the order in which the
// file system lists a folder is arbitrary. Returns the number of paths.
int GetFileList(const QString& mask, const QString& folder, bool includeEmpty, QStringList& list);

// The local date and time of the file's last write; a null date-time when the file does not exist
// or is a folder.
QDateTime GetFileDateTime(const QString& fileName);

// The index of the first element of items equal to value; -1 when none.
template <typename T, typename Range> int IndexOfPointer(const T* value, const Range& items) {
    int index = 0;
    for (const auto& item : items) {
        if (item == value)
            return index;
        ++index;
    }
    return -1;
}

template <typename Range> int IndexOfObject(const QObject* value, const Range& items) {
    return IndexOfPointer(value, items);
}

// The index of the first class of classes from which cls inherits (itself included); -1 when none.
int IndexOfClass(const QMetaObject* cls, const QList<const QMetaObject*>& classes);
// The same for the class of object.
int IndexOfObjectClass(const QObject* object, const QList<const QMetaObject*>& classes);
// The index of the first string equal to text (exact, case-sensitive); -1 when none.
int IndexOfStr(const QString& text, const QStringList& strings);

// The text before / after the first ch; the whole text when ch does not occur.
QString StrBefore(const QString& text, QChar ch);
QString StrAfter(const QString& text, QChar ch);

// Without one "," at the end.
QString RemoveTrailingComma(const QString& text);
// Without one CR LF at the end.
QString RemoveTrailingCRLF(const QString& text);
// Without every "." at the end.
QString RemoveTrailingDots(const QString& text);
// text with the first occurrence of oldText replaced by newText; unchanged when absent.
QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText);

// True when both name existing folders and they are the same place (canonical paths compared).
bool SamePath(const QString& path1, const QString& path2);

// Pushes a copy of pushed on the stack named name (created when missing) and returns result.
QVariant PushNamedValue(const QString& name, const QVariant& pushed, const QVariant& result);
// The value last pushed under name, taken off its stack; an invalid value when the name has no stack.
// A stack that becomes empty is removed with its name.
QVariant PopNamedValue(const QString& name);

// Starts file with the argument list parameters in folder (when not empty): a program when file is an
// executable, otherwise a document or address opened by the desktop's opener ("xdg-open"), which gets
// file as its only argument. No shell ever interprets the arguments. When wait, the Qt events are
// processed until the started process ends, the application closes down or waitLimit has passed
// (the process then goes on running). True when the start succeeded.
bool ShellExecuteAndWait(const QString& file, const QStringList& parameters, const QString& folder, bool wait,
                         std::chrono::milliseconds waitLimit = std::chrono::minutes(10));

// The full name of the account the program runs under (from the account's user information), else its
// login name.
QString GetRegisteredOwner();

// The primary language identifier of the program's current user-interface language (the default
// locale that a change of language sets): 7 for German, 9 for English, 0 for a language without one.
int GetPrimaryLanguage();

// Every system this program runs on is newer than the oldest one the program ever supported.
bool IsWindowsXPOrLater();
