#include "ui/content/MainDataModule.h"

#include <utility>

TMainDataModule* MainDataModule = nullptr;

namespace {

TContentViewerOpener& installedOpener() {
    static TContentViewerOpener opener;
    return opener;
}

} // namespace

TContentViewerOpener SetContentViewerOpener(TContentViewerOpener opener) {
    return std::exchange(installedOpener(), std::move(opener));
}

TMainDataModule::TMainDataModule(QObject* parent) : QObject(parent) {}

TMainDataModule::~TMainDataModule() {
    CloseContentDatabase();
}

// Until the content database is read, the module stays unconnected and knows no content.
bool TMainDataModule::OpenContentDatabase(bool) {
    return false;
}

void TMainDataModule::CloseContentDatabase() {}

bool TMainDataModule::IsConnected() const {
    return false;
}

int TMainDataModule::ContentIdByName(const QString&) {
    return 0;
}

bool TMainDataModule::LoadContent(int, QByteArray&, int&, QString&) {
    return false;
}

void TMainDataModule::ShowContent(int id) {
    QByteArray data;
    int type = 0;
    QString name;
    if (LoadContent(id, data, type, name) && installedOpener())
        installedOpener()(this, type, name, data);
}

QList<TMainDataModule::TFilm> TMainDataModule::Films() {
    return {};
}
