/*
 * Builds a tabbed form for paper, grid and Grafcet numbering, and on top of it the dialog that
 * edits the sheet of an open document. A TSheetSettings value carries the data: SettingsOf reads
 * it from the document, LoadSheetSettings puts it into the controls, StoredSheetSettings reads the
 * controls back and ApplySettings writes the result to the document. In between, signal handlers
 * keep paper format, orientation and side lengths in step. Validate rejects a grid size that does
 * not fit the snap size. The list positions of paper format and unit are cast to and from their
 * enumerations, so list order and enumeration order must agree.
 */
#include "ui/dialogs/SheetPropertiesDialogs.h"

#include "cad/core/Types.h"
#include "cad/editing/PaperSize.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The widest values the number fields must show whole: a length in millimetres or inches, and a step
// number or paper side of up to five digits.
const QString widestLength = QStringLiteral("8888,88");
// Caps the room reserved for fields with a wide range: the largest 32-bit number has ten digits,
// but its field is only made wide enough for five.
constexpr qsizetype widestStepDigits = 5;

// The grid must already be installed on a widget, because the label becomes a child of that
// widget. With a buddy, the letter marked by & in the text moves the focus to that field.
QLabel* addLabel(QGridLayout* grid, const QString& text, int row, int column, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, grid->parentWidget());
    label->setBuddy(buddy);
    grid->addWidget(label, row, column);
    return label;
}

QCheckBox* newCheckBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

// --- TBasePropertiesForm ---

TBasePropertiesForm::TBasePropertiesForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("BasePropertiesForm"));
    auto* layout = new QVBoxLayout(MainPanel());
    m_pageControl = new QTabWidget(MainPanel());
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(m_pageControl);
    m_drawingPage = new QWidget(m_pageControl);
    m_drawingPage->setObjectName(QStringLiteral("NewDrawingSheet"));
    m_pageControl->addTab(m_drawingPage, tr("Neue Zeichnung"));
    // The three build methods place their controls in this layout and on the drawing page, so both
    // must exist before they run.
    m_pageLayout = new QGridLayout(m_drawingPage);
    buildPaperRows();
    buildGridGroup();
    buildGrafcetGroup();
}

TFormatEdit* TBasePropertiesForm::newIntegerEdit(const QString& name, int min, int max) {
    auto* edit = new TFormatEdit(m_drawingPage);
    edit->setObjectName(name);
    edit->BeginLoad();
    edit->SetTypeFormat(tfInteger);
    edit->SetMin(min);
    edit->SetMax(max);
    edit->EndLoad();
    // The width is measured on a row of eights, one for each digit of max up to the cap: a max of
    // 999 gives "888", the 32-bit maximum gives "88888". The digits of min do not count.
    edit->setMinimumWidth(
        ValueFieldWidth(edit, QString(std::min(QString::number(max).size(), widestStepDigits), u'8')));
    return edit;
}

TFormatEdit* TBasePropertiesForm::newFixedEdit(const QString& name) {
    auto* edit = new TFormatEdit(m_drawingPage);
    edit->setObjectName(name);
    edit->BeginLoad();
    edit->SetTypeFormat(tfFixed);
    // Two decimal places match GridSnapError, which compares the sizes in whole hundredths.
    edit->SetDecimalPlaces(2);
    edit->EndLoad();
    edit->setMinimumWidth(ValueFieldWidth(edit, widestLength));
    return edit;
}

