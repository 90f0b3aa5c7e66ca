/*
 * Passes one text through a modal dialog with a single memo: InputText puts the caller's string
 * into the memo, runs the dialog and reads the memo back into the same string.
 */
#include "ui/dialogs/TextInputDialog.h"

#include "ui/DesignWidths.h"
#include "ui/dialogs/PropertyEditorTextDialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

TTextInputDialogForm::TTextInputDialogForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("TextInputDialogForm"));
    setWindowTitle(tr("Text eingeben"));
    resize(ScaledWidth(295, fontMetrics()), 169 + ButtonPanelHeight);
    auto* layout = new QVBoxLayout(MainPanel());
    auto* textLabel = new QLabel(tr("Text"), MainPanel());
    layout->addWidget(textLabel);
    m_textMemo = new TDialogMemo(MainPanel());
    m_textMemo->setObjectName(QStringLiteral("TextMemo"));
    textLabel->setBuddy(m_textMemo);
    layout->addWidget(m_textMemo, 1);
    auto* hint = new QLabel(tr("Zeilenumbruch: <Strg>+<Enter>"), MainPanel());
    // Plain text is forced because the hint contains angle brackets; Qt's automatic detection
    // could take <Strg> and <Enter> for tags and drop them from the display.
    hint->setTextFormat(Qt::PlainText);
    layout->addWidget(hint);
    m_textMemo->clear();
    // What the user types goes into the text, not to the buttons (an "o" would press Ok).
    m_textMemo->setFocus();
}

bool TTextInputDialogForm::InputText(QWidget* owner, QString& text) {
    std::unique_ptr<TTextInputDialogForm> form(Create<TTextInputDialogForm>(owner));
    form->SetText(text);
    const bool accepted = form->exec() == QDialog::Accepted;
    // The memo is read before the result is looked at, so a caller that wants its old text back
    // after a cancel must keep its own copy.
    text = form->GetText();
    return accepted;
}

QString TTextInputDialogForm::GetText() const {
    return m_textMemo->toPlainText();
}

void TTextInputDialogForm::SetText(const QString& text) {
    m_textMemo->setPlainText(text);
}
