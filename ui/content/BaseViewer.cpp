/*
 * Gives the content viewers a common frame and a source of content. ViewerContent answers the
 * replacement set in UiServices or, without one, an adapter over MainDataModule. The form puts a
 * main panel above a button row, and loadAndShow fills it through LoadData, sets the caption and
 * runs it modally.
 */
#include "ui/content/BaseViewer.h"

#include "ui/UiServices.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// The content module as the viewers read it; an unconnected module knows no item.
class TModuleContent : public TViewerContent {
public:
    int ContentIdByName(const QString& name) override {
        return connected() ? MainDataModule->ContentIdByName(name) : 0;
    }
    void ShowContent(int id) override {
        if (connected())
            MainDataModule->ShowContent(id);
    }
    QList<TMainDataModule::TFilm> Films() override {
        return connected() ? MainDataModule->Films() : QList<TMainDataModule::TFilm>();
    }
    bool LoadContent(int id, QByteArray& data, int& type, QString& name) override {
        return connected() && MainDataModule->LoadContent(id, data, type, name);
    }

private:
    // Tested anew on each call, so the module may connect or disconnect between calls.
    static bool connected() { return MainDataModule && MainDataModule->IsConnected(); }
};

} // namespace

TViewerContent& ViewerContent() {
    static TModuleContent moduleContent;
    // Looked up on each call and answered without a share in its ownership, so a reference must
    // not be kept beyond a change of the service.
    if (TViewerContent* replaced = UiServices().ViewerContent.get())
        return *replaced;
    return moduleContent;
}

TBaseViewerForm::TBaseViewerForm(QWidget* owner) : TBaseForm(owner) {
    setObjectName(QStringLiteral("BaseViewerForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    layout->addWidget(m_mainPanel, 1);
    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    m_buttonPanel->setFixedHeight(ButtonPanelHeight);
    layout->addWidget(m_buttonPanel);
    auto* row = new QHBoxLayout(m_buttonPanel);
    row->setContentsMargins(CloseButtonMargin, 0, CloseButtonMargin, 0);
    row->addStretch(1);
    m_closeButton = new QPushButton(tr("Schließen"), m_buttonPanel);
    m_closeButton->setObjectName(QStringLiteral("CancelButton"));
    row->addWidget(m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseViewerForm::LoadData(int, const QByteArray&) {}

QWidget* TBaseViewerForm::OwnerWidget(QObject* owner) {
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    // Reached for a null owner as well as for one that is no widget; the answer is null when no
    // window is active.
    return QApplication::activeWindow();
}

void TBaseViewerForm::loadAndShow(int AType, const QString& AName, const QByteArray& AData) {
    {
        // The inner block ends the hourglass before exec, which returns only when the dialog
        // closes; otherwise the wait cursor would stay over the open viewer.
        TWaitCursor hourglass;
        LoadData(AType, AData);
    }
    setWindowTitle(AName);
    exec();
}