void TBasePropertiesForm::buildPaperRows() {
    QGridLayout* grid = m_pageLayout;
    m_paperFormatComboBox = new QComboBox(m_drawingPage);
    m_paperFormatComboBox->setObjectName(QStringLiteral("PaperFormatComboBox"));
    // SelectedPaperFormat casts the list index straight to Cad::TPaperFormat, so the names must
    // come in the order of that enumeration.
    m_paperFormatComboBox->addItems(PaperFormatNames().split(QLatin1Char(',')));
    addLabel(grid, tr("Papier&format"), 0, 0, m_paperFormatComboBox);
    grid->addWidget(m_paperFormatComboBox, 0, 1, 1, 2);

    // Radio buttons exclude each other among children of the same parent, so this widget of their
    // own keeps the pair independent of other buttons on the page.
    auto* orientation = new QWidget(m_drawingPage);
    auto* row = new QHBoxLayout(orientation);
    row->setContentsMargins(0, 0, 0, 0);
    m_landscapeRadioButton = new QRadioButton(tr("&Querformat"), orientation);
    m_landscapeRadioButton->setObjectName(QStringLiteral("LandscapeRadioButton"));
    m_portraitRadioButton = new QRadioButton(tr("&Hochformat"), orientation);
    m_portraitRadioButton->setObjectName(QStringLiteral("PortraitRadioButton"));
    // Checked before the signals are connected, so PaperFormatChange does not run while the size
    // fields are still missing.
    m_portraitRadioButton->setChecked(true);
    row->addWidget(m_landscapeRadioButton);
    row->addWidget(m_portraitRadioButton);
    addLabel(grid, tr("Papierausrichtung"), 1, 0);
    grid->addWidget(orientation, 1, 1, 1, 2);

    m_paperUnitComboBox = new QComboBox(m_drawingPage);
    m_paperUnitComboBox->setObjectName(QStringLiteral("PaperUnitComboBox"));
    // The index is cast to and from Cad::TScale, so an entry added or moved here must keep to the
    // order of that enumeration.
    m_paperUnitComboBox->addItems({ScaleToDisplayStr(Cad::scCM), ScaleToDisplayStr(Cad::scMM)});
    addLabel(grid, tr("&Einheit"), 2, 0, m_paperUnitComboBox);
    grid->addWidget(m_paperUnitComboBox, 2, 1, 1, 2);

    m_paperWidthEdit = newIntegerEdit(QStringLiteral("PaperWidthEdit"), MinPaperSide, MaxPaperSide);
    m_paperWidthLabel = addLabel(grid, tr("Breite"), 3, 0, m_paperWidthEdit);
    grid->addWidget(m_paperWidthEdit, 3, 1);
    addLabel(grid, tr("mm"), 3, 2);
    m_paperHeightEdit = newIntegerEdit(QStringLiteral("PaperHeightEdit"), MinPaperSide, MaxPaperSide);
    m_paperHeightLabel = addLabel(grid, tr("Höhe"), 4, 0, m_paperHeightEdit);
    grid->addWidget(m_paperHeightEdit, 4, 1);
    addLabel(grid, tr("mm"), 4, 2);

    // Connected only after the paper controls exist, because the handlers use the format list,
    // both buttons and both size fields. Filling the lists above therefore triggers no handler.
    connect(m_paperFormatComboBox, &QComboBox::currentIndexChanged, this,
            &TBasePropertiesForm::PaperFormatChange);
    for (QRadioButton* button : {m_landscapeRadioButton, m_portraitRadioButton})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // Changing the orientation emits toggled twice, once for the button switched off and
            // once for the one switched on. Reacting only to the latter computes the size once.
            if (checked)
                PaperFormatChange();
        });
    // textChanged also fires when PaperFormatChange fills the fields. PaperSizeChange ignores
    // that, because it returns unless the user-defined format is selected, so the two handlers do
    // not chase each other.
    for (TFormatEdit* edit : {m_paperWidthEdit, m_paperHeightEdit})
        connect(edit, &QLineEdit::textChanged, this, &TBasePropertiesForm::PaperSizeChange);
    // The handler writes to unit labels that buildGridGroup creates later. This works because the
    // constructor does not change the unit between the two steps.
    connect(m_paperUnitComboBox, &QComboBox::currentIndexChanged, this,
            &TBasePropertiesForm::PaperUnitComboBoxChange);
}

