#include "ui/BaseDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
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
        button->setFixedSize(ButtonSize);
        row->addWidget(button);
    }
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseDialogForm::SetOkButtonVisible(bool visible) {
    m_okButton->setVisible(visible);
    m_cancelButton->setText(visible ? tr("&Abbrechen") : tr("&Schließen"));
}

void TBaseDialogForm::done(int result) {
    if (result == QDialog::Accepted) {
        if (!Validate())
            return;
        Apply();
    }
    TBaseForm::done(result);
}

void TBaseDialogForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    Initialize();
}
