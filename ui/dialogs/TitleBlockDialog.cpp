/*
 * Edits a title block through controls that are tied to its properties by object name. The build
 * functions name the controls, boundControls collects them, and the two copy methods look up each
 * name as a property and convert the value by the control's type. A further field of a type
 * handled there therefore needs a named control directly on the main panel and a property of that
 * name. The logo check box switches between two pages and empties the one it hides, so it has to
 * be filled before them. m_logoChanged notes edits of the logo file name between loading and
 * writing back.
 */
#include "ui/dialogs/TitleBlockDialog.h"

#include "cad/drawingtext/CadReader.h"
#include "model/document/TitleBlock.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"
#include "ui/dialogs/DateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

// The title block keeps its lines separated by CR LF; the memos by LF.
const QString storedLineBreak = QStringLiteral("\r\n");

// The pairs must be replaced before the single CRs: "a\r\nb\rc" becomes "a\nb\nc", while the other
// order would turn the pair into two line breaks and add an empty line.
QString memoText(const QString& stored) {
    QString text = stored;
    text.replace(storedLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Expects LF alone, as toPlainText delivers it; a CR already in the text would be doubled. A text
// without a line break comes back unchanged.
QString storedText(const QString& memo) {
    return memo.split(QLatin1Char('\n')).join(storedLineBreak);
}

// Removes the trailing lines that hold nothing but blanks; answers the number of lines left.
int trimTrailingBlankLines(QPlainTextEdit* memo) {
    // Splitting an empty text gives one empty line, which the loop removes, so an empty memo
    // counts 0 lines. Blank lines between others stay and count: "a", "", "b", " " leaves 3.
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    const int before = lines.size();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Set only when something was removed, because setPlainText moves the cursor to the start and
    // drops the undo history.
    if (lines.size() != before)
        memo->setPlainText(lines.join(QLatin1Char('\n')));
    return int(lines.size());
}

// Each end is tested by itself and loses at most one quote, so a name with a quote at one end only
// is handled too. A text that is a single quote becomes empty, and the second test then finds
// nothing.
QString withoutSurroundingQuotes(QString text) {
    const QLatin1Char quote('"');
    if (text.startsWith(quote))
        text.remove(0, 1);
    if (text.endsWith(quote))
        text.chop(1);
    return text;
}

// The label gets no object name, which keeps it out of boundControls.
QLabel* addCaption(QGridLayout* grid, const QString& text, int row, int column) {
    auto* label = new QLabel(text, grid->parentWidget());
    grid->addWidget(label, row, column);
    return label;
}

} // namespace

QString TTitleBlockDialogForm::LogoFileFilter() {
    // Two semicolons separate the entries and the first is preselected, so a translation has to
    // keep the separators and the patterns in brackets.
    return tr("Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;"
              "Portable Network Graphics (*.png);;Bitmaps (*.bmp)");
}

TTitleBlockDialogForm::TTitleBlockDialogForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("TitleBlockDialogForm"));
    setWindowTitle(tr("Schriftfeld"));
    resize(ScaledWidth(814, fontMetrics()), 279 + ButtonPanelHeight);
    buildControls();
    // The new check box is unchecked without having sent a toggled signal, so the matching page is
    // chosen by a direct call.
    UseCompanyLogoClick();
    m_logoChanged = false;
}

void TTitleBlockDialogForm::buildControls() {
    auto* grid = new QGridLayout(MainPanel());
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Qt's default tab order follows the creation of the widgets, so the order of these calls also
    // decides how Tab moves through the dialog.
    buildChangeRows(grid);
    buildEditorRows(grid);
    buildSheetFields(grid);
}

