/*
 * Runs the real main window without a user: it builds the global settings, hardware manager, data
 * modules and window, then drives them through the window's commands, zoom box and scrolling. Open
 * and Trigger let pending events run with Settle and then call CheckNoErrors, which turns recorded
 * error boxes into ScreensError. The program's objects are globals that the constructor sets and
 * freeWindow clears, so two sessions must not overlap. Calls about the drawing need an open
 * document, and Step also needs a started simulation.
 */
#include "tools/screens/ProgramSession.h"

#include "cad/core/Shape.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Enumerations.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelElement.h"
#include "model/hardware/HardwareManager.h"
#include "model/settings/ZelSettings.h"
#include "model/sim/SimulationManager.h"
#include "tools/screens/PrivateHome.h"
#include "tools/screens/ScreensError.h"
#include "ui/BaseForm.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/ProgramShell.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

void note(const QString& kind, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(kind + QStringLiteral(": ") + text));
}

// The language the windows are shown in: German, whatever the machine's locale.
constexpr int germanLanguageId = 7;
// How often the session looks for a modal dialog, and how long one may stay open unanswered.
constexpr int dialogWatchMs = 500;
constexpr int forgottenDialogMs = 60000;

} // namespace

// Answers every box at once: a question with No (or Cancel when it has no No), so nothing is saved or
// replaced; an error is kept as a failure of the tool.
class ProgramSession::BoxAnswers : public MessageBoxService {
public:
    // Nothing clears this list, so after one error box every later CheckNoErrors of the session
    // throws.
    QStringList errors;

    QMessageBox::StandardButton Ask(QWidget*, const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        note(QStringLiteral("Frage (Nein)"), text);
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
    }
    void Inform(QWidget*, const QString& text) override { note(QStringLiteral("Hinweis"), text); }
    void ShowError(QWidget*, const QString& text) override {
        note(QStringLiteral("Fehler"), text);
        errors.append(text);
    }
    void ShowPlainText(QWidget*, const QString& text) override { note(QStringLiteral("Hinweis"), text); }
    bool InputText(QWidget*, const QString& caption, const QString&, QString&) override {
        note(QStringLiteral("Eingabe (abgebrochen)"), caption);
        return false;
    }
};

ProgramSession::ProgramSession(const QString& programFolder) : m_programFolder(programFolder) {
    auto boxes = std::make_unique<BoxAnswers>();
    // SetMessageBoxes takes the ownership; this plain pointer only reads the errors and is reset
    // in freeWindow. The boxes are installed first because the steps below may already report
    // errors through them.
    m_boxes = boxes.get();
    SetMessageBoxes(std::move(boxes));
    SetScreenRectProvider([] { return QRect(QPoint(0, 0), PrivateHome::ScreenSize); });
    CreateSettingsObjects();
    ZelSettings()->SetIDLang(germanLanguageId);
    FormSettings = ZelSettings();
    HardwareManager = new TLHardwareManager(
        m_programFolder, [](const QString& message) { MessageBoxes().ShowError(nullptr, message); });
    m_dialogWatch.setInterval(dialogWatchMs);
    QObject::connect(&m_dialogWatch, &QTimer::timeout, [this] { closeForgottenDialog(); });
    m_dialogWatch.start();
    // A constructor that throws gets no destructor call, so the globals set so far are cleared
    // here before the exception goes on.
    try {
        createWindow();
    } catch (...) {
        freeWindow();
        throw;
    }
}

ProgramSession::~ProgramSession() {
    freeWindow();
}

void ProgramSession::createWindow() {
    MainDataModule = new TMainDataModule;
    MainDataModule->SetDatabaseFolder(m_contentFolder.path());
    ZelSystemLibraryDataModule = new TZelSystemLibraryDataModule(nullptr, m_programFolder);
    ZelUserLibraryDataModule = new TZelUserLibraryDataModule;
    m_window = TBaseForm::Create<TZelMainForm>(nullptr, QStringList());
    m_window->showMaximized();
    Settle();
    CheckNoErrors();
}