void TBasePropertiesForm::buildGridGroup() {
    auto* group = new QGroupBox(tr("Gitter"), m_drawingPage);
    group->setObjectName(QStringLiteral("GridGroupBox"));
    auto* grid = new QGridLayout(group);
    m_gridVisibleCheckBox = newCheckBox(group, QStringLiteral("GridVisibleCheckBox"), tr("Gitter anzeigen"));
    grid->addWidget(m_gridVisibleCheckBox, 0, 0, 1, 3);
    m_gridSizeEdit = newFixedEdit(QStringLiteral("GridSizeEdit"));
    // newFixedEdit creates the field on the drawing page; here it moves into the group box whose
    // layout holds it.
    m_gridSizeEdit->setParent(group);
    addLabel(grid, tr("Rasterweite"), 1, 0, m_gridSizeEdit);
    grid->addWidget(m_gridSizeEdit, 1, 1);
    // Both unit labels start empty and get their text from PaperUnitComboBoxChange, which
    // LoadSheetSettings calls.
    m_gridUnitLabel = addLabel(grid, QString(), 1, 2);
    m_snapToGridCheckBox = newCheckBox(group, QStringLiteral("SnapToGridCheckBox"), tr("Einrasten"));
    grid->addWidget(m_snapToGridCheckBox, 2, 0, 1, 3);
    m_snapSizeEdit = newFixedEdit(QStringLiteral("SnapSizeEdit"));
    m_snapSizeEdit->setParent(group);
    addLabel(grid, tr("Einrasten alle"), 3, 0, m_snapSizeEdit);
    grid->addWidget(m_snapSizeEdit, 3, 1);
    m_snapUnitLabel = addLabel(grid, QString(), 3, 2);
    // The paper rows use columns 0 to 2, so the group stands beside them in columns 3 and 4,
    // across rows 0 to 4.
    m_pageLayout->addWidget(group, 0, 3, 5, 2);

    m_textBoxVisibleCheckBox =
        newCheckBox(m_drawingPage, QStringLiteral("TextBoxVisibleCheckBox"), tr("Schriftfeld"));
    m_pageLayout->addWidget(m_textBoxVisibleCheckBox, 5, 0, 1, 3);
    m_partNumberFramedCheckBox =
        newCheckBox(m_drawingPage, QStringLiteral("PartNumberFramedCheckBox"), tr("Rahmen um Teilenummer"));
    m_pageLayout->addWidget(m_partNumberFramedCheckBox, 6, 0, 1, 3);
}

void TBasePropertiesForm::buildGrafcetGroup() {
    auto* group = new QGroupBox(tr("Grafcet"), m_drawingPage);
    group->setObjectName(QStringLiteral("GrafcetGroupBox"));
    auto* grid = new QGridLayout(group);
    m_grafcetStepAutoNumberingCheckbox =
        newCheckBox(group, QStringLiteral("GrafcetStepAutoNumberingCheckbox"), tr("Schritte weiterzählen"));
    m_grafcetStepAutoNumberingCheckbox->setToolTip(
        tr("Soll der Name des Schrittes (üblicherweise eine Nummer)\n"
           "beim Einfügen weitergezählt werden"));
    grid->addWidget(m_grafcetStepAutoNumberingCheckbox, 0, 0, 1, 2);
    // The whole 32-bit range is allowed, so step number and step difference may also be zero or
    // negative.
    const int intMin = std::numeric_limits<int32_t>::min();
    const int intMax = std::numeric_limits<int32_t>::max();
    m_grafcetNextStepEdit = newIntegerEdit(QStringLiteral("GrafcetNextStepEdit"), intMin, intMax);
    m_grafcetNextStepEdit->setParent(group);
    m_grafcetNextStepEdit->setToolTip(tr("Die Nummer des nächsten Schrittes"));
    m_grafcetNextStepLabel = addLabel(grid, tr("Nächster Schritt"), 1, 0, m_grafcetNextStepEdit);
    grid->addWidget(m_grafcetNextStepEdit, 1, 1);
    m_grafcetStepDifferenceEdit = newIntegerEdit(QStringLiteral("GrafcetStepDifferenceEdit"), intMin, intMax);
    m_grafcetStepDifferenceEdit->setParent(group);
    m_grafcetStepDifferenceEdit->setToolTip(tr("Wieviel soll die Schrittnumer weitergezählt werden"));
    m_grafcetStepDifferenceLabel = addLabel(grid, tr("Schrittweite"), 2, 0, m_grafcetStepDifferenceEdit);
    grid->addWidget(m_grafcetStepDifferenceEdit, 2, 1);
    // Starts at row 5, directly below the grid group, which ends at row 4.
    m_pageLayout->addWidget(group, 5, 3, 3, 2);
    connect(m_grafcetStepAutoNumberingCheckbox, &QCheckBox::toggled, this,
            &TBasePropertiesForm::GrafcetStepAutoNumberingCheckboxClick);
}

