#pragma once

// The property dialogs of texts and pictures.
//   TTextPropertyEditorDialogForm ("Texteigenschaftseditor"): the text (TextMemo, bound by name), font,
//   size (a preset length) and colour of a TLText.
//   TBitmapPropertyEditorDialogForm ("Bildeigenschafteneditor"): the picture's Stretch and Proportional
//   (StretchCheckBox, ProportionalCheckBox, bound by name).

#include "ui/dialogs/PropertyEditorDialog.h"

#include <QPlainTextEdit>

class QCheckBox;
class QComboBox;
class TColorButton;

// A memo whose Enter belongs to the dialog (it triggers the default button); Ctrl+Enter breaks the line.
// No word wrap, both scroll bars as needed.
class TDialogMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDialogMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TTextPropertyEditorDialogForm : public TPropertyEditorDialogForm {
    Q_OBJECT
public:
    explicit TTextPropertyEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    // The entry the size box selects for a text height (model units): the height's short millimetre form
    // when the box lists it; else the preset with the smallest relative difference |1 - height / preset|
    // below 1 (the first of equal ones) when the box lists its form; else the first entry (-1 when empty).
    static int SizeIndexFor(const QComboBox* sizeBox, int textHeight);

    TDialogMemo* TextMemo() const { return m_textMemo; }
    QComboBox* FontNameComboBox() const { return m_fontNameBox; }
    QComboBox* TextSizeComboBox() const { return m_textSizeBox; }
    TColorButton* TextColorButton() const { return m_textColorButton; }

protected:
    // Inherited (position, Text), then font, size and colour, each by the unchanged-field rule.
    void Apply() override;

private:
    void fontNameComboBoxClick();

    TDialogMemo* m_textMemo = nullptr;
    QComboBox* m_fontNameBox = nullptr;
    QComboBox* m_textSizeBox = nullptr;
    TColorButton* m_textColorButton = nullptr;
};

class TBitmapPropertyEditorDialogForm : public TPropertyEditorDialogForm {
    Q_OBJECT
public:
    explicit TBitmapPropertyEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    QCheckBox* StretchCheckBox() const { return m_stretchCheckBox; }
    QCheckBox* ProportionalCheckBox() const { return m_proportionalCheckBox; }

private:
    // "Seitenverhältnis beibehalten" is enabled only while the stretch is checked, unchecked when disabled.
    void stretchCheckBoxClick();

    QCheckBox* m_stretchCheckBox = nullptr;
    QCheckBox* m_proportionalCheckBox = nullptr;
};