// Also runs after a createWindow that stopped half way, so it has to cope with a partly built
// program. FormSettings points to the settings object and is cleared before that is freed. The
// message boxes go last, so a box shown during the teardown is still answered.
void ProgramSession::freeWindow() {
    delete HardwareManager;
    HardwareManager = nullptr;
    FreeMainWindowAndDataModules(m_window);
    FormSettings = nullptr;
    FreeSettingsObjects();
    SetScreenRectProvider({});
    SetMessageBoxes(nullptr);
    m_boxes = nullptr;
}

// Called by the timer, which also fires inside a dialog's own event loop. A dialog not seen at the
// last tick only starts the clock, so with ticks of 500 ms it is closed roughly 60 to 61 s after
// it opened. The QPointer turns null when a dialog is deleted, so a new one at the same address is
// not taken for the old.
void ProgramSession::closeForgottenDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog != m_watchedDialog) {
        m_watchedDialog = dialog;
        m_watchedSince.start();
        return;
    }
    if (!dialog || m_watchedSince.elapsed() < forgottenDialogMs)
        return;
    // Recording an error makes the next CheckNoErrors throw, so the forced rejection does not pass
    // for a normal answer.
    MessageBoxes().ShowError(
        nullptr, QStringLiteral("Der Dialog \"%1\" blieb unbeantwortet offen und wurde geschlossen")
                     .arg(dialog->windowTitle()));
    dialog->done(QDialog::Rejected);
}

TLZelCAD* ProgramSession::Document() const {
    return m_window->ActiveDocument();
}

TLZelDraft* ProgramSession::Draft() const {
    return m_window->ActiveDraft();
}

QString ProgramSession::Sample(const QString& name) const {
    return m_programFolder + QStringLiteral("/Samples/") + name;
}

void ProgramSession::Open(const QString& fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        throw ScreensError(QStringLiteral("Die Zeichnung %1 gibt es nicht").arg(path));
    m_window->OpenDrawing(path);
    Settle();
    CheckNoErrors();
    // QFileInfo compares the files rather than the spelling of their paths. Without this check a
    // drawing that failed to open silently would leave the previous document to be used.
    if (!Document() || QFileInfo(Document()->GetFileName()) != QFileInfo(path))
        throw ScreensError(QStringLiteral("Die Zeichnung %1 wurde nicht geöffnet").arg(path));
    FitCircuit();
}

namespace {

// The document's own layers (the frame and the text box) come first; the drawing's layers follow.
constexpr int documentLayers = 2;

// The bounds of the drawing layers' shapes in the draft's pixels; empty when they have none.
QRect circuitPixels(const TLZelDraft* draft) {
    QRect pixels;
    // mid gives an empty list when there are no further layers. Uniting with a null QRect yields
    // the other rectangle, so the start value does not pull the origin into the bounds.
    for (const TLLayer* layer : draft->GetLayers().mid(documentLayers)) {
        for (const TLShape* shape : layer->GetChildren())
            pixels |= ScreenRect(draft, shape);
    }
    return pixels;
}

} // namespace

void ProgramSession::FitCircuit() {
    const QRect circuit = CircuitRect();
    if (!Document() || circuit.isEmpty())
        return;
    // A little room on every side keeps the outermost labels clear of the rulers.
    constexpr double fill = 0.9;
    const QSize view = Document()->GetViewSize();
    // The tighter direction decides: a view of 1000 x 600 and a circuit of 500 x 400 give min(1.8,
    // 1.35), so the scale is 1.35.
    zoomAndCentre(std::min(view.width() * fill / circuit.width(), view.height() * fill / circuit.height()));
}

void ProgramSession::zoomAndCentre(double scale) {
    Zoom(scale);
    const QSize view = Document()->GetViewSize();
    // The circuit is measured again because zooming changed its pixels. With its centre at (700,
    // 500) in a view of 1000 x 600 the offset is (200, 200), which brings that centre to (500,
    // 300).
    ScrollBy(CircuitRect().center() - QPoint(view.width() / 2, view.height() / 2));
}

