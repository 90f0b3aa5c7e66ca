#pragma once

// TDictionaryDialogForm: the technical dictionary ("Wörterbuch") over the content database. The direction of
// translation (German to English or back) chooses the source language; a letter tab lists the entries whose
// upper-case form begins with that letter, the tab "*" every entry, and the search box lists the entries that
// contain its text without regard to case. The grid shows the content module's DictionaryQuery, which is
// closed again when the window closes.
//
// The three change handlers never run inside each other (the busy flag). Without a readable content
// database (none, or one without the dictionary tables) the window says so once as it opens and then shows
// an empty list; a statement that fails later says the same once through the central exception handler.
// The database engine's own text is never shown.

#include "ui/BaseDialog.h"

#include <QVariantList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class TMainDataModule;

class TDictionaryDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    // The tab that lists every entry, the last of the 27.
    static constexpr int AllEntriesTab = 26;

    // content: the content module whose query the window shows; the program's one when null.
    explicit TDictionaryDialogForm(QWidget* owner = nullptr, TMainDataModule* content = nullptr);
    ~TDictionaryDialogForm() override;

    QComboBox* LanguageComboBox() const { return m_languageComboBox; }
    QLineEdit* SearchEdit() const { return m_searchEdit; }
    QButtonGroup* DictionaryTabControl() const { return m_tabs; }
    QTableView* DictionaryDBGrid() const { return m_grid; }
    QSqlQueryModel* DictionaryQuery() const { return m_query; }
    bool Busy() const { return m_busy; }
    // Whether the content database can give the dictionary's entries.
    bool Available() const { return m_available; }
    // What the window says when the dictionary cannot be listed.
    static QString UnavailableMessage();
    // The caption of the selected tab ("A" .. "Z", "*").
    QString SelectedTab() const;

    void LanguageComboBoxChange();
    void SearchEditChange();
    void DictionaryTabControlChange();

protected:
    void FormClose();
    void done(int result) override;

private:
    void buildControls();
    QWidget* buildTabs();
    // The source language of the selected direction (7 or 9).
    int sourceLanguage() const;
    // Runs the dictionary statement with condition (bound values in order) and the fixed order.
    void runQuery(const QString& condition, const QVariantList& values);
    // Runs change with the busy flag set, unless it is set already; the flag is cleared whatever happens
    // and an error goes to the central exception handler.
    void guarded(const std::function<void()>& change);

    TMainDataModule* m_content = nullptr;
    QSqlQueryModel* m_query = nullptr;
    QComboBox* m_languageComboBox = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QButtonGroup* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    bool m_busy = false;
    bool m_available = false;
};