// An index of -1, meaning no selection, falls back to A4.
Cad::TPaperFormat TBasePropertiesForm::SelectedPaperFormat() const {
    const int index = m_paperFormatComboBox->currentIndex();
    return index < 0 ? Cad::A4 : static_cast<Cad::TPaperFormat>(index);
}

// Decides which side is the input. For the user-defined format the size fields are open and the
// orientation is locked, since PaperSizeChange derives it from the sides. For the other formats
// the size fields are locked and filled from format and orientation.
void TBasePropertiesForm::PaperFormatChange() {
    const Cad::TPaperFormat format = SelectedPaperFormat();
    const bool user = format == Cad::User;
    for (QWidget* control : std::initializer_list<QWidget*>{m_paperWidthEdit, m_paperWidthLabel,
                                                            m_paperHeightEdit, m_paperHeightLabel})
        control->setEnabled(user);
    m_landscapeRadioButton->setEnabled(!user);
    m_portraitRadioButton->setEnabled(!user);
    // Leaves the typed sides alone. This also ends the call that arrives when PaperSizeChange
    // switches an orientation button.
    if (user)
        return;
    QSize size; // short side, long side
    GetPaperFormatSize(format, size);
    // The short side becomes the width in portrait and the height in landscape: A4 gives 210 by
    // 297 upright and 297 by 210 across.
    const bool portrait = m_portraitRadioButton->isChecked();
    m_paperWidthEdit->SetAsInteger(portrait ? size.width() : size.height());
    m_paperHeightEdit->SetAsInteger(portrait ? size.height() : size.width());
}

void TBasePropertiesForm::PaperSizeChange() {
    if (SelectedPaperFormat() != Cad::User)
        return;
    // A width of 300 and a height of 200 select landscape; equal sides count as portrait. The test
    // runs on each change of the text, so the buttons can switch while a number is being typed.
    if (m_paperHeightEdit->GetAsInteger() < m_paperWidthEdit->GetAsInteger())
        m_landscapeRadioButton->setChecked(true);
    else
        m_portraitRadioButton->setChecked(true);
}

void TBasePropertiesForm::PaperUnitComboBoxChange() {
    const QString unit = m_paperUnitComboBox->currentText();
    m_gridUnitLabel->setText(unit);
    m_snapUnitLabel->setText(unit);
}

void TBasePropertiesForm::GrafcetStepAutoNumberingCheckboxClick() {
    const bool numbering = m_grafcetStepAutoNumberingCheckbox->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_grafcetNextStepLabel, m_grafcetNextStepEdit,
                                         m_grafcetStepDifferenceLabel, m_grafcetStepDifferenceEdit})
        control->setEnabled(numbering);
}

void TBasePropertiesForm::Initialize() {
    TBaseDialogForm::Initialize();
    m_pageControl->setCurrentIndex(0);
}

// The order matters for the paper. The sides are loaded first and stay as they are for the
// user-defined format; for the others PaperFormatChange replaces them with the sides of the
// format. The orientation follows, and if it switches the buttons, the toggled signal computes the
// sides once more.
void TBasePropertiesForm::LoadSheetSettings(const TSheetSettings& settings) {
    m_paperWidthEdit->SetAsInteger(settings.paperWidth);
    m_paperHeightEdit->SetAsInteger(settings.paperHeight);
    m_paperFormatComboBox->setCurrentIndex(static_cast<int>(settings.paperFormat));
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // enabled states would then not be set.
    PaperFormatChange();
    (settings.orientation == Cad::poPortrait ? m_portraitRadioButton : m_landscapeRadioButton)
        ->setChecked(true);
    m_paperUnitComboBox->setCurrentIndex(static_cast<int>(settings.scale));
    // As with the format, an unchanged index emits no signal, so the unit labels are filled here
    // explicitly.
    PaperUnitComboBoxChange();
    m_gridSizeEdit->SetAsFloat(settings.gridSize);
    m_gridVisibleCheckBox->setChecked(settings.gridVisible);
    m_snapSizeEdit->SetAsFloat(settings.snapSize);
    m_snapToGridCheckBox->setChecked(settings.snapToGrid);
    m_partNumberFramedCheckBox->setChecked(settings.partNumberFramed);
    m_textBoxVisibleCheckBox->setChecked(settings.textBoxVisible);
    m_grafcetStepAutoNumberingCheckbox->setChecked(settings.grafcetAutoNumbering);
    m_grafcetNextStepEdit->SetAsInteger(settings.grafcetNextStep);
    m_grafcetStepDifferenceEdit->SetAsInteger(settings.grafcetStepDifference);
    // setChecked emits toggled only on a change; a box that was already in the loaded state would
    // leave the numbering fields with their old enabled state.
    GrafcetStepAutoNumberingCheckboxClick();
}

