/*
 * Edits the program settings on the drawing page of the base form and on four further tabs for
 * company, general options, updates and user fields. The constructor only creates widgets and
 * connects handlers; Initialize copies the values from ZelSettings() into them and Apply writes
 * them back, partly through one helper per group. The load helpers and their apply partners must
 * agree on codes and item order. The helpers use ZelSettings() without a test, so they may run
 * only after Initialize or Apply has found it non-null.
 */
#include "ui/windows/NewSheetPropertiesForm.h"

#include "cad/routines/Enumerations.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/FormatEdit.h"
#include "cad/widgets/LengthComboBox.h"
#include "model/settings/ZelSettings.h"
#include "ui/DesignWidths.h"
#include "ui/PenWidthPresets.h"
#include "ui/diagram/SettingsStateDiagramForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The "in Summenliste" cell: a check box that sorts by its state.
class TCheckItem : public QTableWidgetItem {
public:
    // ItemIsEditable is left out, so the cell can be ticked but no text typed into it.
    explicit TCheckItem(bool checked) {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Unchecked has a lower value than Checked, so an ascending sort puts unticked rows first.
    bool operator<(const QTableWidgetItem& other) const override { return checkState() < other.checkState(); }
};

// The lines of a memo as the user sees them: none for an empty memo, and a final line break starts no line.
QStringList memoLines(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    if (text.isEmpty())
        return {};
    // Just one break goes: A and B, each followed by a break, give two lines, while A followed by
    // two breaks gives A and an empty line. A memo with a lone break gives one empty line, unlike
    // an empty memo.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The text without one pair of surrounding double quotes.
QString withoutQuotes(const QString& text) {
    // The length test keeps a lone quote as it is, since that both starts and ends with one. A
    // text in two pairs of quotes keeps the inner pair.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

QLabel* newLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* newDropDownList(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

} // namespace

// The builders rely on the base constructor having made the drawing page and its tab control.
// Their order is the order of the tabs, as newPage appends. No setting is read here; the widgets
// keep their defaults until Initialize runs.
TNewSheetPropertiesForm::TNewSheetPropertiesForm(QWidget* owner) : TBasePropertiesForm(owner) {
    setObjectName(QStringLiteral("NewSheetPropertiesForm"));
    setWindowTitle(tr("Programmeinstellungen"));
    resize(width(), 460 + ButtonPanelHeight);
    buildDrawingRows();
    buildCompanyPage();
    buildGeneralPage();
    buildUpdatePage();
    buildUserFieldPage();
}

QWidget* TNewSheetPropertiesForm::newPage(const QString& name, const QString& caption) {
    auto* page = new QWidget(PageControl());
    page->setObjectName(name);
    PageControl()->addTab(page, caption);
    return page;
}

void TNewSheetPropertiesForm::buildDrawingRows() {
    m_grafcetNextStepLabel->setText(tr("Erster Schritt"));
    QGridLayout* grid = DrawingPageLayout();
    // The row count is taken before anything is added, so it is the first free row: with 9 rows in
    // use the time scale goes to row 9 and the GRAFCET group to row 10.
    const int row = grid->rowCount();
    m_widthPerSecondEdit = CreateWidthPerSecondEdit(DrawingPage(), QStringLiteral("WidhtPerSecondEdit"));
    auto* label = new QLabel(tr("X-Teilung Weg-Zeit-Diagramm"), DrawingPage());
    label->setBuddy(m_widthPerSecondEdit);
    grid->addWidget(label, row, 0, 1, 3);
    grid->addWidget(m_widthPerSecondEdit, row, 3);
    grid->addWidget(new QLabel(tr("mm/s"), DrawingPage()), row, 4);
    // The GRAFCET group moves below the time scale.
    QWidget* grafcetGroup = m_grafcetStepAutoNumberingCheckbox->parentWidget();
    // removeWidget takes the group out of the layout only; the widget lives on and is placed anew.
    // It spans five columns, as the row above it fills columns 0 to 4.
    grid->removeWidget(grafcetGroup);
    grid->addWidget(grafcetGroup, row + 1, 0, 1, 5);
}

void TNewSheetPropertiesForm::buildCompanyPage() {
    QWidget* page = newPage(QStringLiteral("CompanySheet"), tr("Schriftfeld"));
    auto* layout = new QGridLayout(page);
    m_noCompanyRadioButton = new QRadioButton(tr("Firma nicht in das Schriftfeld übernehmen"), page);
    m_noCompanyRadioButton->setObjectName(QStringLiteral("NoCompanyRadioButton"));
    m_companyAsTextRadioButton =
        new QRadioButton(tr("Firmenbezeichnung in das Schriftfeld übernehmen"), page);
    m_companyAsTextRadioButton->setObjectName(QStringLiteral("CompanyAsTextRadioButton"));
    m_companyAsTextRadioButton->setChecked(true);
    m_companyMemo = new QPlainTextEdit(page);
    m_companyMemo->setObjectName(QStringLiteral("CompanyMemo"));
    m_companyAsLogoRadioButton = new QRadioButton(tr("Firmenlogo in das Schriftfeld übernehmen"), page);
    m_companyAsLogoRadioButton->setObjectName(QStringLiteral("CompanyAsLogoRadioButton"));
    m_companyLogoFilenameEdit = new QLineEdit(page);
    m_companyLogoFilenameEdit->setObjectName(QStringLiteral("CompanyLogoFilenameEdit"));
    m_companyLogoBrowseButton = new QPushButton(QStringLiteral("..."), page);
    m_companyLogoBrowseButton->setObjectName(QStringLiteral("CompanyLogoBrowseButton"));
    m_companyLogoImage = new QLabel(page);
    m_companyLogoImage->setObjectName(QStringLiteral("CompanyLogoImage"));
    // CompanyLogoFilenameEditChange scales the logo to this size, so it must be fixed; a label
    // that followed its picture would feed back into the scaling.
    m_companyLogoImage->setFixedSize(255, 80);
    m_companyLogoImage->setAlignment(Qt::AlignCenter);

    layout->addWidget(m_noCompanyRadioButton, 0, 0, 1, 2);
    layout->addWidget(m_companyAsTextRadioButton, 1, 0, 1, 2);
    layout->addWidget(m_companyMemo, 2, 0, 1, 2);
    layout->addWidget(m_companyAsLogoRadioButton, 3, 0, 1, 2);
    layout->addWidget(m_companyLogoFilenameEdit, 4, 0);
    layout->addWidget(m_companyLogoBrowseButton, 4, 1);
    layout->addWidget(m_companyLogoImage, 5, 0, 1, 2);

    // A change of choice emits toggled twice, from the button that goes off and from the one that
    // goes on. UpdateCompanyControls reads the current states, so the last call leaves the
    // controls right.
    for (QRadioButton* button :
         {m_noCompanyRadioButton, m_companyAsTextRadioButton, m_companyAsLogoRadioButton})
        connect(button, &QRadioButton::toggled, this, &TNewSheetPropertiesForm::UpdateCompanyControls);
    connect(m_companyLogoFilenameEdit, &QLineEdit::textChanged, this,
            &TNewSheetPropertiesForm::CompanyLogoFilenameEditChange);
    connect(m_companyLogoBrowseButton, &QPushButton::clicked, this,
            &TNewSheetPropertiesForm::browseCompanyLogo);
}

void TNewSheetPropertiesForm::browseCompanyLogo() {
    const QString fileName = QFileDialog::getOpenFileName(
        this, QString(), m_companyLogoFilenameEdit->text(),
        tr("Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;"
           "Portable Network Graphics (*.png);;Bitmaps (*.bmp)"));
    // A cancelled dialog returns an empty name and leaves the old entry. Setting the text
    // refreshes the preview, because textChanged also fires when code changes the text.
    if (!fileName.isEmpty())
        m_companyLogoFilenameEdit->setText(fileName);
}

void TNewSheetPropertiesForm::buildGeneralPage() {
    QWidget* page = newPage(QStringLiteral("GeneralSheet"), tr("Allgemein"));
    auto* layout = new QGridLayout(page);
    m_mouseWheelActionComboBox = newDropDownList(page, QStringLiteral("MouseWheelActionComboBox"));
    // The position of an entry is its value: applyGeneralSettings casts the index to
    // Cad::TMouseWheelAction, and loadGeneralSettings sets it from the setting. A reordered or
    // inserted entry must match the enumeration.
    m_mouseWheelActionComboBox->addItems({tr("keine"), tr("Vergrößern/Verkleinern"), tr("Verschieben")});
    layout->addWidget(new QLabel(tr("Aktion bei Maus-Srollrad"), page), 0, 0);
    layout->addWidget(m_mouseWheelActionComboBox, 0, 1);
    layout->addWidget(new QLabel(tr("Voreinstellungen bei Programmstart:"), page), 1, 0, 1, 2);
    m_fontNameComboBox = newDropDownList(page, QStringLiteral("FontNameComboBox"));
    m_textSizeComboBox = newDropDownList(page, QStringLiteral("TextSizeComboBox"));
    m_penWidthComboBox = newDropDownList(page, QStringLiteral("PenWidthComboBox"));
    const std::pair<QString, QComboBox*> rows[] = {{tr("Schriftart"), m_fontNameComboBox},
                                                   {tr("Textgröße"), m_textSizeComboBox},
                                                   {tr("Linienstärke"), m_penWidthComboBox}};
    int row = 2;
    for (const auto& [caption, combo] : rows) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(combo);
        layout->addWidget(label, row, 0);
        layout->addWidget(combo, row++, 1);
    }
    layout->setRowStretch(row, 1);
}

void TNewSheetPropertiesForm::buildUpdatePage() {
    QWidget* page = newPage(QStringLiteral("UpdateSheet"), tr("Update"));
    auto* layout = new QGridLayout(page);
    m_checkUpdateCheckButton = new QCheckBox(tr("Nach Updates suchen"), page);
    m_checkUpdateCheckButton->setObjectName(QStringLiteral("CheckUpdateCheckButton"));
    m_checkPeriodLabel1 = newLabel(page, QStringLiteral("CheckPeriodLabel1"), tr("Prüfe auf Updates alle"));
    m_checkPeriodEdit = new TFormatEdit(page);
    m_checkPeriodEdit->setObjectName(QStringLiteral("CheckPeriodEdit"));
    m_checkPeriodEdit->BeginLoad();
    m_checkPeriodEdit->SetTypeFormat(tfInteger);
    m_checkPeriodEdit->SetMaxLength(7);
    m_checkPeriodEdit->EndLoad();
    m_checkPeriodLabel2 = newLabel(page, QStringLiteral("CheckPeriodLabel2"), tr("Tage"));
    layout->addWidget(m_checkUpdateCheckButton, 0, 0, 1, 3);
    layout->addWidget(m_checkPeriodLabel1, 1, 0);
    layout->addWidget(m_checkPeriodEdit, 1, 1);
    layout->addWidget(m_checkPeriodLabel2, 1, 2);
    layout->setRowStretch(2, 1);
    connect(m_checkUpdateCheckButton, &QCheckBox::toggled, this,
            &TNewSheetPropertiesForm::CheckUpdateCheckButtonClick);
}

void TNewSheetPropertiesForm::buildUserFieldPage() {
    QWidget* page = newPage(QStringLiteral("UserDataSheet"), tr("Nutzerdaten"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(tr("Zusätzliche Felder in Stückliste"), page), 0, 0, 1, 3);
    m_userFieldGrid = new QTableWidget(0, 2, page);
    m_userFieldGrid->setObjectName(QStringLiteral("UserFieldGrid"));
    m_userFieldGrid->setHorizontalHeaderLabels({tr("Bezeichnung"), tr("in Summenliste")});
    m_userFieldGrid->setColumnWidth(
        UserFieldNameColumn,
        FittedColumnWidth(m_userFieldGrid->horizontalHeader(), UserFieldNameColumn, 200));
    // DeleteMarkerButtonClick tests for a fully selected row, so a click on one cell must select
    // the whole row.
    m_userFieldGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_userFieldGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_userFieldGrid->verticalHeader()->hide();
    QHeaderView* header = m_userFieldGrid->horizontalHeader();
    // The titles must be clickable for sectionClicked to be emitted. The hidden indicator tells
    // sortUserFields that nothing has been sorted yet.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TNewSheetPropertiesForm::sortUserFields);
    layout->addWidget(m_userFieldGrid, 1, 0, 1, 3);
    m_addMarkerButton = new QPushButton(tr("Hinzufügen"), page);
    m_addMarkerButton->setObjectName(QStringLiteral("AddMarkerButton"));
    m_deleteMarkerButton = new QPushButton(tr("Löschen"), page);
    m_deleteMarkerButton->setObjectName(QStringLiteral("DeleteMarkerButton"));
    layout->addWidget(m_addMarkerButton, 2, 0);
    layout->addWidget(m_deleteMarkerButton, 2, 1);
    layout->setColumnStretch(2, 1);
    connect(m_addMarkerButton, &QPushButton::clicked, this, &TNewSheetPropertiesForm::AddMarkerButtonClick);
    connect(m_deleteMarkerButton, &QPushButton::clicked, this,
            &TNewSheetPropertiesForm::DeleteMarkerButtonClick);
}

// The grid is sorted only when a column title is clicked (a second click on the same title turns the
// order), so that rows keep their place while they are added and edited.
void TNewSheetPropertiesForm::sortUserFields(int column) {
    QHeaderView* header = m_userFieldGrid->horizontalHeader();
    Qt::SortOrder order = Qt::AscendingOrder;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column &&
        header->sortIndicatorOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    // Sorts once and does not switch on lasting sorting. Names compare by their text, the check
    // boxes by TCheckItem's operator<. The resulting row order is also the order applyUserFields
    // stores.
    m_userFieldGrid->sortItems(column, order);
}

// Combines the scalable, non-private families with the substitute names, so a name can turn up
// twice; the sort and the removal at the end deal with that.
QStringList TNewSheetPropertiesForm::AvailableFontNames() {
    InstallFontSubstitutes();
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            names.append(family);
    names.append(FontSubstituteNames());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique drops only equal neighbours, so it needs the sort above with the same case-blind
    // comparison: "Arial", "Tahoma", "arial" sorts with both Arials side by side, and one of them
    // stays, in either spelling.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString& a, const QString& b) {
                                return a.compare(b, Qt::CaseInsensitive) == 0;
                            }),
                names.end());
    return names;
}

