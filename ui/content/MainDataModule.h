#pragma once

// The content data module (MainDataModule): the teaching material that comes with the program (PDF
// documents, pictures, films, the teaching menu per language, the dictionary and the help document) in the
// read-only content database. It exists for the run, created by the start-up before the library modules and
// freed with the application's windows.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// How ShowContent opens a loaded item (content types 1 PDF, 2-4 pictures, 5 film): the viewers install
// one opener at start-up; a test installs a fake. Without an opener nothing is shown.
using TContentViewerOpener =
    std::function<void(QObject* owner, int contentType, const QString& name, const QByteArray& data)>;
// Installs the opener and answers the one it replaces.
TContentViewerOpener SetContentViewerOpener(TContentViewerOpener opener);

class TMainDataModule : public QObject {
    Q_OBJECT
public:
    // One film of the content database, as the film window lists it.
    struct TFilm {
        int id = 0;
        QString name;
    };

    explicit TMainDataModule(QObject* parent = nullptr);
    ~TMainDataModule() override;

    // Opens the content database when its file exists; answers whether it is connected.
    bool OpenContentDatabase(bool readOnly);
    void CloseContentDatabase();
    bool IsConnected() const;

    // The id of the content item whose name equals `name` without regard to case; 0 when there is none.
    int ContentIdByName(const QString& name);
    // Reads content item `id`: its bytes, type and name; false when there is no such item (or no database).
    bool LoadContent(int id, QByteArray& data, int& type, QString& name);
    // Opens content item `id` in its viewer; an unknown id or type shows nothing.
    void ShowContent(int id);
    // Every film (content type 5) of the database.
    QList<TFilm> Films();
};

extern TMainDataModule* MainDataModule;