// The name is the key to the title-block property. The main panel must be the parent, since
// boundControls searches only its direct children; the caller places the edit in the grid.
QLineEdit* TTitleBlockDialogForm::addEdit(const QString& name, const QString& hint) {
    auto* edit = new QLineEdit(MainPanel());
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

// The parent is a parameter because the company memo lies on a notebook page, not on the main
// panel.
QPlainTextEdit* TTitleBlockDialogForm::addMemo(QWidget* parent, const QString& name, const QString& hint) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setToolTip(hint);
    // Tab moves on to the next field instead of entering a tab character.
    memo->setTabChangesFocus(true);
    // Without wrapping, the lines on screen are the lines that Validate counts.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// Columns 0 to 3: the eight change rows under "Zust.", "Änderung", "Datum", "Name".
void TTitleBlockDialogForm::buildChangeRows(QGridLayout* grid) {
    const QStringList captions = {tr("Zust."), tr("Änderung"), tr("Datum"), tr("Name")};
    for (int column = 0; column < captions.size(); ++column)
        addCaption(grid, captions[column], 0, column);
    const QString hint = tr("Änderungsvermerk");
    // Counting starts at 1 because grid row 0 holds the captions; the same number ends the
    // property names, so row 3 holds ChangedState3, ChangeString3, ChangedAt3 and ChangedBy3.
    for (int row = 1; row <= TLTitleBlock::ChangeRowCount; ++row) {
        const QString number = QString::number(row);
        grid->addWidget(addEdit(QStringLiteral("ChangedState") + number, hint), row, 0);
        grid->addWidget(addEdit(QStringLiteral("ChangeString") + number, hint), row, 1);
        auto* date = new TDateEdit(MainPanel());
        date->setObjectName(QStringLiteral("ChangedAt") + number);
        date->setToolTip(hint);
        grid->addWidget(date, row, 2);
        grid->addWidget(addEdit(QStringLiteral("ChangedBy") + number, hint), row, 3);
    }
    grid->setColumnStretch(1, 2);
}

// Columns 4 to 6: the editor, checker and standard rows under "Datum" and "Name".
void TTitleBlockDialogForm::buildEditorRows(QGridLayout* grid) {
    addCaption(grid, tr("Datum"), 0, 5);
    addCaption(grid, tr("Name"), 0, 6);
    struct EditorRow {
        QString caption, date, dateHint, name, nameHint;
    };
    const QList<EditorRow> rows = {
        {tr("Bearb."), QStringLiteral("EditedAt"), tr("Bearbeitet"), QStringLiteral("EditedBy"),
         tr("Bearbeiter")},
        {tr("Gepr."), QStringLiteral("CheckedAt"), tr("Geprüft"), QStringLiteral("CheckedBy"), tr("Prüfer")},
        {tr("Norm"), QStringLiteral("NormDate"), tr("Norm"), QStringLiteral("NormName"), tr("Norm")}};
    // The list counts from 0, so i + 1 puts the entries into grid rows 1 to 3, below the captions.
    for (int i = 0; i < rows.size(); ++i) {
        addCaption(grid, rows[i].caption, i + 1, 4);
        auto* date = new TDateEdit(MainPanel());
        date->setObjectName(rows[i].date);
        date->setToolTip(rows[i].dateHint);
        grid->addWidget(date, i + 1, 5);
        grid->addWidget(addEdit(rows[i].name, rows[i].nameHint), i + 1, 6);
    }
}

// Columns 7 and 8: company, description, drawing number; below the editor rows the comments, origin,
// replacements and the sheet number.
void TTitleBlockDialogForm::buildSheetFields(QGridLayout* grid) {
    m_useCompanyLogo = new QCheckBox(tr("Logo"), MainPanel());
    m_useCompanyLogo->setObjectName(QStringLiteral("UseCompanyLogo"));
    connect(m_useCompanyLogo, &QCheckBox::toggled, this, &TTitleBlockDialogForm::UseCompanyLogoClick);
    grid->addWidget(m_useCompanyLogo, 0, 7);
    buildCompanyNotebook();
    // The notebook takes rows 1 to 3, the description 4 to 6 and the drawing number 7 and 8, which
    // together match the height of the eight change rows.
    grid->addWidget(m_companyNotebook, 1, 7, 3, 2);
    m_description = addMemo(MainPanel(), QStringLiteral("Description"), tr("Benennung"));
    grid->addWidget(m_description, 4, 7, 3, 2);
    m_drawingNumber = addMemo(MainPanel(), QStringLiteral("DrawingNumber"), tr("Zeichnungsnummer"));
    grid->addWidget(m_drawingNumber, 7, 7, 2, 1);
    grid->addWidget(addEdit(QStringLiteral("SheetNumber"), tr("Blätter")), 7, 8);
    addCaption(grid, tr("Blatt"), 8, 8);
    grid->addWidget(addEdit(QStringLiteral("SpecialComment1"), tr("Kommentar")), 4, 4, 1, 3);
    grid->addWidget(addEdit(QStringLiteral("SpecialComment2"), tr("Kommentar")), 5, 4, 1, 3);
    struct OriginRow {
        QString name, hint, caption;
    };
    const QList<OriginRow> rows = {{QStringLiteral("Origin"), tr("Ursprung"), tr("(Urspr.)")},
                                   {QStringLiteral("ReplacementFor"), tr("Ersatz für"), tr("(Ers. f.)")},
                                   {QStringLiteral("ReplacedBy"), tr("Ersatz durch"), tr("(Erst.d.)")}};
    for (int i = 0; i < rows.size(); ++i) {
        // Rows 6 to 8, directly below the two comment lines in rows 4 and 5.
        grid->addWidget(addEdit(rows[i].name, rows[i].hint), 6 + i, 5, 1, 2);
        addCaption(grid, rows[i].caption, 6 + i, 4);
    }
    grid->setColumnStretch(7, 3);
}

void TTitleBlockDialogForm::buildCompanyNotebook() {
    m_companyNotebook = new QStackedWidget(MainPanel());
    m_companyNotebook->setObjectName(QStringLiteral("CompanyNotebook"));
    auto* textPage = new QWidget(m_companyNotebook);
    textPage->setObjectName(QStringLiteral("CompanyText"));
    auto* textLayout = new QVBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    m_company = addMemo(textPage, QStringLiteral("Company"), tr("Firma"));
    textLayout->addWidget(m_company);
    auto* logoPage = new QWidget(m_companyNotebook);
    logoPage->setObjectName(QStringLiteral("CompanyLogo"));
    auto* logoLayout = new QVBoxLayout(logoPage);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    m_logoFilename = new QLineEdit(logoPage);
    m_logoFilename->setObjectName(QStringLiteral("LogoFilename"));
    QAction* browse =
        m_logoFilename->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, &TTitleBlockDialogForm::browseLogoFile);
    // textChanged also fires for setText and clear, not just for typing, so CopyFromTitleBlock has
    // to reset the flag after filling the field.
    connect(m_logoFilename, &QLineEdit::textChanged, this, &TTitleBlockDialogForm::LogoFilenameChange);
    logoLayout->addWidget(m_logoFilename);
    logoLayout->addStretch(1);
    // The order fixes the page numbers that UseCompanyLogoClick uses: 0 is the text, 1 the logo.
    m_companyNotebook->addWidget(textPage);
    m_companyNotebook->addWidget(logoPage);
}

