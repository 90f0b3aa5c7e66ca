#pragma once

// TMPGViewerForm: the film window. It lists every film of the content database and plays the chosen one
// in a 640 x 480 video window, covered by a black panel while no film is shown. Start, Pause and Stop
// drive the player through a state table; the end of a film stops it. The film's bytes go to a temporary
// file "ZELXXXXXX" in the system's temporary folder, kept while the same film is started again, replaced by
// the next film and deleted with the window.

#include "ui/content/BaseViewer.h"
#include "ui/content/FilmPlayerPlugIn.h"
#include "ui/content/MPGViewerPlayer.h"

#include <QTemporaryFile>
#include <memory>

class QPushButton;
class QSlider;
class QTableWidget;
class QTimer;

class TMPGViewerForm : public TBaseViewerForm {
    Q_OBJECT
public:
    enum TPlayerState { psIdle, psPlaying, psPaused, psStopped };
    enum TCommand { cmStart = 1, cmPause = 2, cmStop = 3 };
    static constexpr int TrackBarMaximum = 20;
    static constexpr int TrackBarInterval = 200;

    // The player is Qt Multimedia's from its plug-in unless one is given.
    explicit TMPGViewerForm(QWidget* owner = nullptr, std::unique_ptr<TFilmPlayer> player = nullptr);
    ~TMPGViewerForm() override;

    void Command(int command);
    TPlayerState State() const { return m_state; }
    // The temporary film file; empty while there is none.
    QString FilmFile() const;
    // Moves the track bar to where the film is.
    void UpdateTrackBar();

    QTableWidget* MPegContentGrid() const { return m_grid; }
    QWidget* HidePanel() const { return m_hidePanel; }
    QWidget* VideoWindow1() const { return m_video; }
    QPushButton* StartButton() const { return m_startButton; }
    QPushButton* PauseButton() const { return m_pauseButton; }
    QPushButton* StopButton() const { return m_stopButton; }
    QSlider* TrackBar() const { return m_trackBar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const QString& name, const QString& text, const QString& hint, int command);
    void fillGrid();
    void start();
    void stop();
    bool prepareFile();
    void refuseFilm();
    void updateButtons();

    std::unique_ptr<TFilmPlayer> m_player;
    TPlayerState m_state = psIdle;
    std::unique_ptr<QTemporaryFile> m_filmFile;
    QString m_filmName;
    QTableWidget* m_grid = nullptr;
    QWidget* m_video = nullptr;
    QWidget* m_hidePanel = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QSlider* m_trackBar = nullptr;
    QTimer* m_trackTimer = nullptr;
};
