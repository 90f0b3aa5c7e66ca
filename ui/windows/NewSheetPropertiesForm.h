#pragma once

// TNewSheetPropertiesForm, "Programmeinstellungen": the per-user settings. The page "Neue Zeichnung" of the
// sheet-properties base holds the defaults of new drawings, with the time scale of a new path-time diagram
// added; further pages hold the company data of new title blocks ("Schriftfeld"), the mouse wheel and the
// start-up font, text size and pen width ("Allgemein"), the update check ("Update") and the user columns of
// the parts list ("Nutzerdaten"). Nothing changes before Ok, which writes every value into the settings.

#include "ui/dialogs/SheetPropertiesDialogs.h"

#include <array>
#include <cstdint>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TNewSheetPropertiesForm : public TBasePropertiesForm {
    Q_OBJECT
public:
    // The columns of the user-field grid.
    enum { UserFieldNameColumn = 0, UserFieldSummaryColumn = 1 };

    explicit TNewSheetPropertiesForm(QWidget* owner = nullptr);

    // The fonts offered: the installed scalable families and the names that have a substitute, sorted.
    static QStringList AvailableFontNames();

    // The handlers of the pages' controls.
    void AddMarkerButtonClick();
    void DeleteMarkerButtonClick();
    void UpdateCompanyControls();
    void CompanyLogoFilenameEditChange();
    void CheckUpdateCheckButtonClick();

protected:
    void Initialize() override;
    void Apply() override;

    TFormatEdit* m_widthPerSecondEdit = nullptr;
    QRadioButton* m_noCompanyRadioButton = nullptr;
    QRadioButton* m_companyAsTextRadioButton = nullptr;
    QRadioButton* m_companyAsLogoRadioButton = nullptr;
    QPlainTextEdit* m_companyMemo = nullptr;
    QLineEdit* m_companyLogoFilenameEdit = nullptr;
    QPushButton* m_companyLogoBrowseButton = nullptr;
    QLabel* m_companyLogoImage = nullptr;
    QComboBox* m_mouseWheelActionComboBox = nullptr;
    QComboBox* m_fontNameComboBox = nullptr;
    QComboBox* m_textSizeComboBox = nullptr;
    QComboBox* m_penWidthComboBox = nullptr;
    QCheckBox* m_checkUpdateCheckButton = nullptr;
    QLabel* m_checkPeriodLabel1 = nullptr;
    TFormatEdit* m_checkPeriodEdit = nullptr;
    QLabel* m_checkPeriodLabel2 = nullptr;
    QTableWidget* m_userFieldGrid = nullptr;
    QPushButton* m_addMarkerButton = nullptr;
    QPushButton* m_deleteMarkerButton = nullptr;

private:
    void buildDrawingRows();
    void buildCompanyPage();
    void buildGeneralPage();
    void buildUpdatePage();
    void buildUserFieldPage();
    QWidget* newPage(const QString& name, const QString& caption);
    void browseCompanyLogo();
    void sortUserFields(int column);
    void appendUserFieldRow(const QString& name, bool useAsSummary);

    void loadPaperSettings();
    void loadGeneralSettings();
    void loadUserFields();
    void loadCompanySettings();
    void applyPaperSettings();
    void applyGeneralSettings();
    void applyUserFields();
    void applyCompanySettings();
};
