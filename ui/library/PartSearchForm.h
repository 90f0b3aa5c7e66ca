#pragma once

// The symbol search: finds the entries of one part library by words in their names while the user types
// (300 ms after the last key), shows each hit with its folder path and a preview, and hands the chosen
// entry's drawing text back to the caller.

#include "ui/BaseDialog.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class TZelLibraryDataModule;

// One folder of a library with its path from the root ("/Root/Folder/Sub").
struct TFolderPath {
    QString path;
    int folderId = 0;
};

class TPartSearchForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static constexpr int SearchInterval = 300;
    static constexpr int MinimumSearchLength = 4;

    explicit TPartSearchForm(QWidget* owner = nullptr);

    // Searches library, whose search model the grid shows; paths are sorted here by folder id.
    void SetLibrary(TZelLibraryDataModule* library, QList<TFolderPath> paths);
    // The path of folder folderId; empty for an unknown id.
    QString PathOf(int folderId) const;

    QLineEdit* SeekEdit() const { return m_seekEdit; }
    QRadioButton* SeekANDRadioButton() const { return m_andButton; }
    QRadioButton* SeekORRadioButton() const { return m_orButton; }
    QPushButton* CancelSearchButton() const { return m_cancelSearchButton; }
    QTableView* SearchGrid() const { return m_grid; }
    QLabel* RecordcountLabel() const { return m_countLabel; }
    QTimer* SearchTimer() const { return m_searchTimer; }

    void SearchTimerTimer();
    void CancelSearchButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void growGridFont();
    void seekChanged();
    void clearSearch();
    void moveCursor(int rows);
    void insertCurrentHit();

    TZelLibraryDataModule* m_library = nullptr;
    QList<TFolderPath> m_paths;
    bool m_doubleClicked = false;
    QLineEdit* m_seekEdit = nullptr;
    QRadioButton* m_andButton = nullptr;
    QRadioButton* m_orButton = nullptr;
    QPushButton* m_cancelSearchButton = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_countLabel = nullptr;
    QTimer* m_searchTimer = nullptr;
};

// Lets the user search library modally. On OK answers true with the drawing text of the chosen hit in
// content; otherwise false with content empty. The search is closed and unhooked in every case.
bool ShowPartSearch(QWidget* owner, TZelLibraryDataModule* library, QString& content,
                    QList<TFolderPath> paths);
