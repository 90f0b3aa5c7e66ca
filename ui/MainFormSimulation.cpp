// The main window's simulation commands and its status bar.

#include "ui/MainForm.h"

#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "ui/MessageBoxService.h"
#include "ui/PacePanel.h"
#include "ui/diagram/StateDiagramForm.h"
#include "ui/update/UpdateManager.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QStatusTipEvent>

// Start, pause, single step and stop all pass through here. The command receives the active
// document, and without one neither it nor the update of the actions runs.
void TZelMainForm::simulationCommand(const std::function<void(TLZelCAD*)>& command) {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return;
    // A failure goes on to the event guard before the actions change, so they stay as they were.
    command(document);
    UpdateActions(true);
}

void TZelMainForm::StartActionExecute() {
    simulationCommand([](TLZelCAD* document) {
        // Old marks go before the run begins; clearing them afterwards could also wipe marks that
        // the start itself sets.
        document->GetDraft()->ClearErrorMarks();
        document->StartSimulation();
    });
}

void TZelMainForm::PauseActionExecute() {
    simulationCommand([this](TLZelCAD* document) {
        document->PauseSimulation();
        // A paused run takes no steps, so no report of its manager would clear the box of the last one.
        TimerStateChanged(false, false);
    });
}

void TZelMainForm::SingleStepExecute() {
    simulationCommand([](TLZelCAD* document) { document->SingleStepSimulation(); });
}

void TZelMainForm::StopActionExecute() {
    simulationCommand([](TLZelCAD* document) { document->StopSimulation(); });
}

// Bypasses simulationCommand, so clearing the marks does not update the actions.
void TZelMainForm::ResetErrorActionExecute() {
    if (TLZelCAD* document = ActiveDocument())
        document->GetDraft()->ClearErrorMarks();
}

void TZelMainForm::StateDiagramActionExecute() {
    TStateDiagramForm::ShowDiagram(this, ActiveDocument());
}

// The delayed flag counts only while running is true; a stopped run empties the box whatever the
// flag says.
void TZelMainForm::TimerStateChanged(bool running, bool delayed) {
    if (!running)
        m_pacePanel->SetText(QString());
    else
        m_pacePanel->SetText(delayed ? QStringLiteral("Delayed") : QStringLiteral("IO"));
}

// A panel without an entry in m_panels yields a null label, and its text is dropped silently.
void TZelMainForm::setStatusPanel(TStatusPanel panel, const QString& text) {
    if (QLabel* label = m_panels.value(panel))
        label->setText(text);
}

QString TZelMainForm::PanelText(TStatusPanel panel) const {
    // The pace text is kept by its own widget, not by a label in m_panels, so it is answered
    // before the lookup.
    if (panel == spPace)
        return m_pacePanel->Text();
    const QLabel* label = m_panels.value(panel);
    return label ? label->text() : QString();
}

void TZelMainForm::DocumentCadChanged() {
    const TLZelCAD* document = ActiveDocument();
    setStatusPanel(spChanged, document && document->GetCadChanged() ? tr("geändert") : QString());
}

// The decimal sign follows the default locale: 12.5 and 3 read "12,50 : 3,00" in German.
void TZelMainForm::DraftMousePosition(double x, double y) {
    const QLocale locale;
    setStatusPanel(spMousePosition,
                   locale.toString(x, 'f', 2) + QStringLiteral(" : ") + locale.toString(y, 'f', 2));
}

void TZelMainForm::DraftMouseLeave() {
    DraftMousePosition(0, 0);
}

// Only the text after the first bar is shown: "Open|Opens a file" gives "Opens a file", and a hint
// without a bar is shown whole.
void TZelMainForm::ShowHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    setStatusPanel(spHint, bar < 0 ? hint : hint.mid(bar + 1));
}

void TZelMainForm::AnswerInstanceMessage() {
    // Only the minimized bit is removed, so a window that was maximized before comes back
    // maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    if (isVisible())
        activateWindow();
}

void TZelMainForm::ShowUpdateAvailable() {
    if (!m_updateManager)
        return;
    MessageBoxes().ShowPlainText(this, m_updateManager->MessageText());
    // Runs only after the message call has returned, so a message that fails with an exception
    // does not count as reported.
    m_updateManager->RememberReportedVersion();
}

void TZelMainForm::RedrawActiveDraft() {
    if (TLZelDraft* draft = ActiveDraft())
        draft->update();
}

bool TZelMainForm::event(QEvent* event) {
    // Qt sends an empty tip when the pointer leaves an action, and that empties the hint panel.
    // The event still goes on to the base class.
    if (event->type() == QEvent::StatusTip)
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return TBaseForm::event(event);
}
