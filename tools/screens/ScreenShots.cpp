#include "tools/screens/ScreenShots.h"

#include "cad/core/Errors.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelDraft.h"
#include "tools/screens/DialogGrab.h"
#include "tools/screens/ProgramSession.h"
#include "tools/screens/ScreensError.h"
#include "tools/screens/UserInput.h"
#include "ui/MainForm.h"
#include "ui/diagram/SettingsStateDiagramForm.h"
#include "ui/diagram/StateDiagramForm.h"
#include "ui/library/CatalogueGrid.h"
#include "ui/library/DBTreeView.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace {

const QString singleActing = QStringLiteral("01-einfachwirkender-zylinder.Zel2");
const QString impulseValve = QStringLiteral("02-doppeltwirkender-zylinder-impulsventil.Zel2");
const QString grafcetSequence = QStringLiteral("09-grafcet-ablaufsteuerung.Zel2");
const QString ioBlock = QStringLiteral("11-ea-baustein.Zel2");

// Steps of sample 01 with the push button held until the cylinder is fully out, and let go until it is back.
constexpr int strokeSteps = 300;
// Steps after which the pressure of sample 01 has spread fully and its gauge shows the supply.
constexpr int steadySteps = 1000;

QImage windowPicture(const ProgramSession& session) {
    return session.Window()->grab().toImage();
}

// The child node of parent whose caption is caption; raises when there is none.
QModelIndex childNamed(const TLDBTreeView* tree, const QModelIndex& parent, const QString& caption) {
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (child.data().toString() == caption)
            return child;
    }
    throw ScreensError(QStringLiteral("Die Bibliothek hat keinen Ordner %1").arg(caption));
}

// The folder of pneumatic directional valves clicked open in the system library, its entries listed.
void showValveFolder(ProgramSession& session) {
    TLDBTreeView* tree = session.Window()->LibraryTreeView(true);
    const QModelIndex pneumatics = childNamed(tree, tree->FirstNode(), QStringLiteral("Pneumatik"));
    tree->expand(pneumatics);
    ProgramSession::Settle();
    const QModelIndex valves = childNamed(tree, pneumatics, QStringLiteral("Wegeventile"));
    ClickMouse(tree->viewport(), tree->visualRect(valves).center());
    // The library reads a folder's entries a moment after the folder was chosen.
    const TCatalogueGrid* grid = session.Window()->CatalogueGrid(true);
    ProgramSession::WaitFor([grid] { return grid->model() && grid->model()->rowCount() > 0; },
                            QStringLiteral("die Einträge des Ordners Wegeventile"));
}

// The window with the sample open and the library showing a folder's entries, as the user works in it.
void openSample(ProgramSession& session, const QString& sample) {
    showValveFolder(session);
    session.Open(session.Sample(sample));
}

// The picture of the dialog that the command of the window opens.
QImage dialogPicture(ProgramSession& session, const QString& actionName) {
    DialogGrab grab;
    session.Trigger(actionName);
    if (grab.Picture().isNull())
        throw ScreensError(QStringLiteral("Der Befehl %1 hat keinen Dialog geöffnet").arg(actionName));
    return grab.Picture();
}

// Opens the sample and starts its simulation with the window's start command.
void startSample(ProgramSession& session, const QString& sample) {
    openSample(session, sample);
    session.Trigger(QStringLiteral("StartAction"));
    session.Step(50);
}

QImage mainWindow(ProgramSession& session) {
    openSample(session, singleActing);
    return windowPicture(session);
}

// The valve and the cylinder of sample 01 selected with a rubber band, as the user frames them.
QImage drawing(ProgramSession& session) {
    openSample(session, singleActing);
    QRect frame;
    for (const char* partNumber : {"1S1", "1A1"})
        frame |= ScreenRect(session.Draft(), session.Element(QLatin1String(partNumber)));
    // The band starts on the empty paper beside the shapes, so the press selects instead of moving one.
    constexpr int margin = 24;
    frame.adjust(-margin, -margin, margin, margin);
    DragMouse(session.Draft(), frame.bottomRight(), frame.topLeft());
    ProgramSession::Settle();
    return windowPicture(session);
}

QImage library(ProgramSession& session) {
    showValveFolder(session);
    return session.Window()->LibraryPanel()->grab().toImage();
}

// The editor dialog of sample 01's cylinder, opened with a double click on it.
QImage elementDialog(ProgramSession& session) {
    session.Open(session.Sample(singleActing));
    DialogGrab grab;
    DoubleClickMouse(session.Draft(), session.Centre(session.Element(QStringLiteral("1A1"))));
    ProgramSession::Settle();
    session.CheckNoErrors();
    if (grab.Picture().isNull())
        throw ScreensError(QStringLiteral("Der Doppelklick auf den Zylinder hat keinen Dialog geöffnet"));
    return grab.Picture();
}

QImage valveWizard(ProgramSession& session) {
    return dialogPicture(session, QStringLiteral("ValveWizardAction"));
}

QImage cylinderWizard(ProgramSession& session) {
    return dialogPicture(session, QStringLiteral("CylinderWizardAction"));
}

