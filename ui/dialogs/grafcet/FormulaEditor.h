#pragma once

// The formula editor "Formeleditor" of the GRAFCET dialogs and its chooser of the chart's variables
// ("Variablen").
//
// A formula is edited in a rich edit in the overline face: a negated character carries U+0305 right after
// it, the always-true "1" is underlined, the edges are the arrows U+2191 and U+2193 in the face "Symbol".
// The editor works on document positions, never on cursor moves: a cursor move steps over a character and
// its U+0305 as one, so it could not reach the mark alone.

#include "ui/BaseDialog.h"

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QListWidget;
class QTextEdit;
class QToolButton;
class TLGrafcetVariableList;

// What the overline button does to a selection [selectionStart, selectionEnd) of text: the range
// [start, end) is replaced by replacement. The range is the selection, extended by a U+0305 that follows
// it; in the replacement every character has its overline toggled on its own (a character followed by
// U+0305 loses the mark, any other one gets it, a lone U+0305 is dropped). Line and paragraph separators
// never get a mark.
struct TOverlineToggle {
    int start = 0;
    int end = 0;
    QString replacement;
};
TOverlineToggle ToggleOverline(const QString& text, int selectionStart, int selectionEnd);

// Whether a variable name inserted after the character before (null at the start of the text) is
// preceded by a blank: always, unless before is none, "*", "+", "·", "↑" or "↓".
bool VariableNeedsLeadingBlank(QChar before);

class TFormulaEditorForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static constexpr int TypedPointSize = 12;

    explicit TFormulaEditorForm(QWidget* owner = nullptr);

    // Edits text (marked with U+0305 and U+0332) in a formula editor owned by owner, offering the names
    // of variables (may be null: an empty list). Ok sets text to the edited formula and answers true;
    // otherwise text stays. The editor is freed in every case.
    static bool EditFormula(QWidget* owner, TLGrafcetVariableList* variables, QString& text);

    // The variable list the chooser offers (referenced, not owned).
    void SetVariables(TLGrafcetVariableList* variables) { m_variables = variables; }

    // The format typed text and chosen variables get: no style, the overline face, 12 pt.
    static QTextCharFormat PlainFormat();

    // The buttons' actions.
    void OverlineButtonClick();
    // sender is ArrowUpButton, ArrowDownButton, AndButton or OrButton.
    void SpeedButtonClick(QToolButton* sender);
    void UnderlineButtonClick();
    void SpeedButton1Click();

    QTextEdit* FormulaRichEdit() const { return m_formulaRichEdit; }
    QToolButton* OverlineButton() const { return m_overlineButton; }
    QToolButton* ArrowUpButton() const { return m_arrowUpButton; }
    QToolButton* ArrowDownButton() const { return m_arrowDownButton; }
    QToolButton* AndButton() const { return m_andButton; }
    QToolButton* OrButton() const { return m_orButton; }
    QToolButton* UnderlineButton() const { return m_underlineButton; }
    QToolButton* SpeedButton1() const { return m_speedButton1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint, int width = 23);
    void buildControls();
    // The format of the character at position (of the last one when position is at the end).
    QTextCharFormat formatOfCharacterAt(int position) const;
    // Replaces [start, end) of the formula by text in format; the new text is selected, or the caret
    // placed behind it.
    void replaceRange(int start, int end, const QString& text, const QTextCharFormat& format, bool select);
    // Inserts typed text in the plain format; false for keys that type nothing.
    bool typePlain(const QString& text);
    void updateOverlineButton();

    TLGrafcetVariableList* m_variables = nullptr;
    QTextEdit* m_formulaRichEdit = nullptr;
    QToolButton* m_overlineButton = nullptr;
    QToolButton* m_arrowUpButton = nullptr;
    QToolButton* m_arrowDownButton = nullptr;
    QToolButton* m_andButton = nullptr;
    QToolButton* m_orButton = nullptr;
    QToolButton* m_underlineButton = nullptr;
    QToolButton* m_speedButton1 = nullptr;
};

// Offers names in a list; Ok ("&Übernehmen") or a double click on a name takes the selected one.
class TVariablesDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TVariablesDialogForm(QWidget* owner = nullptr);

    // The names, in the given order.
    void SetVariableNames(const QStringList& names);
    // The selected name; empty when none is selected.
    QString GetVariableName() const;

    // Closes the dialog with Ok when a name is selected.
    void VariablesListBoxDblClick();

    QListWidget* VariablesListBox() const { return m_variablesListBox; }

private:
    QListWidget* m_variablesListBox = nullptr;
};