void ProgramSession::Zoom(double scale) {
    TLZelCAD* document = Document();
    if (!document)
        return;
    // The percentage is typed into the zoom box, whose steps are too coarse to fill the view.
    QComboBox* zoomBox = m_window->ZoomComboBox();
    // The cast drops the fraction, so the circuit does not outgrow the computed fit: 150 percent
    // times 1.35 is 202.5 and becomes 202.
    zoomBox->setCurrentText(ZoomToStr(static_cast<int>(document->GetZoomPercent() * scale)));
    m_window->ZoomComboBoxClick();
    Settle();
}

void ProgramSession::ScrollBy(const QPoint& offset) {
    if (TLZelCAD* document = Document()) {
        document->ScrollTo(document->GetScrollPosition() + offset);
        Settle();
    }
}

QRect ProgramSession::CircuitRect() const {
    return circuitPixels(Draft());
}

void ProgramSession::Trigger(const QString& actionName) {
    QAction* action = m_window->Action(actionName);
    if (!action)
        throw ScreensError(QStringLiteral("Den Befehl %1 gibt es nicht").arg(actionName));
    // Triggering a disabled QAction does nothing, so without this check the caller would go on as
    // if the command had run.
    if (!action->isEnabled())
        throw ScreensError(QStringLiteral("Der Befehl \"%1\" ist gesperrt").arg(action->text()));
    action->trigger();
    Settle();
    CheckNoErrors();
}

void ProgramSession::Settle() {
    constexpr int rounds = 10;
    for (int i = 0; i < rounds; ++i) {
        // processEvents alone does not deliver deferred deletes here, so they are sent explicitly.
        // Several rounds are needed because handling one event can post others, such as a layout
        // that asks for a paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void ProgramSession::WaitFor(const std::function<bool()>& condition, const QString& what) {
    constexpr int boundMs = 20000;
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds returns without
        // waiting, and one that comes true in the last round still counts.
        if (waited.elapsed() > boundMs)
            throw ScreensError(QStringLiteral("Es fehlt nach %1 s: %2").arg(boundMs / 1000).arg(what));
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    Settle();
}

void ProgramSession::CheckNoErrors() const {
    if (m_boxes && !m_boxes->errors.isEmpty())
        throw ScreensError(m_boxes->errors.join(QLatin1Char('\n')));
}

TLShape* ProgramSession::Element(const QString& partNumber) const {
    TLShapeList shapes;
    for (TLLayer* layer : Draft()->GetLayers())
        layer->CollectShapesOfClass(shapes, &TLSimulatableElement::staticMetaObject, false);
    for (TLShape* shape : shapes) {
        if (static_cast<TLSimulatableElement*>(shape)->GetPartNumber() == partNumber)
            return shape;
    }
    throw ScreensError(QStringLiteral("Die Zeichnung hat kein Element %1").arg(partNumber));
}

TLShape* ProgramSession::ClickTarget(const QString& partNumber) const {
    TLShape* element = Element(partNumber);
    TLShape* button = element->FindShape(&TLManualControlElement::staticMetaObject, -1);
    return button ? button : element;
}

QRect ScreenRect(const TLZelDraft* draft, const TLShape* shape) {
    const TRect bounds = draft->ModelToScreenRect(shape->GetBoundsRect());
    // Both corners belong to a QRect, so left 10 and right 19 make a width of 10. normalized swaps
    // corners that arrive in reverse order, which would otherwise count as an empty rectangle.
    return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom)).normalized();
}

QPoint ProgramSession::Centre(const TLShape* shape) const {
    return ScreenRect(Draft(), shape).center();
}

// Advances only simulated time: the loop itself runs no events, so a caller that needs pending
// events handled calls Settle afterwards. A count of 0 still checks that the simulation runs.
void ProgramSession::Step(int count) const {
    TLSimulationManager* manager = Document()->GetManager();
    if (!manager || !manager->IsActive())
        throw ScreensError(QStringLiteral("Die Simulation läuft nicht"));
    for (int i = 0; i < count; ++i)
        manager->ExecuteStep();
}

// The film code compares this value for equality with its press times, so it reads it before every
// single step; larger steps could jump over a press.
int ProgramSession::Time() const {
    return Document()->GetManager()->GetTime();
}