// Reads the controls without checking them; Validate does the checking for grid and snap. The
// sides are returned for fixed formats too, although ApplySettings uses them only for the
// user-defined one.
TSheetSettings TBasePropertiesForm::StoredSheetSettings() const {
    TSheetSettings settings;
    settings.paperFormat = SelectedPaperFormat();
    settings.orientation = m_portraitRadioButton->isChecked() ? Cad::poPortrait : Cad::poLandscape;
    settings.paperWidth = m_paperWidthEdit->GetAsInteger();
    settings.paperHeight = m_paperHeightEdit->GetAsInteger();
    // With no unit selected the index is -1; it is raised to 0, the first entry of the list.
    settings.scale = static_cast<Cad::TScale>(std::max(0, m_paperUnitComboBox->currentIndex()));
    settings.gridSize = static_cast<double>(m_gridSizeEdit->GetAsFloat());
    settings.gridVisible = m_gridVisibleCheckBox->isChecked();
    settings.snapSize = static_cast<double>(m_snapSizeEdit->GetAsFloat());
    settings.snapToGrid = m_snapToGridCheckBox->isChecked();
    settings.textBoxVisible = m_textBoxVisibleCheckBox->isChecked();
    settings.partNumberFramed = m_partNumberFramedCheckBox->isChecked();
    settings.grafcetAutoNumbering = m_grafcetStepAutoNumberingCheckbox->isChecked();
    settings.grafcetNextStep = m_grafcetNextStepEdit->GetAsInteger();
    settings.grafcetStepDifference = m_grafcetStepDifferenceEdit->GetAsInteger();
    return settings;
}

// Returns the first message that applies, or an empty string when the sizes fit. Both are compared
// as whole hundredths, because a remainder of binary fractions is unreliable: 0.3 and 0.1 become
// 30 and 10, remainder 0, and pass, while 0.5 and 0.2 become 50 and 20, remainder 10, and are
// refused.
QString TBasePropertiesForm::GridSnapError(double gridSize, double snapSize) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(gridSize > 0))
        return tr("Geben Sie bitte eine 'Rasterweite' größer 0 ein!");
    const int64_t snap = roundHalfEven(static_cast<long double>(snapSize) * 100);
    // A positive snap size such as 0.004 rounds to 0 hundredths and would make the remainder below
    // divide by zero, so it is refused too.
    if (!(snapSize > 0) || snap == 0)
        return tr("Geben Sie bitte für 'Einrasten alle' einen Wert größer 0 ein!");
    if (roundHalfEven(static_cast<long double>(gridSize) * 100) % snap != 0)
        return tr("Die 'Rasterweite' muss ein Vielfaches von 'Einrasten alle' sein!");
    return {};
}

// The base class check runs only once grid and snap fit; otherwise the message is shown and false
// is returned.
bool TBasePropertiesForm::Validate() {
    const QString error = GridSnapError(static_cast<double>(m_gridSizeEdit->GetAsFloat()),
                                        static_cast<double>(m_snapSizeEdit->GetAsFloat()));
    if (error.isEmpty())
        return TBaseDialogForm::Validate();
    MessageBoxes().ShowError(this, error);
    return false;
}

// --- TActualSheetPropertiesForm ---