// --- Handlers ---

void TNewSheetPropertiesForm::appendUserFieldRow(const QString& name, bool useAsSummary) {
    // The count before the insertion is the index of the new last row. Both cells get an item, and
    // the second must be a TCheckItem for its tick and its sort order.
    const int row = m_userFieldGrid->rowCount();
    m_userFieldGrid->insertRow(row);
    m_userFieldGrid->setItem(row, UserFieldNameColumn, new QTableWidgetItem(name));
    m_userFieldGrid->setItem(row, UserFieldSummaryColumn, new TCheckItem(useAsSummary));
}

void TNewSheetPropertiesForm::AddMarkerButtonClick() {
    appendUserFieldRow(QString(), false);
    // Moving the current cell selects the new row, ready for input or for DeleteMarkerButtonClick.
    // If its name stays blank, applyUserFields drops the row.
    m_userFieldGrid->setCurrentCell(m_userFieldGrid->rowCount() - 1, UserFieldNameColumn);
}

void TNewSheetPropertiesForm::DeleteMarkerButtonClick() {
    const int row = m_userFieldGrid->currentRow();
    // A row can be current without being selected, after the selection was cleared; then nothing
    // is deleted. With no current row, currentRow gives -1.
    if (m_userFieldGrid->rowCount() > 0 && row >= 0 && m_userFieldGrid->selectionModel()->isRowSelected(row))
        m_userFieldGrid->removeRow(row);
}

