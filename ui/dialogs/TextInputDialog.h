#pragma once

// TTextInputDialogForm ("Text eingeben"): asks for a text of one or more lines. Enter closes with Ok,
// Ctrl+Enter breaks the line.

#include "ui/BaseDialog.h"

class TDialogMemo;

class TTextInputDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TTextInputDialogForm(QWidget* owner = nullptr);

    // Creates the dialog with owner, shows text in the memo and the dialog modally; text receives the
    // memo's text whether the dialog closed with Ok or not. Answers whether it closed with Ok. The dialog
    // is freed in any case.
    static bool InputText(QWidget* owner, QString& text);

    QString GetText() const;
    void SetText(const QString& text);
    TDialogMemo* TextMemo() const { return m_textMemo; }

private:
    TDialogMemo* m_textMemo = nullptr;
};