TActualSheetPropertiesForm::TActualSheetPropertiesForm(QWidget* owner, TLZelCAD* document)
    : TBasePropertiesForm(owner), m_document(document) {
    setObjectName(QStringLiteral("ActualSheetPropertiesForm"));
    setWindowTitle(tr("Seite einrichten"));
    PageControl()->setTabText(0, tr("Zeichnung"));
    m_systemFileCheckBox =
        newCheckBox(DrawingPage(), QStringLiteral("SystemFileCheckBox"), tr("Systemdatei"));
    // rowCount gives the first row below everything the base class placed, so this box needs no
    // fixed row number.
    DrawingPageLayout()->addWidget(m_systemFileCheckBox, DrawingPageLayout()->rowCount(), 0, 1, 3);
}

// Copies the values out, so later edits in the dialog do not touch the document. The document must
// not be null.
TSheetSettings TActualSheetPropertiesForm::SettingsOf(const TLZelCAD* document) {
    const TLZelDraft* draft = document->GetZelDraft();
    const TLPaperSize* paper = draft->GetPaperSize();
    TSheetSettings settings;
    settings.paperFormat = paper->GetPaperFormat();
    settings.orientation = paper->GetOrientation();
    settings.paperWidth = paper->GetWidth();
    settings.paperHeight = paper->GetHeight();
    settings.scale = document->GetScale();
    settings.gridSize = draft->GetGridSize();
    settings.gridVisible = draft->GetGridVisible();
    settings.snapSize = draft->GetSnapSize();
    settings.snapToGrid = draft->GetSnapToGrid();
    settings.textBoxVisible = draft->GetTextBoxVisible();
    settings.partNumberFramed = draft->GetPartNumberFramed();
    settings.grafcetAutoNumbering = draft->GetGrafcetAutoNumbering();
    settings.grafcetNextStep = draft->GetGrafcetNextStep();
    settings.grafcetStepDifference = draft->GetGrafcetStepDifference();
    return settings;
}

void TActualSheetPropertiesForm::ApplySettings(TLZelCAD* document, const TSheetSettings& settings,
                                               bool systemFile) {
    TLZelDraft* draft = document->GetZelDraft();
    TLPaperSize* paper = draft->GetPaperSize();
    paper->SetPaperFormat(settings.paperFormat);
    paper->SetOrientation(settings.orientation);
    // For a fixed format only format and orientation are handed to the paper; the sides in the
    // settings are ignored.
    if (settings.paperFormat == Cad::User) {
        paper->SetWidth(settings.paperWidth);
        paper->SetHeight(settings.paperHeight);
    }
    // The unit resets grid and snap to its defaults, so the values of the dialog come after it.
    document->SetScale(settings.scale);
    draft->SetGridSize(settings.gridSize);
    draft->SetSnapSize(settings.snapSize);
    draft->SetGridVisible(settings.gridVisible);
    draft->SetSnapToGrid(settings.snapToGrid);
    draft->SetPartNumberFramed(settings.partNumberFramed);
    draft->SetTextBoxVisible(settings.textBoxVisible);
    document->SetSystemFile(systemFile);
    draft->SetGrafcetAutoNumbering(settings.grafcetAutoNumbering);
    draft->SetGrafcetNextStep(settings.grafcetNextStep);
    draft->SetGrafcetStepDifference(settings.grafcetStepDifference);
}

// Reads the document anew on each call, so the controls show its present state and not values left
// from an earlier use.
void TActualSheetPropertiesForm::Initialize() {
    TBasePropertiesForm::Initialize();
    LoadSheetSettings(SettingsOf(m_document));
    m_systemFileCheckBox->setChecked(m_document->IsSystemFile());
}

// The document is changed only here; until then the edits exist in the controls alone.
void TActualSheetPropertiesForm::Apply() {
    ApplySettings(m_document, StoredSheetSettings(), m_systemFileCheckBox->isChecked());
}

// Does nothing without a document, as SettingsOf and ApplySettings both need one.
void TActualSheetPropertiesForm::EditSheet(QWidget* owner, TLZelCAD* document) {
    if (!document)
        return;
    // The unique_ptr deletes the form as soon as exec returns, instead of leaving it to the owner
    // widget. The result of exec is not needed, because Apply does the writing.
    std::unique_ptr<TActualSheetPropertiesForm> form(Create<TActualSheetPropertiesForm>(owner, document));
    form->exec();
}
