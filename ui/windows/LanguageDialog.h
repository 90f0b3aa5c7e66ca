#pragma once

// TLanguageDialogForm: the choice of the user-interface language. The list holds the built-in German first
// and then every language whose resource file the localisation finds, each under its own name with its
// language id as item data; the current language is selected. Ok switches to the selected language.

#include "ui/BaseDialog.h"

class QListWidget;
class TLocalisation;

class TLanguageDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    // The role of an item's language code ("de" for the built-in German).
    static constexpr int CodeRole = Qt::UserRole + 1;

    // localisation: whose languages are listed and switched; the program's one when null.
    explicit TLanguageDialogForm(QWidget* owner = nullptr, TLocalisation* localisation = nullptr);

    QListWidget* LanguageListBox() const { return m_list; }

protected:
    void Apply() override;

private:
    void FormCreate();

    TLocalisation& m_localisation;
    QListWidget* m_list = nullptr;
};
