/*
 * Switches the language by loading two translators, the program's and Qt's, and installing them in
 * place of the previous pair, which TLocalisation owns and deletes. The language list is read from
 * the folder at each call, so a file added while the program runs is found. RetranslateForm walks
 * a form and its children and translates a fixed set of string properties. Each object carries its
 * source text and the text last shown as dynamic properties, so the walk can be repeated from
 * language to language without translating a translation.
 */
#include "ui/Localisation.h"

#include "cad/utils/Utils.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>

namespace {

const QString programFilePrefix = QStringLiteral("ZEL.");
const QString fileSuffix = QStringLiteral(".qm");

// The properties that hold texts meant for the user; edits are left out, their text is the user's.
const char* const textProperties[] = {"windowTitle", "title",     "text",
                                      "toolTip",     "statusTip", "placeholderText"};

// Where a text came from and what it was last set to, kept on the object.
QByteArray sourceKey(const char* name) {
    return QByteArrayLiteral("zelSourceText.") + name;
}
QByteArray shownKey(const char* name) {
    return QByteArrayLiteral("zelShownText.") + name;
}

bool holdsUserText(const QObject* object) {
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object);
}

// The translation of source in the context of a class of owner's class chain; empty when none has one.
QString translatedFor(const QObject* owner, const QByteArray& text, const QString& source) {
    for (const QMetaObject* meta = owner->metaObject(); meta; meta = meta->superClass()) {
        // translate() hands the source back when a context has no entry, so an equal result counts
        // as not found and the search goes on in the base class.
        const QString result = QCoreApplication::translate(meta->className(), text.constData());
        if (result != source)
            return result;
    }
    return {};
}

// The translation of source in the context of the form's class or of one of its bases; a text that a widget
// of the form set itself is found in the context of that widget's classes.
QString translated(const QWidget* form, const QObject* object, const QString& source) {
    const QByteArray text = source.toUtf8();
    // The form comes first, so its wording wins where both contexts translate the same text.
    for (const QObject* owner : {static_cast<const QObject*>(form), object}) {
        const QString result = translatedFor(owner, text, source);
        if (!result.isEmpty())
            return result;
    }
    return source;
}

void retranslateProperty(QWidget* form, QObject* object, const QMetaProperty& property) {
    const TTranslatorFilterFunction filter = UiServices().TranslatorFilter;
    // True from the filter means excluded: the property is neither changed nor remembered.
    if (filter && filter(form, object, property, false))
        return;
    const char* name = property.name();
    const QString current = property.read(object).toString();
    QString source = object->property(sourceKey(name)).toString();
    // With "Datei" translated to "File", the next call finds current equal to the shown text and
    // starts again from "Datei". Had the program set "Neu" in between, current would differ from
    // "File" and "Neu" would become the source.
    if (source.isEmpty() || current != object->property(shownKey(name)).toString())
        source = current;
    if (source.isEmpty())
        return;
    const QString text = translated(form, object, source);
    object->setProperty(sourceKey(name), source);
    object->setProperty(shownKey(name), text);
    if (text != current)
        property.write(object, text);
}

void retranslateObject(QWidget* form, QObject* object) {
    // The whole object is skipped, so the tool tip and placeholder of an edit keep their values
    // too.
    if (holdsUserText(object))
        return;
    const QMetaObject* meta = object->metaObject();
    for (const char* name : textProperties) {
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (property.metaType().id() == QMetaType::QString && property.isWritable())
            retranslateProperty(form, object, property);
    }
}

} // namespace

TLocalisation& TLocalisation::Instance() {
    static TLocalisation localisation(QCoreApplication::applicationDirPath());
    return localisation;
}

TLocalisation::TLocalisation(QString folder) : m_folder(std::move(folder)) {}

TLocalisation::~TLocalisation() {
    exchangeTranslators(nullptr, nullptr);
}

int TLocalisation::primaryLanguageId(const QString& code) {
    // GetPrimaryLanguage reads the default locale; ask it for the code's locale and put the default back.
    const QLocale previous;
    QLocale::setDefault(QLocale(code));
    const int id = GetPrimaryLanguage();
    QLocale::setDefault(previous);
    return id;
}

QList<TLocalisation::TLanguage> TLocalisation::Languages() const {
    const QLocale german(QLocale::German);
    QList<TLanguage> languages{{QStringLiteral("de"), german.nativeLanguageName(), GermanLanguageId}};
    const QStringList files = QDir(m_folder).entryList({programFilePrefix + QStringLiteral("*") + fileSuffix},
                                                       QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // For "ZEL.en.qm" this is mid(4, 9 - 4 - 3), which gives "en".
        const QString code =
            file.mid(programFilePrefix.size(), file.size() - programFilePrefix.size() - fileSuffix.size());
        // The pattern also matches "ZEL..qm", whose code is empty, and a "ZEL.de.qm", which would
        // list German twice.
        if (code.isEmpty() || code == QStringLiteral("de"))
            continue;
        languages.append({code, QLocale(code).nativeLanguageName(), primaryLanguageId(code)});
    }
    return languages;
}

bool TLocalisation::SwitchTo(const QString& code) {
    const bool german = code == QStringLiteral("de");
    QTranslator* program = nullptr;
    if (!german) {
        program = new QTranslator;
        // Loading comes before any change of state, so a failure leaves the current language fully
        // in place.
        if (!program->load(QDir(m_folder).filePath(programFilePrefix + code + fileSuffix))) {
            delete program;
            return false;
        }
    }
    auto* qt = new QTranslator;
    // Qt's own file is optional: without it the switch still succeeds and only Qt's texts stay
    // untranslated.
    if (!qt->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        qt = nullptr;
    }
    // Locale and code are set before the translators are installed, because installing sends the
    // LanguageChange whose handlers may ask for either.
    QLocale::setDefault(QLocale(code));
    m_currentCode = code;
    exchangeTranslators(program, qt);
    return true;
}

bool TLocalisation::SwitchToLanguageId(int id) {
    for (const TLanguage& language : Languages()) {
        // The first match wins, so German, first in the list, is taken for its id before any file
        // with the same one.
        if (language.id == id)
            return SwitchTo(language.code);
    }
    return false;
}

void TLocalisation::exchangeTranslators(QTranslator* program, QTranslator* qt) {
    for (QTranslator* old : {m_programTranslator, m_qtTranslator}) {
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    m_programTranslator = program;
    m_qtTranslator = qt;
    // Qt searches the translator installed last first, so the program's texts take precedence over
    // Qt's.
    for (QTranslator* translator : {qt, program}) {
        if (translator)
            QCoreApplication::installTranslator(translator);
    }
}

void RetranslateForm(QWidget* form) {
    retranslateObject(form, form);
    // findChildren descends through all levels but leaves out the form itself, hence the separate
    // call above.
    for (QObject* object : form->findChildren<QObject*>())
        retranslateObject(form, object);
}
