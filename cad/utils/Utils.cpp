/*
 * Wraps Qt, the C library and the /proc file system in small free functions for paths, file lists,
 * strings, classes, processes and account data. A miss comes back as a plain value, such as -1,
 * the unchanged text or an empty result, rather than as an exception. The named stacks are the one
 * state that changes between calls, and a push must come before the pop that takes its value.
 * ShellExecuteAndWait joins the process helpers: it picks the program, starts it detached and then
 * polls /proc for its end.
 */
#include "Utils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

QString AddTrailingBackslash(const QString& text) {
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

QString GetExePath() {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return AddTrailingBackslash(QFileInfo(exe).absolutePath());
}

QString GetExeVersion() {
    return QStringLiteral(ZEL_VERSION);
}

QString StripFileExt(const QString& text) {
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? text.left(dot) : text;
}

int GetFileList(const QString& mask, const QString& folder, bool includeEmpty, QStringList& list) {
    list.clear();
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // The mask is matched by the C library: a folder's name filter would build and compile a regular
    // expression first, which costs more than listing a program folder.
    const QByteArray pattern = QFile::encodeName(mask);
    std::vector<std::pair<QByteArray, QString>> found;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        QByteArray name = QFile::encodeName(entry.fileName());
        // With flags of 0 a leading dot is matched by "*" too, so the hidden files asked for above
        // also pass a mask of "*".
        if (fnmatch(pattern.constData(), name.constData(), 0) != 0)
            continue;
        if (includeEmpty || entry.size() > 0)
            found.emplace_back(std::move(name), entry.absoluteFilePath());
    }
    // Pairs compare by the encoded name first, so "B.txt" comes before "a.txt": the byte 0x42 is
    // less than 0x61.
    std::sort(found.begin(), found.end());
    for (const auto& [name, path] : found)
        list.append(path);
    return static_cast<int>(list.size());
}

QDateTime GetFileDateTime(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return {};
    return info.lastModified();
}

int IndexOfClass(const QMetaObject* cls, const QList<const QMetaObject*>& classes) {
    for (qsizetype i = 0; i < classes.size(); ++i) {
        // The order of the list decides: for a QWidget class, a list of QObject then QWidget gives
        // 0, so derived classes belong before their bases. Null entries are skipped but still
        // count in the index.
        if (cls && classes[i] && cls->inherits(classes[i]))
            return static_cast<int>(i);
    }
    return -1;
}

int IndexOfObjectClass(const QObject* object, const QList<const QMetaObject*>& classes) {
    return object ? IndexOfClass(object->metaObject(), classes) : -1;
}

int IndexOfStr(const QString& text, const QStringList& strings) {
    return static_cast<int>(strings.indexOf(text));
}

QString StrBefore(const QString& text, QChar ch) {
    const qsizetype at = text.indexOf(ch);
    return at < 0 ? text : text.left(at);
}

// Cut at the first match, "a=b=c" with '=' gives "b=c" here and "a" in StrBefore. Without a match
// both return the whole text, so the two results are then equal.
QString StrAfter(const QString& text, QChar ch) {
    const qsizetype at = text.indexOf(ch);
    return at < 0 ? text : text.mid(at + 1);
}

QString RemoveTrailingComma(const QString& text) {
    return text.endsWith(QLatin1Char(',')) ? text.chopped(1) : text;
}

QString RemoveTrailingCRLF(const QString& text) {
    return text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text;
}

QString RemoveTrailingDots(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == QLatin1Char('.'))
        --length;
    return text.left(length);
}

QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) {
    const qsizetype at = oldText.isEmpty() ? -1 : text.indexOf(oldText);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, oldText.size(), newText);
}

bool SamePath(const QString& path1, const QString& path2) {
    const QFileInfo info1(path1);
    const QFileInfo info2(path2);
    // The folder test comes first because canonicalFilePath gives an empty string for a missing
    // path, and two missing paths would then compare as equal.
    if (path1.isEmpty() || path2.isEmpty() || !info1.isDir() || !info2.isDir())
        return false;
    return info1.canonicalFilePath() == info2.canonicalFilePath();
}

namespace {

// The named value stacks, created on first use and freed with every value still on them at exit.
QHash<QString, QList<QVariant>>& namedStacks() {
    static QHash<QString, QList<QVariant>> stacks;
    return stacks;
}

} // namespace

QVariant PushNamedValue(const QString& name, const QVariant& pushed, const QVariant& result) {
    namedStacks()[name].append(pushed);
    return result;
}

QVariant PopNamedValue(const QString& name) {
    auto& stacks = namedStacks();
    const auto it = stacks.find(name);
    if (it == stacks.end())
        return {};
    // A stack found here has at least one value, which takeLast needs: a push creates the stack
    // and fills it, and the pop that empties it erases it.
    const QVariant value = it->takeLast();
    if (it->isEmpty())
        stacks.erase(it);
    return value;
}

