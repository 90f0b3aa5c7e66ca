#pragma once

// TTitleBlockDialogForm: the dialog "Schriftfeld" that edits a document's title block. Every control on the
// main panel is named like the title-block property it shows (matched ignoring case); the company text
// and the logo file lie on the two pages of the company notebook, of which the "Logo" check box shows one.
// The memos break lines on Enter.

#include "ui/BaseDialog.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class TLTitleBlock;

class TTitleBlockDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static constexpr int CompanyMaxLines = 3;
    static constexpr int DescriptionMaxLines = 5;
    static constexpr int DrawingNumberMaxLines = 3;
    // The filter of the logo's file dialog.
    static QString LogoFileFilter();

    explicit TTitleBlockDialogForm(QWidget* owner = nullptr);

    // Shows the dialog for the title block and copies the values back on Ok.
    static void EditTitleBlock(QWidget* owner, TLTitleBlock* titleBlock);

    void CopyFromTitleBlock(TLTitleBlock* titleBlock);
    // Writes every value through the title block's setters; a changed logo file name reloads the logo.
    void CopyToTitleBlock(TLTitleBlock* titleBlock);

    bool LogoChanged() const { return m_logoChanged; }

protected:
    // Removes trailing blank lines from the memos and asks before taking memos with too many lines.
    bool Validate() override;

private:
    void buildControls();
    void buildChangeRows(QGridLayout* grid);
    void buildEditorRows(QGridLayout* grid);
    void buildSheetFields(QGridLayout* grid);
    void buildCompanyNotebook();
    QLineEdit* addEdit(const QString& name, const QString& hint);
    QPlainTextEdit* addMemo(QWidget* parent, const QString& name, const QString& hint);
    void browseLogoFile();
    // The controls that show a property, the logo check box first.
    QList<QWidget*> boundControls() const;

    void UseCompanyLogoClick();
    void LogoFilenameChange();

    QCheckBox* m_useCompanyLogo = nullptr;
    QStackedWidget* m_companyNotebook = nullptr;
    QPlainTextEdit* m_company = nullptr;
    QLineEdit* m_logoFilename = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPlainTextEdit* m_drawingNumber = nullptr;
    bool m_logoChanged = false;
};
