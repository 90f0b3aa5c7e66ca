/*
 * Lists the films in a grid and plays the current one through a TFilmPlayer. Buttons and the
 * player's end-of-film callback both go through Command, which checks m_state, acts and then
 * refreshes the buttons; a refused film comes in through refuseFilm instead. Starting copies the
 * film's bytes into a temporary file, since the player takes a path. While a film is loaded a
 * timer moves the track bar, and the black panel is hidden.
 */
#include "ui/content/MPGViewer.h"

#include "ui/MessageBoxService.h"

#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr QSize videoSize{640, 480};
constexpr int gridWidth = 200;
constexpr int filmIdRole = Qt::UserRole;

void paintBlack(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// The player is made in the initialiser list because buildControls asks it for the video widget.
// The callbacks are set only after the controls exist, since they touch the buttons, the slider
// and the panel. The fixed size is taken from the layout, so it too must follow buildControls.
TMPGViewerForm::TMPGViewerForm(QWidget* owner, std::unique_ptr<TFilmPlayer> player)
    : TBaseViewerForm(owner), m_player(player ? std::move(player) : CreateFilmPlayer()) {
    setObjectName(QStringLiteral("MPGViewerForm"));
    setWindowTitle(tr("Filme"));
    buildControls();
    setFixedSize(sizeHint());
    m_player->OnComplete = [this] { Command(cmStop); };
    m_player->OnError = [this] { refuseFilm(); };
    fillGrid();
    updateButtons();
}

// The callbacks go first, so that clearing and stopping the player cannot call back into a window
// being destroyed. The temporary file goes last, once the player has let go of it. The player
// itself is freed as a member, before the base class deletes the video widget it draws into.
TMPGViewerForm::~TMPGViewerForm() {
    m_trackTimer->stop();
    m_player->OnComplete = nullptr;
    m_player->OnError = nullptr;
    m_player->Clear();
    m_player->SetActive(false);
    m_filmFile.reset();
}

void TMPGViewerForm::buildControls() {
    auto* columns = new QHBoxLayout(MainPanel());
    m_grid = new QTableWidget(0, 1, MainPanel());
    m_grid->setObjectName(QStringLiteral("MPegContentGrid"));
    m_grid->setHorizontalHeaderLabels({tr("Filme")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFixedWidth(gridWidth);
    columns->addWidget(m_grid);
    auto* screen = new QWidget(MainPanel());
    screen->setFixedSize(videoSize);
    auto* stack = new QStackedLayout(screen);
    // StackAll keeps both widgets visible at once, so the picture is covered and uncovered by the
    // panel alone and the video widget is never hidden.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_video = m_player->VideoWindow(screen);
    m_video->setObjectName(QStringLiteral("VideoWindow1"));
    m_hidePanel = new QWidget(screen);
    m_hidePanel->setObjectName(QStringLiteral("HidePanel"));
    for (QWidget* widget : {screen, m_video, m_hidePanel})
        paintBlack(widget);
    stack->addWidget(m_video);
    stack->addWidget(m_hidePanel);
    columns->addWidget(screen);

    auto* controls = new QHBoxLayout;
    m_startButton =
        addButton(QStringLiteral("StartButton"), tr("Start"), tr("Ausgewählten Film starten"), cmStart);
    m_pauseButton = addButton(QStringLiteral("PauseButton"), tr("Pause"), tr("Film unterbrechen"), cmPause);
    m_stopButton = addButton(QStringLiteral("StopButton"), tr("Stop"), tr("Film beenden"), cmStop);
    for (QPushButton* button : {m_startButton, m_pauseButton, m_stopButton})
        controls->addWidget(button);
    m_trackBar = new QSlider(Qt::Horizontal, ButtonPanel());
    m_trackBar->setObjectName(QStringLiteral("TrackBar"));
    m_trackBar->setRange(0, TrackBarMaximum);
    // The bar only displays the position; the user cannot seek with it.
    m_trackBar->setEnabled(false);
    controls->addWidget(m_trackBar, 1);
    static_cast<QBoxLayout*>(ButtonPanel()->layout())->insertLayout(0, controls, 1);
    m_trackTimer = new QTimer(this);
    m_trackTimer->setInterval(TrackBarInterval);
    connect(m_trackTimer, &QTimer::timeout, this, &TMPGViewerForm::UpdateTrackBar);
}

QPushButton* TMPGViewerForm::addButton(const QString& name, const QString& text, const QString& hint,
                                       int command) {
    auto* button = new QPushButton(text, ButtonPanel());
    button->setObjectName(name);
    button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, [this, command] { Command(command); });
    return button;
}

void TMPGViewerForm::fillGrid() {
    const QList<TMainDataModule::TFilm> films = ViewerContent().Films();
    m_grid->setRowCount(int(films.size()));
    for (int row = 0; row < films.size(); ++row) {
        auto* cell = new QTableWidgetItem(films.at(row).name);
        // The content id is stored in the cell, so it stays with its film when sorting moves the
        // row.
        cell->setData(filmIdRole, films.at(row).id);
        m_grid->setItem(row, 0, cell);
    }
    // Sorting is switched on only after filling: with it on, setItem could move a row at once and
    // the loop's row numbers would no longer fit. The selection below then falls on the first film
    // by name.
    m_grid->setSortingEnabled(true);
    m_grid->sortItems(0);
    if (!films.isEmpty())
        m_grid->setCurrentCell(0, 0);
}

void TMPGViewerForm::showEvent(QShowEvent* event) {
    TBaseViewerForm::showEvent(event);
    // ShowViewer puts the item's name in the caption; this window lists all films, so it restores
    // its general title when shown.
    setWindowTitle(tr("Filme"));
}

QString TMPGViewerForm::FilmFile() const {
    return m_filmFile ? m_filmFile->fileName() : QString();
}

void TMPGViewerForm::Command(int command) {
    switch (command) {
    case cmStart:
        // Start resumes a paused film where it stands, without loading it again; from psIdle or
        // psStopped it begins anew, and while playing it is ignored.
        if (m_state == psPaused) {
            m_player->Play();
            m_state = psPlaying;
        } else if (m_state != psPlaying) {
            start();
        }
        break;
    case cmPause:
        if (m_state == psPlaying) {
            m_player->Pause();
            m_state = psPaused;
        }
        break;
    case cmStop:
        if (m_state == psPlaying || m_state == psPaused)
            stop();
        break;
    default:
        break;
    }
    updateButtons();
}

void TMPGViewerForm::start() {
    if (!prepareFile())
        return;
    m_player->Clear();
    m_player->SetActive(false);
    m_player->SetActive(true);
    // The state must be psPlaying before RenderFile: a refusal may arrive during that call, and
    // refuseFilm ignores it in any other state but psPaused.
    m_state = psPlaying;
    m_hidePanel->hide();
    m_trackTimer->start();
    m_player->RenderFile(m_filmFile->fileName());
    // A player may refuse the file at once, which has stopped the film already.
    if (m_state == psPlaying)
        m_player->Play();
}

// The temporary file stays, so starting the same film again needs no second read from the
// database.
void TMPGViewerForm::stop() {
    m_player->Stop();
    m_state = psStopped;
    m_trackTimer->stop();
    m_trackBar->setValue(0);
    m_hidePanel->show();
    // Showing the panel does not change the stacking order; raise puts it above the video widget.
    m_hidePanel->raise();
}

// Writes the current row's film to the temporary file unless that film is in it already. A film that
// cannot be read or written is refused; without a chosen film nothing starts.
bool TMPGViewerForm::prepareFile() {
    const QTableWidgetItem* cell = m_grid->currentItem();
    if (!cell)
        return false;
    if (m_filmFile && cell->text() == m_filmName)
        return true;
    // File and name are dropped together before loading, so a failure cannot leave a name that
    // seems to match a ready film.
    m_filmFile.reset();
    m_filmName.clear();
    QByteArray bytes;
    int type = 0;
    QString storedName;
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("ZELXXXXXX")));
    if (!ViewerContent().LoadContent(cell->data(filmIdRole).toInt(), bytes, type, storedName) ||
        !file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        MessageBoxes().ShowError(this, tr("Der Film kann nicht abgespielt werden."));
        return false;
    }
    // Closing leaves the file on disk for the player to open by path; QTemporaryFile deletes it
    // only when destroyed. Until it is moved into m_filmFile, an early return deletes the
    // unfinished file.
    file->close();
    m_filmFile = std::move(file);
    m_filmName = cell->text();
    return true;
}

// The player refused the film: the message, then the film stops. A player may report one refusal more
// than once; a film that is no longer running has been answered already.
void TMPGViewerForm::refuseFilm() {
    if (m_state != psPlaying && m_state != psPaused)
        return;
    MessageBoxes().ShowError(this, tr("Der Film kann nicht abgespielt werden."));
    stop();
    updateButtons();
}

void TMPGViewerForm::UpdateTrackBar() {
    const qint64 duration = m_player->Duration();
    // The position is scaled to 0 to 20 in 64-bit integers: 45000 ms of 90000 ms gives 45000 * 20
    // / 90000 = 10. An unknown duration of 0 would divide by zero, so it gives 0.
    m_trackBar->setValue(duration > 0 ? int(m_player->Position() * TrackBarMaximum / duration) : 0);
}

void TMPGViewerForm::updateButtons() {
    m_startButton->setEnabled(m_state != psPlaying);
    m_pauseButton->setEnabled(m_state == psPlaying);
    m_stopButton->setEnabled(m_state == psPlaying || m_state == psPaused);
}