// Sample 01 running with the push button of its valve held until the cylinder is out and the pressure
// steady.
QImage simulation(ProgramSession& session) {
    startSample(session, singleActing);
    PressMouse(session.Draft(), session.Centre(session.ClickTarget(QStringLiteral("1S1"))));
    session.Step(steadySteps);
    return windowPicture(session);
}

// The settings dialog of the diagram answered as the user fills it: one band for the valve and one for the
// cylinder of sample 01, then Ok.
void chooseBands(ProgramSession& session) {
    const TLShapeList elements = {session.Element(QStringLiteral("1S1")),
                                  session.Element(QStringLiteral("1A1"))};
    ModalDialogAnswer answer([&elements](QDialog* dialog) {
        auto* settings = qobject_cast<TSettingsStateDiagramForm*>(dialog);
        if (!settings)
            return;
        for (TLShape* element : elements) {
            settings->AddMarkerButton()->click();
            settings->SelectPart(settings->RowCount() - 1,
                                 static_cast<int>(settings->Candidates().indexOf(element)));
        }
        settings->OkButton()->click();
    });
    StateDiagramForm->DiagramSettingsButton()->click();
    ProgramSession::Settle();
    session.CheckNoErrors();
    if (!answer.Answered() || StateDiagramForm->GetDiagram()->GetBandCount() != elements.size())
        throw ScreensError(QStringLiteral("Das Weg-Zeit-Diagramm hat die Bänder nicht angenommen"));
}

// The diagram window of sample 01 after the cylinder went out and came back twice.
QImage diagram(ProgramSession& session) {
    session.Open(session.Sample(singleActing));
    session.Trigger(QStringLiteral("StateDiagramAction"));
    if (!StateDiagramForm)
        throw ScreensError(QStringLiteral("Das Weg-Zeit-Diagramm wurde nicht geöffnet"));
    StateDiagramForm->resize(900, 480);
    chooseBands(session);
    session.Trigger(QStringLiteral("StartAction"));
    const QPoint button = session.Centre(session.ClickTarget(QStringLiteral("1S1")));
    for (int stroke = 0; stroke < 2; ++stroke) {
        session.Step(50);
        PressMouse(session.Draft(), button);
        session.Step(strokeSteps / 2);
        ReleaseMouse(session.Draft(), button);
        session.Step(strokeSteps / 2);
    }
    ProgramSession::Settle();
    return StateDiagramForm->grab().toImage();
}

// Sample 09 after a press of S1, while the chart moves the cylinders.
QImage grafcet(ProgramSession& session) {
    startSample(session, grafcetSequence);
    const QPoint start = session.Centre(session.ClickTarget(QStringLiteral("S1")));
    PressMouse(session.Draft(), start);
    session.Step(20);
    ReleaseMouse(session.Draft(), start);
    session.Step(150);
    return windowPicture(session);
}

QImage settings(ProgramSession& session) {
    return dialogPicture(session, QStringLiteral("ProgramPropertiesAction"));
}

QImage io(ProgramSession& session) {
    openSample(session, ioBlock);
    return windowPicture(session);
}

// The page "Stückliste" of sample 02's tab, clicked as the user does.
QImage partsList(ProgramSession& session) {
    openSample(session, impulseValve);
    auto* pages = session.Window()->CadFilesPageControl()->currentWidget()->findChild<QTabWidget*>(
        QStringLiteral("DocumentPageControl"));
    if (!pages || pages->count() < 2)
        throw ScreensError(QStringLiteral("Die Seite \"Stückliste\" fehlt"));
    ClickMouse(pages->tabBar(), pages->tabBar()->tabRect(1).center());
    ProgramSession::Settle();
    if (pages->currentIndex() != 1)
        throw ScreensError(QStringLiteral("Die Seite \"Stückliste\" wurde nicht gezeigt"));
    return windowPicture(session);
}

struct ScreenShot {
    const char* name;
    std::function<QImage(ProgramSession&)> take;
};

const std::vector<ScreenShot>& screenShots() {
    static const std::vector<ScreenShot> shots = {
        {"main", mainWindow},
        {"drawing", drawing},
        {"library", library},
        {"element-dialog", elementDialog},
        {"valve-wizard", valveWizard},
        {"cylinder-wizard", cylinderWizard},
        {"simulation", simulation},
        {"diagram", diagram},
        {"grafcet", grafcet},
        {"settings", settings},
        {"io", io},
        {"partslist", partsList},
    };
    return shots;
}

void takeScreenShot(const ScreenShot& shot, const QString& programFolder, const QString& outFolder) {
    const QString file =
        QDir(outFolder).filePath(QStringLiteral("screen-%1.png").arg(QLatin1String(shot.name)));
    try {
        ProgramSession session(programFolder);
        const QImage picture = shot.take(session);
        session.CheckNoErrors();
        if (picture.isNull() || !picture.save(file, "PNG"))
            throw ScreensError(QStringLiteral("%1 kann nicht geschrieben werden").arg(file));
    } catch (const std::exception& error) {
        throw ScreensError(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), ExceptionMessage(error)));
    }
}

} // namespace

void TakeScreenShots(const QString& programFolder, const QString& outFolder) {
    for (const ScreenShot& shot : screenShots())
        takeScreenShot(shot, programFolder, outFolder);
}