void TTitleBlockDialogForm::browseLogoFile() {
    // The dialog opens at the current name without its quotes. A cancelled dialog answers an empty
    // string, and the old name then stays.
    const QString fileName = QFileDialog::getOpenFileName(
        this, QString(), withoutSurroundingQuotes(m_logoFilename->text()), LogoFileFilter());
    if (!fileName.isEmpty())
        m_logoFilename->setText(fileName);
}

void TTitleBlockDialogForm::UseCompanyLogoClick() {
    // Clearing is final: switching the box on and off again leaves the company text empty.
    // Clearing a file name that was not empty also sets m_logoChanged through the signal, so
    // switching the logo off counts as a change of it.
    if (m_useCompanyLogo->isChecked()) {
        m_companyNotebook->setCurrentIndex(1);
        m_company->clear();
    } else {
        m_companyNotebook->setCurrentIndex(0);
        m_logoFilename->clear();
    }
}

void TTitleBlockDialogForm::LogoFilenameChange() {
    m_logoChanged = true;
}

QList<QWidget*> TTitleBlockDialogForm::boundControls() const {
    // The company memo and the logo file name sit on the notebook pages, where the search for
    // direct children does not reach, so they are listed by hand. A deeper search would also bring
    // in the inner widgets of the controls.
    QList<QWidget*> controls = {m_useCompanyLogo, m_company, m_logoFilename};
    for (QWidget* child : MainPanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The test for contained controls keeps the check box from appearing twice. The notebook
        // has a name as well and joins the list; the copy methods pass over names that match no
        // property.
        if (!controls.contains(child) && !child->objectName().isEmpty())
            controls.append(child);
    }
    return controls;
}