void TNewSheetPropertiesForm::UpdateCompanyControls() {
    m_companyMemo->setEnabled(m_companyAsTextRadioButton->isChecked());
    m_companyLogoFilenameEdit->setEnabled(m_companyAsLogoRadioButton->isChecked());
}

void TNewSheetPropertiesForm::CompanyLogoFilenameEditChange() {
    const QString fileName = m_companyLogoFilenameEdit->text();
    // This runs on each change of the text, so half-typed paths are usual. They name no file and
    // give a null picture, as does a file that cannot be read as an image, and the preview is
    // emptied.
    const QPixmap logo = QFileInfo(fileName).isFile() ? QPixmap(fileName) : QPixmap();
    // The logo is fitted whole into 255 by 80: 1020 by 160 shrinks by 4 to 255 by 40, limited by
    // the width. A smaller picture is enlarged in the same way.
    if (logo.isNull())
        m_companyLogoImage->clear();
    else
        m_companyLogoImage->setPixmap(
            logo.scaled(m_companyLogoImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TNewSheetPropertiesForm::CheckUpdateCheckButtonClick() {
    const bool checking = m_checkUpdateCheckButton->isChecked();
    // The period is only greyed out; Apply stores it even when checking is off.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_checkPeriodEdit, m_checkPeriodLabel1, m_checkPeriodLabel2})
        control->setEnabled(checking);
}

// --- Loading ---

void TNewSheetPropertiesForm::Initialize() {
    const TZelSettingsFile* settings = ZelSettings();
    // The stored paper size goes into the edits before the base class initialises. Without
    // settings only the base part runs.
    if (settings) {
        m_paperWidthEdit->SetAsInteger(settings->GetPaperWidth());
        m_paperHeightEdit->SetAsInteger(settings->GetPaperHeight());
    }
    TBasePropertiesForm::Initialize();
    if (!settings)
        return;
    loadPaperSettings();
    loadGeneralSettings();
    loadUserFields();
    loadCompanySettings();
    m_checkUpdateCheckButton->setChecked(settings->GetCheckUpdate());
    m_checkPeriodEdit->SetAsInteger(settings->GetCheckPeriod());
    // setChecked emits toggled only when the state changes: a box that starts unticked and is
    // loaded as off would leave the period controls enabled, so the handler is called here.
    CheckUpdateCheckButtonClick();
    m_grafcetStepAutoNumberingCheckbox->setChecked(settings->GetNewGrafcetAutoNumbering());
    m_grafcetNextStepEdit->SetAsInteger(settings->GetNewGrafcetNextStep());
    m_grafcetStepDifferenceEdit->SetAsInteger(settings->GetNewGrafcetStepDifference());
    GrafcetStepAutoNumberingCheckboxClick();
}

void TNewSheetPropertiesForm::loadPaperSettings() {
    const TZelSettingsFile* settings = ZelSettings();
    // MatchFixedString compares without regard to case. A name that is not in the list gives -1
    // and thus no selection. The choice must be made before PaperFormatChange is called to act on
    // it.
    m_paperFormatComboBox->setCurrentIndex(
        m_paperFormatComboBox->findText(settings->GetPaperFormatName(), Qt::MatchFixedString));
    PaperFormatChange();
    // Checking a button that was not checked runs the format change again.
    (settings->GetPaperOrientation() == Cad::poPortrait ? m_portraitRadioButton : m_landscapeRadioButton)
        ->setChecked(true);
    m_paperUnitComboBox->setCurrentIndex(
        m_paperUnitComboBox->findText(settings->GetUnitDisplayStr(), Qt::MatchFixedString));
    // Runs before the grid and snap sizes are filled in, so the stored values have the last word
    // in those edits.
    PaperUnitComboBoxChange();
    m_gridSizeEdit->SetAsFloat(settings->GetGridSize());
    m_gridVisibleCheckBox->setChecked(settings->GetGridVisible());
    m_snapSizeEdit->SetAsFloat(settings->GetSnapSize());
    m_snapToGridCheckBox->setChecked(settings->GetSnapToGrid());
    m_textBoxVisibleCheckBox->setChecked(settings->GetTextboxVisible());
    m_partNumberFramedCheckBox->setChecked(settings->GetPartNumberFramed());
    m_widthPerSecondEdit->SetAsFloat(settings->GetWidthPerSecond());
}

void TNewSheetPropertiesForm::loadGeneralSettings() {
    const TZelSettingsFile* settings = ZelSettings();
    m_mouseWheelActionComboBox->setCurrentIndex(settings->GetMouseWheelAction());
    m_fontNameComboBox->clear();
    m_fontNameComboBox->addItems(AvailableFontNames());
    const int font = m_fontNameComboBox->findText(settings->GetFontName(), Qt::MatchFixedString);
    // findText gives -1 for a font that is not in the list, and max turns that into 0, the first
    // font. Apply would then store that one.
    m_fontNameComboBox->setCurrentIndex(std::max(font, 0));
    FillLengthComboBox(m_textSizeComboBox, settings->GetTextSize(), settings->GetTextSizeUnit() == 1);
    m_penWidthComboBox->clear();
    // Each entry shows a readable width and carries the raw number as data, which the lookup below
    // and applyGeneralSettings use. An unlisted width falls back to the first preset.
    for (const int32_t preset : PenWidthPresets)
        m_penWidthComboBox->addItem(LengthToDisplayStr(preset, true), preset);
    m_penWidthComboBox->setCurrentIndex(std::max(m_penWidthComboBox->findData(settings->GetPenWidth()), 0));
}

void TNewSheetPropertiesForm::loadUserFields() {
    // Rows of an earlier load go first, otherwise a second Initialize would list the fields twice.
    m_userFieldGrid->setRowCount(0);
    for (const TPartListUserField& field : ZelSettings()->GetUserFieldsPartList())
        appendUserFieldRow(field.name, field.useAsSummary);
}

void TNewSheetPropertiesForm::loadCompanySettings() {
    const TZelSettingsFile* settings = ZelSettings();
    // The codes 1 for text and 2 for logo are the ones applyCompanySettings writes; 0 and any
    // unknown value mean no company entry.
    switch (settings->GetUseCompanyPreSettings()) {
    case 1:
        m_companyAsTextRadioButton->setChecked(true);
        break;
    case 2:
        m_companyAsLogoRadioButton->setChecked(true);
        break;
    default:
        m_noCompanyRadioButton->setChecked(true);
        break;
    }
    QStringList lines;
    for (int i = 1; i <= settings->GetMaxCompanyIndex(); ++i)
        lines.append(settings->GetCompany(i));
    m_companyMemo->setPlainText(lines.join(QLatin1Char('\n')));
    m_companyLogoFilenameEdit->setText(settings->GetCompanyLogo());
    // Both handlers are called explicitly, since no signal comes when nothing changes: "as text"
    // is checked from the start, so code 1 on the first load would leave the logo edit enabled.
    CompanyLogoFilenameEditChange();
    UpdateCompanyControls();
}

// --- Storing ---

void TNewSheetPropertiesForm::Apply() {
    TZelSettingsFile* settings = ZelSettings();
    if (!settings)
        return;
    applyPaperSettings();
    applyUserFields();
    applyGeneralSettings();
    applyCompanySettings();
    settings->SetCheckUpdate(m_checkUpdateCheckButton->isChecked());
    settings->SetCheckPeriod(m_checkPeriodEdit->GetAsInteger());
    settings->SetNewGrafcetAutoNumbering(m_grafcetStepAutoNumberingCheckbox->isChecked());
    settings->SetNewGrafcetNextStep(m_grafcetNextStepEdit->GetAsInteger());
    settings->SetNewGrafcetStepDifference(m_grafcetStepDifferenceEdit->GetAsInteger());
}

void TNewSheetPropertiesForm::applyPaperSettings() {
    TZelSettingsFile* settings = ZelSettings();
    settings->SetPaperFormatName(m_paperFormatComboBox->currentText());
    settings->SetPaperOrientation(m_portraitRadioButton->isChecked() ? Cad::poPortrait : Cad::poLandscape);
    // The size edits count only for Cad::User; with any other format the stored width and height
    // are not written.
    if (SelectedPaperFormat() == Cad::User) {
        settings->SetPaperWidth(m_paperWidthEdit->GetAsInteger());
        settings->SetPaperHeight(m_paperHeightEdit->GetAsInteger());
    }
    settings->SetUnitDisplayStr(m_paperUnitComboBox->currentText());
    settings->SetGridSize(static_cast<double>(m_gridSizeEdit->GetAsFloat()));
    settings->SetGridVisible(m_gridVisibleCheckBox->isChecked());
    settings->SetSnapSize(static_cast<double>(m_snapSizeEdit->GetAsFloat()));
    settings->SetSnapToGrid(m_snapToGridCheckBox->isChecked());
    settings->SetTextboxVisible(m_textBoxVisibleCheckBox->isChecked());
    settings->SetPartNumberFramed(m_partNumberFramedCheckBox->isChecked());
    settings->SetWidthPerSecond(static_cast<double>(m_widthPerSecondEdit->GetAsFloat()));
}

void TNewSheetPropertiesForm::applyUserFields() {
    QList<TPartListUserField> fields;
    for (int row = 0; row < m_userFieldGrid->rowCount(); ++row) {
        const QTableWidgetItem* name = m_userFieldGrid->item(row, UserFieldNameColumn);
        const QTableWidgetItem* summary = m_userFieldGrid->item(row, UserFieldSummaryColumn);
        // Names are trimmed and blank ones dropped: " Farbe ", "" and "Preis" give two fields,
        // Farbe and Preis, in the order of the grid. A cell without an item counts as blank.
        const QString trimmed = name ? name->text().trimmed() : QString();
        if (!trimmed.isEmpty())
            fields.append({trimmed, summary && summary->checkState() == Qt::Checked});
    }
    ZelSettings()->SetUserFieldsPartList(fields);
}

void TNewSheetPropertiesForm::applyGeneralSettings() {
    TZelSettingsFile* settings = ZelSettings();
    // The settings hand out members of the enumeration only, so the box always has a choice.
    settings->SetMouseWheelAction(
        static_cast<Cad::TMouseWheelAction>(m_mouseWheelActionComboBox->currentIndex()));
    settings->SetFontName(m_fontNameComboBox->currentText());
    // The width is taken from the item's data, so it needs no conversion back from display text,
    // unlike the text size below.
    settings->SetPenWidth(m_penWidthComboBox->currentData().toInt());
    // A stored size that is none of the presets selects no item; the empty box keeps the stored size.
    if (m_textSizeComboBox->currentIndex() >= 0)
        settings->SetTextSize(DisplayStrToLength(m_textSizeComboBox->currentText()));
}

void TNewSheetPropertiesForm::applyCompanySettings() {
    TZelSettingsFile* settings = ZelSettings();
    settings->EraseTextBoxSection();
    settings->SetUseCompanyPreSettings(m_companyAsTextRadioButton->isChecked()   ? 1
                                       : m_companyAsLogoRadioButton->isChecked() ? 2
                                                                                 : 0);
    // Memo and logo name are stored whichever choice is active, so both are still there when the
    // choice is changed later.
    const QStringList lines = memoLines(m_companyMemo);
    for (int i = 0; i < lines.size(); ++i)
        settings->SetCompany(i + 1, lines[i]);
    settings->SetCompanyLogo(withoutQuotes(m_companyLogoFilenameEdit->text()));
}
