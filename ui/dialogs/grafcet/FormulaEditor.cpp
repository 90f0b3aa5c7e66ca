/*
 * Holds a formula as the document of a rich edit, where both the characters and their formats
 * carry meaning. Marked text is turned into that document, the buttons and the key filter change
 * it, and after Ok it is turned back into marked text. The overline, symbol, underline and
 * variable actions, like typed characters, each work out a range, a new text and a format and hand
 * them to replaceRange, which also sets the caret and refreshes the overline button. A second
 * small dialog lists variable names and gives the selected one back for insertion at the caret.
 */
#include "ui/dialogs/grafcet/FormulaEditor.h"

#include "cad/routines/TextRoutines.h"
#include "model/grafcet/GrafcetVariables.h"
#include "ui/DesignWidths.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

constexpr QChar overlineMark(0x0305);
constexpr QChar arrowUp(0x2191);
constexpr QChar arrowDown(0x2193);
constexpr QChar andSign(0x00B7);

// The raw text of a document has U+2029 between its blocks and U+2028 at a soft line break, so
// these count here as well as the two plain newline characters.
bool isSeparator(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n' || c == u'\r';
}

// No bold, italic, underline or strike-out, in face.
QTextCharFormat noStyle(const QString& face) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{face});
    // The unwanted styles are switched off explicitly, because merge() overrides only properties
    // that the merged format contains: one left out here would let an old bold or underline
    // survive.
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    return format;
}

// The document's text, one character per document position.
QString documentText(const QTextEdit* edit) {
    // toPlainText() would turn non-breaking spaces into ordinary blanks, and writing the toggled
    // text back would then change them in the document.
    return edit->document()->toRawText();
}

} // namespace

// Take "A", U+0305, "B" with the selection 0 to 3: "A" is followed by its mark, so it is copied
// alone and the mark skipped, while "B" has none and gets one. The result is "A", "B", U+0305, so
// a mixed selection is swapped, not made uniform.
TOverlineToggle ToggleOverline(const QString& text, int selectionStart, int selectionEnd) {
    const int size = static_cast<int>(text.size());
    TOverlineToggle toggle;
    // The ends may come in either order or lie outside the text. The lower bound for end is start,
    // so the range can be empty but never negative.
    toggle.start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    toggle.end = std::clamp(std::max(selectionStart, selectionEnd), toggle.start, size);
    // With only the "A" of "A", U+0305 selected, end moves from 1 to 2. Otherwise the loop would
    // take "A" for unmarked and give it a second mark in front of the old one.
    if (toggle.end < size && text.at(toggle.end) == overlineMark)
        ++toggle.end;
    for (int i = toggle.start; i < toggle.end; ++i) {
        const QChar c = text.at(i);
        // Reached when the range begins on a mark or when a mark follows another. Selecting just
        // the mark behind "A" therefore yields an empty replacement, and "A" loses its overline.
        if (c == overlineMark)
            continue;
        toggle.replacement += c;
        if (i + 1 < toggle.end && text.at(i + 1) == overlineMark)
            ++i;
        else if (!isSeparator(c))
            toggle.replacement += overlineMark;
    }
    return toggle;
}

// After "a" the name "b" goes in as " b", after "a+" as "b". A paragraph separator is not in the
// list either, so a name at the start of a later line gets the blank too.
bool VariableNeedsLeadingBlank(QChar before) {
    static const QString noBlankAfter = QStringLiteral("*+") + andSign + arrowUp + arrowDown;
    return !before.isNull() && !noBlankAfter.contains(before);
}

// --- TFormulaEditorForm ---

TFormulaEditorForm::TFormulaEditorForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("FormulaEditorForm"));
    setWindowTitle(tr("Formeleditor"));
    buildControls();
    resize(ScaledWidth(426, fontMetrics()), 161 + ButtonPanelHeight);
}

