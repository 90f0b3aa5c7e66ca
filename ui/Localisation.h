#pragma once

// TLocalisation: the user-interface language of the program. German is built in; every other language is a
// file "ZEL.<code>.qm" in the language folder (the program's folder). Switching exchanges the program's
// translator and Qt's own one and makes the language the default locale, so GetPrimaryLanguage answers its
// id; Qt then sends every widget a LanguageChange, on which the forms set their texts again
// (RetranslateForm).
//
// Before a property of a form is translated, the installed translator filter is asked; a property it
// excludes keeps its value.

#include <QList>
#include <QMetaProperty>
#include <QString>

class QObject;
class QTranslator;
class QWidget;

class TLocalisation {
public:
    static constexpr int GermanLanguageId = 7;

    struct TLanguage {
        QString code;       // "de" for the built-in German, else the file's code ("en", "fr", ...)
        QString nativeName; // the language's own name
        int id;             // the primary language id (7 German, 9 English, ...)
    };

    // The program's one localisation; its folder is the program's.
    static TLocalisation& Instance();

    explicit TLocalisation(QString folder);
    ~TLocalisation();
    TLocalisation(const TLocalisation&) = delete;
    TLocalisation& operator=(const TLocalisation&) = delete;

    QString Folder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    // German first, then one per language file of the folder, by file name.
    QList<TLanguage> Languages() const;
    // The code of the current language ("de" while German is shown).
    QString CurrentCode() const { return m_currentCode; }
    // Switches to the language of code; false when its file cannot be loaded, and nothing changes.
    bool SwitchTo(const QString& code);
    // Switches to the language with the primary id; false when no language has it.
    bool SwitchToLanguageId(int id);

private:
    static int primaryLanguageId(const QString& code);
    void exchangeTranslators(QTranslator* program, QTranslator* qt);

    QString m_folder;
    QString m_currentCode = QStringLiteral("de");
    QTranslator* m_programTranslator = nullptr;
    QTranslator* m_qtTranslator = nullptr;
};

// Sets the texts of form and of every object on it again through the current translation, asking the
// translator filter first. Texts the program set since the last call are taken as the new source texts.
void RetranslateForm(QWidget* form);