namespace {

bool isProgram(const QString& file) {
    const QFileInfo info(file);
    // Folders usually carry the executable permission as well, so the test for a plain file keeps
    // them out and leaves them to xdg-open.
    return info.isFile() && info.isExecutable();
}

// Whether the process still runs: it exists and has not ended as a zombie.
bool processRuns(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The line reads like "12 (name) S 1 ...", and the name may itself hold spaces or parentheses,
    // so the last ")" marks its end and the state letter stands two places on. A line too short
    // for that counts as ended.
    const qsizetype end = line.lastIndexOf(')');
    const char state = end >= 0 && end + 2 < line.size() ? line[end + 2] : 'X';
    return state != 'Z' && state != 'X';
}

// Processes the application's events until the process has ended, the application closes down or the
// deadline has passed; a process still running then goes on running on its own.
void waitForProcess(qint64 pid, QDeadlineTimer deadline) {
    while (processRuns(pid) && !deadline.hasExpired() && !QCoreApplication::closingDown()) {
        // Events get up to 10 ms, then the thread sleeps 10 ms so that the loop does not spin. A
        // detached process is no child of this one, so its end is found by polling rather than by
        // waiting on it.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

} // namespace

bool ShellExecuteAndWait(const QString& file, const QStringList& parameters, const QString& folder, bool wait,
                         std::chrono::milliseconds waitLimit) {
    // Taken before the start, so the time spent launching counts towards the limit.
    const QDeadlineTimer deadline(waitLimit);
    QString program = file;
    QStringList arguments = parameters;
    if (!isProgram(file)) {
        program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        arguments = {file};
        if (program.isEmpty())
            return false;
    }
    // Started on its own, so that the program neither has to keep it nor ends it when it closes.
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, folder, &pid))
        return false;
    // For a document, pid is that of xdg-open, so the wait ends with the opener, which may be
    // earlier than the viewer it started.
    if (wait)
        waitForProcess(pid, deadline);
    return true;
}

QString GetRegisteredOwner() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account can return 0 with found left null, so both are tested. The strings behind
    // found lie in buffer, which must outlive their use below.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return qEnvironmentVariable("USER");
    // The first field of the account's user information is the full name.
    const QString fullName =
        StrBefore(QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : ""), QLatin1Char(',')).trimmed();
    return fullName.isEmpty() ? QString::fromLocal8Bit(found->pw_name) : fullName;
}

namespace {

// One row of a table searched from the top. Languages may share an identifier, as Croatian,
// Serbian and Bosnian share 0x1A, so a number cannot be turned back into one language.
struct LanguageId {
    QLocale::Language language;
    int primaryId;
};

// The primary language identifiers of Windows (the low 10 bits of a Windows language identifier).
constexpr LanguageId languageIds[] = {
    {QLocale::Arabic, 0x01},
    {QLocale::Bulgarian, 0x02},
    {QLocale::Catalan, 0x03},
    {QLocale::Chinese, 0x04},
    {QLocale::Czech, 0x05},
    {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},
    {QLocale::Greek, 0x08},
    {QLocale::English, 0x09},
    {QLocale::Spanish, 0x0A},
    {QLocale::Finnish, 0x0B},
    {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},
    {QLocale::Hungarian, 0x0E},
    {QLocale::Icelandic, 0x0F},
    {QLocale::Italian, 0x10},
    {QLocale::Japanese, 0x11},
    {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},
    {QLocale::NorwegianBokmal, 0x14},
    {QLocale::NorwegianNynorsk, 0x14},
    {QLocale::Polish, 0x15},
    {QLocale::Portuguese, 0x16},
    {QLocale::Romansh, 0x17},
    {QLocale::Romanian, 0x18},
    {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},
    {QLocale::Serbian, 0x1A},
    {QLocale::Bosnian, 0x1A},
    {QLocale::Slovak, 0x1B},
    {QLocale::Albanian, 0x1C},
    {QLocale::Swedish, 0x1D},
    {QLocale::Thai, 0x1E},
    {QLocale::Turkish, 0x1F},
    {QLocale::Urdu, 0x20},
    {QLocale::Indonesian, 0x21},
    {QLocale::Ukrainian, 0x22},
    {QLocale::Belarusian, 0x23},
    {QLocale::Slovenian, 0x24},
    {QLocale::Estonian, 0x25},
    {QLocale::Latvian, 0x26},
    {QLocale::Lithuanian, 0x27},
    {QLocale::Persian, 0x29},
    {QLocale::Vietnamese, 0x2A},
    {QLocale::Armenian, 0x2B},
    {QLocale::Basque, 0x2D},
    {QLocale::Macedonian, 0x2F},
};

} // namespace

int GetPrimaryLanguage() {
    const QLocale::Language language = QLocale().language();
    // Countries play no part: German for Austria and German for Germany both give 7.
    for (const LanguageId& id : languageIds) {
        if (id.language == language)
            return id.primaryId;
    }
    return 0;
}

bool IsWindowsXPOrLater() {
    return true;
}
