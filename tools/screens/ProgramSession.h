#pragma once

// The program as it runs for the user, built in the program's own order inside one process: settings in the
// private home, the hardware manager over the plug-ins beside the tool, the content and library data
// modules over the files beside the tool, and the main window, maximised on the screen. Every message box
// is answered at once and written to stderr; an error box is a failure of the tool, reported by
// CheckNoErrors. A modal dialog that nobody answers is closed after a bound and counts as an error too, so
// the tool never waits for a hand. Simulations run on the stepped clock (SteppedSimulation).

#include "tools/screens/SteppedSimulation.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class TLShape;
class TLZelCAD;
class TLZelDraft;
class TProgramContext;
class TZelMainForm;

// The bounds of the shape in the draft's pixels.
QRect ScreenRect(const TLZelDraft* draft, const TLShape* shape);

class ProgramSession {
public:
    // programFolder: where Zel_Parts.ABS, the content database, the plug-ins and the samples lie.
    explicit ProgramSession(const QString& programFolder);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    TZelMainForm* Window() const;
    TLZelCAD* Document() const;
    TLZelDraft* Draft() const;
    QString ProgramFolder() const { return m_programFolder; }
    // The sample file of the name in the samples folder beside the tool.
    QString Sample(const QString& name) const;

    // Opens the drawing as the open command does and zooms to its circuit (FitCircuit); raises when it is not
    // the active document afterwards.
    void Open(const QString& fileName);
    // The zoom box takes the largest whole percentage at which the drawing layers' shapes fit the view, and
    // the view scrolls them to its middle, as the user sets it with the zoom box and the scroll bars.
    void FitCircuit();
    // The zoom box takes the whole percentage nearest below the present one times scale, as the user types
    // it.
    void Zoom(double scale);
    // Moves the view over the drawing as the scroll bars do: the drawing's pixels shift by -offset.
    void ScrollBy(const QPoint& offset);
    // The bounds of the drawing layers' shapes in the draft's pixels.
    QRect CircuitRect() const;
    // The window's command of the name, as its menu item runs it; raises when it is missing or disabled.
    void Trigger(const QString& actionName);
    // Runs the events waiting (layouts, deferred paints and deletes) a bounded number of rounds.
    static void Settle();
    // Runs events until the condition holds; raises ScreensError naming what did not come within the bound.
    static void WaitFor(const std::function<bool()>& condition, const QString& what);
    // Raises ScreensError when an error box was shown.
    void CheckNoErrors() const;

    // --- The active drawing ---
    // The simulatable element with the part number; raises when there is none.
    TLShape* Element(const QString& partNumber) const;
    // What a click on the element operates: its push button or manual actuator when it has one, else itself.
    TLShape* ClickTarget(const QString& partNumber) const;
    // The middle of the shape in the draft's pixels.
    QPoint Centre(const TLShape* shape) const;
    // count steps of the active document's run.
    void Step(int count) const;
    // The simulated time of the active document's run in ms.
    int Time() const;

private:
    class BoxAnswers;

    void zoomAndCentre(double scale);
    void createWindow();
    void freeWindow();
    void closeForgottenDialog();

    QString m_programFolder;
    // The content database is made from these pictures, so the program must see the same (none) whether
    // or not an earlier build left one beside it.
    QTemporaryDir m_contentFolder;
    SteppedSimulation m_stepped;
    BoxAnswers* m_boxes = nullptr;
    // The settings, the hardware manager, the data modules and the window, in the program's order.
    std::unique_ptr<TProgramContext> m_context;
    QTimer m_dialogWatch;
    QPointer<QDialog> m_watchedDialog;
    QElapsedTimer m_watchedSince;
};
