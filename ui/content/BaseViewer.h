#pragma once

// TBaseViewerForm: the base of the windows that show an item of the content database (a PDF document, a
// picture, the films). A viewer lives for one modal showing: ShowViewer makes it, loads the item's bytes
// under the hourglass, shows it and frees it. An item that cannot be read raises its German message once
// the cursor is back, and no window opens.
//
// The viewers reach the content module through TViewerContent, so that links between items and the film
// list can be driven by a test without a content database.

#include "ui/BaseForm.h"
#include "ui/content/MainDataModule.h"

#include "cad/core/Errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QPushButton;
class QWidget;

// An item that a viewer cannot show; carries the German message.
class EContentViewerError : public EZelError {
public:
    using EZelError::EZelError;
};

// What the viewers read of the content module.
class TViewerContent {
public:
    virtual ~TViewerContent() = default;
    // The id of the item of that name; 0 when there is none or no content database is connected.
    virtual int ContentIdByName(const QString& name) = 0;
    // Opens the item in a further viewer.
    virtual void ShowContent(int id) = 0;
    // Every film; empty without a content database.
    virtual QList<TMainDataModule::TFilm> Films() = 0;
    // The item's bytes, type and name; false when there is none.
    virtual bool LoadContent(int id, QByteArray& data, int& type, QString& name) = 0;
};

// The installed content: MainDataModule unless a test replaced it (UiServices().ViewerContent).
TViewerContent& ViewerContent();

class TBaseViewerForm : public TBaseForm {
    Q_OBJECT
public:
    static constexpr int ButtonPanelHeight = 41;
    static constexpr int CloseButtonMargin = 8;

    explicit TBaseViewerForm(QWidget* owner = nullptr);

    // Shows the bytes of an item of content type AType; raises EContentViewerError when they cannot be read.
    virtual void LoadData(int AType, const QByteArray& AData);

    // Makes a viewer of class T for AOwner, loads AData under the hourglass, shows it modally with the
    // caption AName and frees it. A failed load restores the cursor, frees the viewer and raises.
    template <class T>
    static void ShowViewer(QObject* AOwner, int AType, const QString& AName, const QByteArray& AData) {
        std::unique_ptr<TBaseViewerForm> viewer(Create<T>(OwnerWidget(AOwner)));
        viewer->loadAndShow(AType, AName, AData);
    }

    QWidget* MainPanel() const { return m_mainPanel; }
    QWidget* ButtonPanel() const { return m_buttonPanel; }
    QPushButton* CloseButton() const { return m_closeButton; }

protected:
    // The window that a viewer of this owner stays above: the owner when it is a widget, else the active
    // window.
    static QWidget* OwnerWidget(QObject* owner);

private:
    void loadAndShow(int AType, const QString& AName, const QByteArray& AData);

    QWidget* m_mainPanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
};
