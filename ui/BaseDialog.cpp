/*
 * Stacks a main panel, a button row of fixed height and a spacer without height whose width
 * follows the title. The buttons only trigger accept and reject; both end in done, which checks
 * and applies the input before the base class closes the dialog.
 */
#include "ui/BaseDialog.h"

#include "ui/DesignWidths.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

TBaseDialogForm::TBaseDialogForm(QWidget* owner) : TBaseForm(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    layout->addWidget(m_mainPanel, 1);
    buildButtonPanel();
    layout->addWidget(m_buttonPanel);
    // An empty row as wide as the title bar needs keeps the dialog from getting narrower than its title.
    m_titleRoom = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_titleRoom);
    fitTitle();
}

void TBaseDialogForm::changeEvent(QEvent* event) {
    TBaseForm::changeEvent(event);
    // A change event can arrive before the constructor has created the spacer, hence the null
    // test.
    if (m_titleRoom && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange))
        fitTitle();
}

void TBaseDialogForm::fitTitle() {
    m_titleRoom->changeSize(TitleWidth(this, windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Changing a spacer's size does not notify its layout, so the cached sizes must be discarded
    // by hand.
    layout()->invalidate();
}

void TBaseDialogForm::buildButtonPanel() {
    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    m_buttonPanel->setFixedHeight(ButtonPanelHeight);
    auto* row = new QHBoxLayout(m_buttonPanel);
    row->addStretch(1);
    m_okButton = new QPushButton(tr("&Ok"), m_buttonPanel);
    m_okButton->setObjectName(QStringLiteral("OkButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("&Abbrechen"), m_buttonPanel);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* button : {m_okButton, m_cancelButton}) {
        FitButton(button);
        row->addWidget(button);
    }
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseDialogForm::SetOkButtonVisible(bool visible) {
    m_okButton->setVisible(visible);
    m_cancelButton->setText(visible ? tr("&Abbrechen") : tr("&Schließen"));
    // The button's fixed width was fitted to the old caption and has to be measured again for the
    // new one.
    FitButton(m_cancelButton);
}

void TBaseDialogForm::FitButton(QPushButton* button) {
    button->setFixedSize(FittedWidth(button, ButtonSize.width()), ButtonSize.height());
}

void TBaseDialogForm::done(int result) {
    if (result == QDialog::Accepted) {
        // Returning without calling the base class is what keeps the dialog open.
        if (!Validate())
            return;
        // Runs before the base class ends the dialog, so a caller that receives Accepted finds the
        // values already written.
        Apply();
    }
    TBaseForm::done(result);
}

void TBaseDialogForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    // Runs at each show event, not once per dialog, so an override must cope with filling its
    // controls again.
    Initialize();
}
