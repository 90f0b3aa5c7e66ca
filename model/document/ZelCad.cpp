/*
 * Runs the circuit document: it builds the simulation manager, links it to the draft's diagram,
 * loads and saves with care for the title block and author fields, and moves the draft between
 * edit mode and run mode. Start and single step both go through enterRun, and the way back is
 * StopSimulation with leaveRunMode; the saved change handler, the saved flag and m_runInProgress
 * tie the two sides together. Construction has to finish its base step before the wiring, since
 * the diagram belongs to the draft made there. The rest keeps the list of open documents, the
 * shared junction cursor and the class registration.
 */
#include "model/document/ZelCad.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/document/DocumentLayers.h"
#include "model/document/SupportingFramePolyline.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ElementReader.h"
#include "model/settings/ZelSettings.h"

#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <exception>
#include <utility>

namespace {

// A 32 x 32 cursor: a cross whose hot spot is its centre, with a filled dot where the branch begins.
QCursor makeJunctionCursor() {
    constexpr int size = 32;
    constexpr int centre = size / 2;
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // White goes down first at width 3 and black over it at width 1, so a white rim remains and
    // the cross shows on dark and light ground alike.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(color, width));
        painter.drawLine(centre, 2, centre, size - 3);
        painter.drawLine(2, centre, size - 3, centre);
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(centre, centre), 4, 4);
    // Painting has to be finished before the cursor takes the pixmap.
    painter.end();
    return QCursor(image, centre, centre);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLZelCAD

TLZelCAD::TLZelCAD(QWidget* parent) : TLCad(parent) {
    CadManager().Add(this);
    m_manager = CreateSimulationManager(this);
}

// The manager goes first, while the base part of the document still exists; the base destructor
// runs only after this body.
TLZelCAD::~TLZelCAD() {
    m_manager.reset();
    CadManager().Remove(this);
}

// GetZelDraft casts without a check and relies on this being a TLZelDraft.
TLDraft* TLZelCAD::CreateDraft(QWidget* owner, int dpiX, int dpiY) {
    return new TLZelDraft(owner, dpiX, dpiY);
}

void TLZelCAD::AfterConstruction() {
    TLCad::AfterConstruction();
    wireManagerToDiagram();
    SetZoomPercent(100);
    applyEditorSettings();
}

void TLZelCAD::wireManagerToDiagram() {
    TLZelDiagram* diagram = GetZelDraft()->GetDiagram();
    // Both callbacks hold the plain diagram pointer, so the diagram must exist whenever the
    // manager can fire them.
    m_manager->OnPrepared = [diagram](TLSimulationManager* sender) { diagram->SimulationPrepared(sender); };
    m_manager->OnBeforeStep = [diagram](TLSimulationManager* sender, int time) {
        diagram->BeforeSimulationStep(sender, time);
    };
}

// Raises EZelError through DocumentSettings when there are no settings, which makes creating the
// document fail.
void TLZelCAD::applyEditorSettings() {
    const TZelSettingsFile& file = DocumentSettings();
    SetMouseWheelAction(file.GetMouseWheelAction());
    SetScale(file.GetUnit());
    TLDraft* draft = GetDraft();
    draft->SetGridSize(file.GetGridSize());
    draft->SetSnapSize(file.GetSnapSize());
    draft->SetSnapToGrid(file.GetSnapToGrid());
    draft->SetGridVisible(file.GetGridVisible());
}

TLReaderClass TLZelCAD::GetReaderClass() const {
    return ZelReaderClass();
}

TLZelDraft* TLZelCAD::GetZelDraft() const {
    return static_cast<TLZelDraft*>(GetDraft());
}

bool TLZelCAD::IsSimulating() const {
    return m_manager->IsActive();
}

bool TLZelCAD::IsSimulationPaused() const {
    return IsSimulating() && m_manager->IsPaused();
}

void TLZelCAD::SetOnTimerState(TLSimulationManager::TTimerStateEvent handler) {
    m_manager->OnTimerState = std::move(handler);
}

// --- File ---

ReadOutcome TLZelCAD::LoadFromFile(const QString& fileName) {
    // The title block is kept as text, taken before the company is cleared, so that a failed load
    // can read it back.
    TLTitleBlock* titleBlock = GetZelDraft()->GetTitleBlock();
    TLCadWriter writer;
    writer.WriteObject(titleBlock);
    const QString titleBlockBefore = writer.GetText();
    // Clearing the company belongs to the load: neither it nor a restore after a failure is a change.
    withoutChangeReport([titleBlock] { titleBlock->ClearCompany(); });
    try {
        return TLCad::LoadFromFile(fileName);
    } catch (...) {
        withoutChangeReport([&] {
            // The failed load may already have filled in company data, so it is cleared before the
            // old text is read.
            titleBlock->ClearCompany();
            try {
                GetReaderClass()(true)->ReadFromText(GetDraft(), titleBlockBefore);
            } catch (const std::exception&) {
                // The text was written a moment ago; the load's own error is the one the caller hears of.
            }
        });
        throw;
    }
}

void TLZelCAD::withoutChangeReport(const std::function<void()>& step) {
    const bool changed = GetCadChanged();
    const TNotifyEvent handler = std::exchange(OnCadChanged, nullptr);
    // The guard also runs when step throws. It sets the flag while the handler is still detached,
    // so putting the flag back reports nothing.
    const auto restore = qScopeGuard([&] {
        SetCadChanged(changed);
        OnCadChanged = handler;
    });
    step();
}

void TLZelCAD::SaveToFile(const QString& fileName) {
    GetZelDraft()->PrepareSave(fileName);
    TLCadHeader* header = GetHeader();
    // Asked before the base class saves. An unchanged document that has a file keeps both author
    // fields as they are.
    if (!HasFile())
        header->SetCreatedBy(DocumentSettings().GetCustomerName());
    else if (GetCadChanged())
        header->SetChangedBy(DocumentSettings().GetCustomerName());
    TLCad::SaveToFile(fileName);
}

// --- Run control ---

void TLZelCAD::StartSimulation() {
    enterRun([this] { m_manager->Start(); });
}

void TLZelCAD::SingleStepSimulation() {
    enterRun([this] { m_manager->SingleStep(); });
}

void TLZelCAD::enterRun(const std::function<void()>& step) {
    try {
        // A step or restart within a run skips this block; otherwise the detached, empty handler
        // would overwrite the saved one.
        if (!m_runInProgress) {
            // The flag goes up with the saved handler, so a failure below still finds a run to stop.
            m_savedChangeHandler = OnCadChanged;
            m_savedCadChanged = GetCadChanged();
            m_runInProgress = true;
            SetCadChanged(false);
            OnCadChanged = nullptr;
        }
        TLZelDraft* draft = GetZelDraft();
        draft->SetMouseMode(TLDraft::mmRunning);
        draft->SetRunning(ILDraft::Simulating);
        draft->update();
        step();
    } catch (...) {
        // m_runInProgress is already set here, so StopSimulation does its full work and returns
        // the draft to editing.
        try {
            StopSimulation();
        } catch (...) {
            // The failure of the start is the one the caller hears of.
        }
        throw;
    }
}

void TLZelCAD::PauseSimulation() {
    if (!m_runInProgress)
        return;
    GetZelDraft()->SetMouseMode(TLDraft::mmRunning);
    m_manager->Pause();
}

void TLZelCAD::StopSimulation() {
    if (!m_runInProgress)
        return;
    std::exception_ptr failure;
    // An error from the manager is held back until edit mode, handler and flag are restored, and
    // only then passed on.
    try {
        m_manager->Stop();
    } catch (...) {
        failure = std::current_exception();
    }
    leaveRunMode();
    if (failure)
        std::rethrow_exception(failure);
}

void TLZelCAD::leaveRunMode() {
    TLZelDraft* draft = GetZelDraft();
    draft->SetRunning(ILDraft::Editing);
    draft->update();
    draft->SetMouseMode(TLDraft::mmIdle);
    OnCadChanged = std::move(m_savedChangeHandler);
    m_savedChangeHandler = nullptr;
    m_runInProgress = false;
    // Going through false first gives the setter a real change to true when the saved flag is
    // true, even if an element raised the flag during the run.
    SetCadChanged(false);
    SetCadChanged(m_savedCadChanged);
}

// ---------------------------------------------------------------------------------------------------------
// TLZelCadManager

void TLZelCadManager::Add(TLZelCAD* cad) {
    m_documents.append(cad);
}

void TLZelCadManager::Remove(TLZelCAD* cad) {
    m_documents.removeOne(cad);
}

int TLZelCadManager::IndexOf(const TLZelCAD* cad) const {
    // Gives -1 for a document that is not listed.
    return static_cast<int>(m_documents.indexOf(cad));
}

TLZelCadManager& CadManager() {
    static TLZelCadManager manager;
    return manager;
}

// ---------------------------------------------------------------------------------------------------------
// Module start-up

const TZelSettingsFile& DocumentSettings() {
    const TZelSettingsFile* file = ZelSettings();
    if (!file)
        throw EZelError(QStringLiteral("The settings objects do not exist"));
    return *file;
}

const QCursor& JunctionCursor() {
    // Built at the first call and not at program start, because a QPixmap needs the running GUI
    // application.
    static const QCursor cursor = makeJunctionCursor();
    return cursor;
}

void RegisterZelCadClasses() {
    TLClassList::RegisterModule("ZelCad",
                                {&TLClass::Of<TLZelDraft>(), &TLClass::Of<TLZelLayer>(),
                                 &TLClass::Of<TLZelFrame>(), &TLClass::Of<TLZelTextbox>(),
                                 &TLClass::Of<TLZELLinkLine>(), &TLClass::Of<TLSupportingFramePolyline>()});
}
