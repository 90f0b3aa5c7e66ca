#pragma once

// The player behind the film window: a small interface, so that the window's commands can be driven by a
// test, and its one real form over Qt Multimedia (QMediaPlayer with a QVideoWidget and a QAudioOutput).
// The real form is built into the plug-in "ZEL_Media.so" (see FilmPlayerPlugIn.h), so that the program
// maps Qt Multimedia only when the first film window opens.

#include <QObject>
#include <QString>
#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

class TFilmPlayer {
public:
    virtual ~TFilmPlayer() = default;
    // Forgets the film.
    virtual void Clear() = 0;
    // An inactive player holds no film and shows nothing.
    virtual void SetActive(bool active) = 0;
    // Takes the film in the file.
    virtual void RenderFile(const QString& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // The widget that shows the film, made by the player with the given parent.
    virtual QWidget* VideoWindow(QWidget* parent) = 0;
    // Where the film is, in milliseconds of its length (0 while unknown).
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;

    // Called when the film has played to its end.
    std::function<void()> OnComplete;
    // Called when the film cannot be played.
    std::function<void()> OnError;
};

class TMediaFilmPlayer : public QObject, public TFilmPlayer {
    Q_OBJECT
public:
    TMediaFilmPlayer();
    ~TMediaFilmPlayer() override;

    void Clear() override;
    void SetActive(bool active) override;
    void RenderFile(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    QWidget* VideoWindow(QWidget* parent) override;
    qint64 Position() const override;
    qint64 Duration() const override;

    QMediaPlayer* MediaPlayer() const { return m_player; }

private:
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video = nullptr;
};
