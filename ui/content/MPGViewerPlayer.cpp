/*
 * Plays a film file through QMediaPlayer and turns its signals into the two callbacks of
 * TFilmPlayer. The video widget belongs to its parent, so the destructor detaches it before the
 * media player goes.
 */
#include "ui/content/MPGViewerPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

TMediaFilmPlayer::TMediaFilmPlayer() : m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)) {
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && OnComplete)
            OnComplete();
        else if (status == QMediaPlayer::InvalidMedia && OnError)
            OnError();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        // An error that comes with the status already at InvalidMedia is left to the status
        // handler above, which reports it.
        if (error != QMediaPlayer::NoError && m_player->mediaStatus() != QMediaPlayer::InvalidMedia &&
            OnError)
            OnError();
    });
}

TMediaFilmPlayer::~TMediaFilmPlayer() {
    m_player->stop();
    m_player->setVideoOutput(nullptr);
}

void TMediaFilmPlayer::Clear() {
    m_player->setSource(QUrl());
}

void TMediaFilmPlayer::SetActive(bool active) {
    // Only deactivating acts, by stopping playback; dropping the source is left to Clear.
    if (!active)
        m_player->stop();
}

void TMediaFilmPlayer::RenderFile(const QString& path) {
    m_player->setSource(QUrl::fromLocalFile(path));
}

void TMediaFilmPlayer::Play() {
    m_player->play();
}

void TMediaFilmPlayer::Pause() {
    m_player->pause();
}

void TMediaFilmPlayer::Stop() {
    m_player->stop();
}

QWidget* TMediaFilmPlayer::VideoWindow(QWidget* parent) {
    // The widget is made once; later calls return the same one and ignore their parent.
    if (!m_video) {
        m_video = new QVideoWidget(parent);
        m_player->setVideoOutput(m_video);
    }
    return m_video;
}

qint64 TMediaFilmPlayer::Position() const {
    return m_player->position();
}

qint64 TMediaFilmPlayer::Duration() const {
    return m_player->duration();
}