QToolButton* TFormulaEditorForm::addButton(const QString& name, const QString& caption, const QString& hint,
                                           int width) {
    auto* button = new QToolButton(MainPanel());
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedWidth(FittedWidth(button, width));
    // Without focus of their own the buttons leave it in the formula, so typing can go on right
    // after a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TFormulaEditorForm::buildControls() {
    m_overlineButton =
        addButton(QStringLiteral("OverlineButton"), QStringLiteral("¯"), tr("Ausdruck negieren"));
    m_overlineButton->setEnabled(false);
    m_arrowUpButton = addButton(QStringLiteral("ArrowUpButton"), QString(arrowUp), tr("steigende Flanke"));
    m_arrowDownButton =
        addButton(QStringLiteral("ArrowDownButton"), QString(arrowDown), tr("fallende Flanke"));
    // The buttons show the arrows in the same face that SpeedButtonClick gives them in the
    // formula.
    for (QToolButton* arrow : {m_arrowUpButton, m_arrowDownButton}) {
        QFont font = arrow->font();
        font.setFamilies(QStringList{QStringLiteral("Symbol")});
        arrow->setFont(font);
    }
    m_andButton = addButton(QStringLiteral("AndButton"), QString(andSign), tr("UND"));
    m_orButton = addButton(QStringLiteral("OrButton"), QStringLiteral("+"), tr("ODER"));
    m_underlineButton = addButton(QStringLiteral("UnderlineButton"), QStringLiteral("1"), tr("immer wahr"));
    QFont underlined = m_underlineButton->font();
    underlined.setUnderline(true);
    m_underlineButton->setFont(underlined);
    m_speedButton1 =
        addButton(QStringLiteral("SpeedButton1"), tr("Variable"), tr("Variable aus Liste auswählen"), 55);

    auto* toolBar = new QHBoxLayout;
    toolBar->setContentsMargins(0, 0, 0, 0);
    toolBar->setSpacing(0);
    for (QToolButton* button : {m_overlineButton, m_arrowUpButton, m_arrowDownButton, m_andButton, m_orButton,
                                m_underlineButton, m_speedButton1})
        toolBar->addWidget(button);
    toolBar->addStretch(1);

    m_formulaRichEdit = new QTextEdit(MainPanel());
    m_formulaRichEdit->setObjectName(QStringLiteral("FormulaRichEdit"));
    m_formulaRichEdit->setLineWrapMode(QTextEdit::NoWrap);
    // Pasted text must not bring formats along, since an underline and the face have a meaning in
    // a formula.
    m_formulaRichEdit->setAcceptRichText(false);
    QFont face = m_formulaRichEdit->font();
    face.setFamilies(QStringList{FindOverlineFont()});
    m_formulaRichEdit->setFont(face);
    // Characters without a font of their own fall back to the document's default font, so it has
    // to be the overline face as well.
    m_formulaRichEdit->document()->setDefaultFont(face);
    m_formulaRichEdit->installEventFilter(this);

    auto* layout = new QVBoxLayout(MainPanel());
    layout->addLayout(toolBar);
    layout->addWidget(m_formulaRichEdit);

    // This covers selections made by mouse or keys; replaceRange refreshes the button itself after
    // its own changes.
    connect(m_formulaRichEdit, &QTextEdit::selectionChanged, this, [this] { updateOverlineButton(); });
    connect(m_overlineButton, &QToolButton::clicked, this, [this] { OverlineButtonClick(); });
    for (QToolButton* symbol : {m_arrowUpButton, m_arrowDownButton, m_andButton, m_orButton})
        connect(symbol, &QToolButton::clicked, this, [this, symbol] { SpeedButtonClick(symbol); });
    connect(m_underlineButton, &QToolButton::clicked, this, [this] { UnderlineButtonClick(); });
    connect(m_speedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

bool TFormulaEditorForm::EditFormula(QWidget* owner, TLGrafcetVariableList* variables, QString& text) {
    const std::unique_ptr<TFormulaEditorForm> editor(Create<TFormulaEditorForm>(owner));
    editor->SetVariables(variables);
    MarkedTextToRichEdit(*editor->m_formulaRichEdit->document(), text);
    if (editor->exec() != QDialog::Accepted)
        return false;
    text = RichEditToMarkedText(*editor->m_formulaRichEdit->document());
    return true;
}

QTextCharFormat TFormulaEditorForm::PlainFormat() {
    QTextCharFormat format = noStyle(FindOverlineFont());
    // The size is set here alone. The symbol, overline and underline actions merge noStyle into
    // the format found in place and so keep the size already there.
    format.setFontPointSize(TypedPointSize);
    return format;
}

// charFormat() describes the character before the cursor, so the cursor is put one position behind
// the wanted character.
QTextCharFormat TFormulaEditorForm::formatOfCharacterAt(int position) const {
    QTextCursor cursor(m_formulaRichEdit->document());
    // characterCount() includes the closing paragraph separator. For "AB" it is 3, so last is 2:
    // position 0 reads at 1 and finds "A", position 2 would read at 3 and is held at 2, which
    // finds "B". In an empty document last is 0.
    const int last = m_formulaRichEdit->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position + 1, 0, last));
    return cursor.charFormat();
}