// The logo check box comes first, so that its page switch cannot empty the company text or the logo file
// name after they were filled: Ok without an edit then writes back what was read.
void TTitleBlockDialogForm::CopyFromTitleBlock(TLTitleBlock* titleBlock) {
    for (QWidget* control : boundControls()) {
        const QMetaProperty property = TLCadReader::FindProperty(titleBlock, control->objectName());
        if (!property.isValid())
            continue;
        const QVariant value = property.read(titleBlock);
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(value.toBool());
            // setChecked sends toggled only when the state changes, so the direct call sets the
            // page even if the box already had the right state.
            if (check == m_useCompanyLogo)
                UseCompanyLogoClick();
        } else if (auto* date = qobject_cast<TDateEdit*>(control)) {
            date->SetValue(value.toDouble());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(memoText(value.toString()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(value.toString());
        }
    }
    // Filling the file name raised the flag; from here on it stands for changes made in the
    // dialog.
    m_logoChanged = false;
}

void TTitleBlockDialogForm::CopyToTitleBlock(TLTitleBlock* titleBlock) {
    for (QWidget* control : boundControls()) {
        const QMetaProperty property = TLCadReader::FindProperty(titleBlock, control->objectName());
        if (!property.isValid())
            continue;
        QVariant value;
        if (auto* check = qobject_cast<QCheckBox*>(control))
            value = check->isChecked();
        else if (auto* date = qobject_cast<TDateEdit*>(control)) {
            date->Commit(); // Ok by its shortcut leaves the field without ending its edit
            value = date->Value();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            value = storedText(memo->toPlainText());
        else if (control == m_logoFilename)
            value = withoutSurroundingQuotes(m_logoFilename->text());
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = edit->text();
        property.write(titleBlock, value);
    }
    // Runs after the loop, when the title block already holds the new file name and the state of
    // the check box.
    if (m_logoChanged)
        titleBlock->UpdateLogo(true);
}

bool TTitleBlockDialogForm::Validate() {
    struct MemoLimit {
        QPlainTextEdit* memo;
        int maxLines;
        QString message;
    };
    const QList<MemoLimit> limits = {
        {m_company, CompanyMaxLines, tr("Das Feld \"Firma\" sollte maximal 3 Zeilen haben!")},
        {m_description, DescriptionMaxLines, tr("Das Feld \"Benennung\" sollte maximal 5 Zeilen haben!")},
        {m_drawingNumber, DrawingNumberMaxLines,
         tr("Das Feld \"Zeichnungsnummer\" sollte maximal 3 Zeilen haben!")}};
    QStringList messages;
    for (const MemoLimit& limit : limits) {
        // The trim runs for every memo and stays in effect even if the user then declines. Company
        // lines "A", "B", "C", "" count 3 and pass; "A", "", "B", "C" count 4 and are reported.
        if (trimTrailingBlankLines(limit.memo) > limit.maxLines)
            messages.append(limit.message);
    }
    if (messages.isEmpty())
        return true;
    // All complaints go into one question, and any answer but Yes makes the validation fail.
    messages.append(tr("Einträge trotzdem übernehmen?"));
    return MessageBoxes().Ask(this, messages.join(QLatin1Char('\n')), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TTitleBlockDialogForm::EditTitleBlock(QWidget* owner, TLTitleBlock* titleBlock) {
    if (!titleBlock)
        return;
    std::unique_ptr<TTitleBlockDialogForm> form(Create<TTitleBlockDialogForm>(owner));
    form->CopyFromTitleBlock(titleBlock);
    // The edits live in the controls until this point, so a cancelled dialog leaves the title
    // block as it was.
    if (form->exec() == QDialog::Accepted)
        form->CopyToTitleBlock(titleBlock);
}
