/*
 * Builds a dialog with two groups of three radio buttons and turns the choices into two numbers
 * for the draft's AlignSelection(). newRadioGroup() makes a group and hands its QButtonGroup back
 * through a reference; Apply() reads the checked ids from there, so the order of the captions
 * fixes what the numbers mean.
 */
#include "ui/windows/AlignmentDialog.h"

#include "cad/widgets/Draft.h"
#include "model/document/ZelCad.h"
#include "ui/DesignWidths.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <memory>

TAlignmentDialogForm::TAlignmentDialogForm(QWidget* owner, TLZelCAD* document)
    : TBaseDialogForm(owner), m_document(document) {
    setObjectName(QStringLiteral("AlignmentDialogForm"));
    setWindowTitle(tr("Objekte ausrichten"));
    resize(ScaledWidth(218, fontMetrics()), 230);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->addWidget(newRadioGroup(QStringLiteral("HorizontalAlignmentRadioGroup"), tr("Horizontal"),
                                    {tr("links"), tr("mitte"), tr("rechts")}, true, m_horizontal));
    layout->addWidget(newRadioGroup(QStringLiteral("VertikalAlignmentRadioGroup"), tr("Vertikal"),
                                    {tr("oben"), tr("mitte"), tr("unten")}, false, m_vertical));
}

// buttons is an output: the constructor passes m_horizontal or m_vertical, which stay valid as
// long as the returned group box, the parent of the QButtonGroup.
QGroupBox* TAlignmentDialogForm::newRadioGroup(const QString& name, const QString& caption,
                                               const QStringList& items, bool inColumns,
                                               QButtonGroup*& buttons) {
    auto* group = new QGroupBox(caption, MainPanel());
    group->setObjectName(name);
    // The casts give both branches one type; the conditional operator finds none for pointers to
    // two different layout classes.
    QBoxLayout* layout = inColumns ? static_cast<QBoxLayout*>(new QHBoxLayout(group))
                                   : static_cast<QBoxLayout*>(new QVBoxLayout(group));
    buttons = new QButtonGroup(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], group);
        button->setObjectName(name + QString::number(i));
        // The id is the caption's position, counted from 0. Left to itself Qt would give out
        // negative ids, and adding 1 in Apply() would no longer yield 1 to 3.
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

void TAlignmentDialogForm::Apply() {
    // checkedId() is -1 without a choice, so that no choice gives 0.
    const int horizontal = m_horizontal->checkedId() + 1;
    // With "unten" chosen the id is 2 and the draft gets 3.
    const int vertical = m_vertical->checkedId() + 1;
    if (m_document)
        m_document->GetDraft()->AlignSelection(horizontal, vertical);
}

void TAlignmentDialogForm::AlignDocument(QWidget* owner, TLZelCAD* document) {
    std::unique_ptr<TAlignmentDialogForm> form(Create<TAlignmentDialogForm>(owner, document));
    form->exec();
}