void TFormulaEditorForm::replaceRange(int start, int end, const QString& text, const QTextCharFormat& format,
                                      bool select) {
    QTextCursor cursor(m_formulaRichEdit->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
    // The cursor is set anew from computed positions: the text " b" inserted at 3 ends at 5. With
    // select the anchor is put at 3 first and the caret then moved to 5.
    const int behind = start + static_cast<int>(text.size());
    cursor.setPosition(select ? start : behind);
    if (select)
        cursor.setPosition(behind, QTextCursor::KeepAnchor);
    m_formulaRichEdit->setTextCursor(cursor);
    updateOverlineButton();
}

// The replacement stays selected, so a second click takes the overlines back. It is inserted in a
// single format, that of the first character in the range with its styles removed.
void TFormulaEditorForm::OverlineButtonClick() {
    const QTextCursor selection = m_formulaRichEdit->textCursor();
    const TOverlineToggle toggle =
        ToggleOverline(documentText(m_formulaRichEdit), selection.selectionStart(), selection.selectionEnd());
    QTextCharFormat format = formatOfCharacterAt(toggle.start);
    format.merge(noStyle(FindOverlineFont()));
    replaceRange(toggle.start, toggle.end, toggle.replacement, format, true);
}

void TFormulaEditorForm::SpeedButtonClick(QToolButton* sender) {
    QChar symbol;
    if (sender == m_arrowUpButton)
        symbol = arrowUp;
    else if (sender == m_arrowDownButton)
        symbol = arrowDown;
    else if (sender == m_andButton)
        symbol = andSign;
    else if (sender == m_orButton)
        symbol = u'+';
    else
        return;
    // Arrows need the face "Symbol", the other signs stay in the overline face. The caret ends up
    // behind the sign, ready for the next operand.
    const bool arrow = symbol == arrowUp || symbol == arrowDown;
    const QTextCursor selection = m_formulaRichEdit->textCursor();
    QTextCharFormat format = formatOfCharacterAt(selection.selectionStart());
    format.merge(noStyle(arrow ? QStringLiteral("Symbol") : FindOverlineFont()));
    replaceRange(selection.selectionStart(), selection.selectionEnd(), QString(symbol), format, false);
}

void TFormulaEditorForm::UnderlineButtonClick() {
    const QTextCursor selection = m_formulaRichEdit->textCursor();
    // The "1" stays selected after the insertion, so further clicks switch its underline off and
    // on again. Without a selection the format belongs to a neighbouring character that is not
    // being replaced, so it must not decide and the new "1" is underlined.
    const bool wasUnderlined =
        selection.hasSelection() && formatOfCharacterAt(selection.selectionStart()).fontUnderline();
    QTextCharFormat format = formatOfCharacterAt(selection.selectionStart());
    format.merge(noStyle(FindOverlineFont()));
    format.setFontUnderline(!wasUnderlined);
    replaceRange(selection.selectionStart(), selection.selectionEnd(), QStringLiteral("1"), format, true);
}

void TFormulaEditorForm::SpeedButton1Click() {
    const std::unique_ptr<TVariablesDialogForm> chooser(Create<TVariablesDialogForm>(this));
    QStringList names;
    // A null list ends the loop at once, and the chooser then opens empty.
    for (int i = 0; m_variables && i < m_variables->GetCount(); ++i)
        names.append(m_variables->GetVariable(i)->GetName());
    chooser->SetVariableNames(names);
    if (chooser->exec() != QDialog::Accepted)
        return;
    const QString name = chooser->GetVariableName();
    if (name.isEmpty())
        return;
    const QTextCursor selection = m_formulaRichEdit->textCursor();
    const int start = selection.selectionStart();
    // The selection itself is about to be replaced, so the character in front of it decides on the
    // blank. At the start of the text the null character means that there is none.
    const QChar before = start > 0 ? m_formulaRichEdit->document()->characterAt(start - 1) : QChar();
    const QString text = VariableNeedsLeadingBlank(before) ? QStringLiteral(" ") + name : name;
    replaceRange(start, selection.selectionEnd(), text, PlainFormat(), false);
}

// Left to itself, the edit would go on in the format beside the caret, such as the "Symbol" face
// of an arrow or the underline of a "1". Backspace, Tab and Return give control characters, which
// are not printable, so they are refused here and stay with the edit.
bool TFormulaEditorForm::typePlain(const QString& text) {
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isPrint(); }))
        return false;
    const QTextCursor selection = m_formulaRichEdit->textCursor();
    replaceRange(selection.selectionStart(), selection.selectionEnd(), text, PlainFormat(), false);
    return true;
}

bool TFormulaEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_formulaRichEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Meta combinations go on to the edit, which keeps its shortcuts such as copy and
        // undo. For a key that typePlain has inserted, true stops the event, or the edit would
        // insert it a second time.
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!command && typePlain(key->text()))
            return true;
    }
    return TBaseDialogForm::eventFilter(watched, event);
}

void TFormulaEditorForm::updateOverlineButton() {
    m_overlineButton->setEnabled(m_formulaRichEdit->textCursor().hasSelection());
}

// --- TVariablesDialogForm ---

TVariablesDialogForm::TVariablesDialogForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("VariablesDialogForm"));
    setWindowTitle(tr("Variablen"));
    OkButton()->setText(tr("&Übernehmen"));
    m_variablesListBox = new QListWidget(MainPanel());
    m_variablesListBox->setObjectName(QStringLiteral("VariablesListBox"));
    m_variablesListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_variablesListBox);
    connect(m_variablesListBox, &QListWidget::itemDoubleClicked, this,
            [this] { VariablesListBoxDblClick(); });
}

void TVariablesDialogForm::SetVariableNames(const QStringList& names) {
    m_variablesListBox->clear();
    m_variablesListBox->addItems(names);
}

QString TVariablesDialogForm::GetVariableName() const {
    // With single selection the list has at most one entry. The caller takes an empty name as
    // nothing to insert.
    const QList<QListWidgetItem*> selected = m_variablesListBox->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TVariablesDialogForm::VariablesListBoxDblClick() {
    if (!GetVariableName().isEmpty())
        done(QDialog::Accepted);
}
