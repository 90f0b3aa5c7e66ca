#pragma once

// TNotepadForm: the notepad over the notes of the user library. A list of the note titles at the left, the
// current note's title and rich text at the right, a search strip above and a navigator (first, previous,
// next, last, insert, delete, edit, post, cancel) in the button strip. Changes are held until they are
// posted; moving to another note, searching and the close box post first, and a note refused for its empty
// title stays current. "&Schließen" and Escape ask whether pending changes are to be stored.

#include "ui/BaseDialog.h"

#include <array>
#include <functional>

class QDataWidgetMapper;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;
class TNoteBookTable;
class TRichTextEdit;
class TZelUserLibraryDataModule;

class TNotepadForm : public TBaseDialogForm {
    Q_OBJECT
public:
    enum TNavigateButton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel };
    static constexpr int NavigateButtonCount = 9;
    // The narrowest the list of titles can be made.
    static constexpr int MinimumGridWidth = 162;

    // library: whose notes are shown; the program's user library when null.
    explicit TNotepadForm(QWidget* owner = nullptr, TZelUserLibraryDataModule* library = nullptr);
    ~TNotepadForm() override;

    QLineEdit* SeekEdit() const { return m_seekEdit; }
    QRadioButton* SeekWithinTitleRadioButton() const { return m_seekWithinTitle; }
    QRadioButton* SeekAllRadioButton() const { return m_seekAll; }
    QPushButton* StartSearchButton() const { return m_startSearchButton; }
    QPushButton* CancelSearchButton() const { return m_cancelSearchButton; }
    QListView* DescriptionGrid() const { return m_grid; }
    QLineEdit* DescriptionEdit() const { return m_descriptionEdit; }
    TRichTextEdit* ContentRichEdit() const { return m_contentEdit; }
    QToolButton* NavigatorButton(TNavigateButton button) const { return m_navigator[button]; }

    // The row of the current note in the notes table; -1 when there is none.
    int CurrentRow() const;
    // Whether the current note is new or has changes that are not stored yet.
    bool IsEditing() const;
    // Stores the current note's changes; false (after the library's message) when they are refused.
    bool Post();
    // Drops the current note's changes (a new note goes away).
    void CancelEdit();
    // What the navigator's button does.
    void Navigate(TNavigateButton button);

    void StartSearchButtonClick();
    void CancelSearchButtonClick();

protected:
    bool Validate() override;
    // "&Schließen", the close box and Escape come here: all but the close box go the way of Ok.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildSearchStrip();
    QWidget* buildEditor();
    void buildNavigator();
    // Makes row the current note (clamped; -1 for none) and shows it.
    void showRow(int row);
    // The list was moved by the user: post, then follow, or go back when the post was refused.
    void listRowChanged(int row);
    // Posts, then runs change; nothing when the post is refused.
    void afterPost(const std::function<void()>& change);
    void insertNote();
    void deleteNote();
    void updateButtons();
    // Runs body under the event guard; answers false when it failed.
    static bool guarded(const std::function<void()>& body);

    TZelUserLibraryDataModule* m_library = nullptr;
    TNoteBookTable* m_table = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    QLineEdit* m_seekEdit = nullptr;
    QRadioButton* m_seekWithinTitle = nullptr;
    QRadioButton* m_seekAll = nullptr;
    QPushButton* m_startSearchButton = nullptr;
    QPushButton* m_cancelSearchButton = nullptr;
    QSplitter* m_splitter = nullptr;
    QListView* m_grid = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    TRichTextEdit* m_contentEdit = nullptr;
    std::array<QToolButton*, NavigateButtonCount> m_navigator{};
    bool m_followingList = false;
    bool m_closeBox = false;
};
