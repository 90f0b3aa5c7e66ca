#pragma once

// TAlignmentDialogForm, "Objekte ausrichten": aligns the selection of a document's drawing horizontally
// (left, centre, right) and vertically (top, centre, bottom). No choice is made when the dialog opens; a
// direction left without a choice is not changed.

#include "ui/BaseDialog.h"

class QButtonGroup;
class QGroupBox;
class TLZelCAD;

class TAlignmentDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    TAlignmentDialogForm(QWidget* owner, TLZelCAD* document);

    // Shows the dialog modally for the document's selection and frees it, also when showing fails.
    static void AlignDocument(QWidget* owner, TLZelCAD* document);

    TLZelCAD* Document() const { return m_document; }
    // The chosen item of each group, 0 for the first; -1 while none is chosen.
    QButtonGroup* HorizontalAlignment() const { return m_horizontal; }
    QButtonGroup* VerticalAlignment() const { return m_vertical; }

protected:
    // Aligns the selection: 1, 2 or 3 for the chosen item of each group, 0 where none is chosen.
    void Apply() override;

private:
    QGroupBox* newRadioGroup(const QString& name, const QString& caption, const QStringList& items,
                             bool inColumns, QButtonGroup*& buttons);

    TLZelCAD* m_document;
    QButtonGroup* m_horizontal = nullptr;
    QButtonGroup* m_vertical = nullptr;
};
