#pragma once

// The program's document: the framework's editor specialised for circuits. TLZelCAD owns the document's
// simulation manager and runs, pauses, single-steps and stops the simulation; it fills the file header's
// author fields when saving. TLZelCadManager is the program-wide list of open documents (CadManager()).
//
// Creating: TLCad::Create<TLZelCAD>(parent): the draft (a TLZelDraft) is made in the after-construction
// step, which then wires the manager to the draft's diagram and takes the editor settings from the
// per-user settings (ZelSettings(), which must exist).
//
// A run: StartSimulation or SingleStepSimulation save the document's change handler (OnCadChanged) and its
// changed flag, detach the handler and put the draft into run mode; StopSimulation puts both back, so a
// document is marked changed after a run exactly when it was before, whatever the elements did meanwhile.

#include "cad/widgets/Cad.h"
#include "model/sim/SimulationManager.h"

#include <QCursor>
#include <QList>
#include <functional>
#include <memory>

class TLZelDraft;
class TZelSettingsFile;

class TLZelCAD : public TLCad {
    Q_OBJECT
public:
    explicit TLZelCAD(QWidget* parent = nullptr);
    ~TLZelCAD() override;

    TLZelDraft* GetZelDraft() const;
    // The program's reader.
    TLReaderClass GetReaderClass() const override;

    TLSimulationManager* GetManager() const { return m_manager.get(); }
    // The manager has a prepared run (running or paused).
    bool IsSimulating() const;
    bool IsSimulationPaused() const;
    // A run started here and not stopped yet (the change handler is detached meanwhile).
    bool IsRunInProgress() const { return m_runInProgress; }
    // The manager reports its clock's pace to handler (empty: to nobody).
    void SetOnTimerState(TLSimulationManager::TTimerStateEvent handler);

    // The title block's company data is cleared first, so a file without company data shows none. A
    // failed load also gives the title block its values from before back.
    ReadOutcome LoadFromFile(const QString& fileName) override;
    // Prepares the draft for the file name, then sets CreatedBy (a document that never had a file) or
    // ChangedBy (a changed document with a file) to the settings' customer name, then saves.
    void SaveToFile(const QString& fileName) override;

    // Enter run mode and start the manager's clock / run ten steps at once. A failure stops the run
    // (edit mode, handler and flag restored) and goes on to the caller.
    void StartSimulation();
    void SingleStepSimulation();
    // Stops the clock of a run in progress; nothing without one.
    void PauseSimulation();
    // Ends a run in progress and restores edit mode, the change handler and the changed flag; nothing
    // without a run.
    void StopSimulation();

protected:
    TLDraft* CreateDraft(QWidget* owner, int dpiX, int dpiY) override;
    void AfterConstruction() override;

private:
    void applyEditorSettings();
    // Runs step with the change handler detached and puts the changed flag back afterwards.
    void withoutChangeReport(const std::function<void()>& step);
    void wireManagerToDiagram();
    // The common part of a start and a single step; step runs the manager.
    void enterRun(const std::function<void()>& step);
    void leaveRunMode();

    std::unique_ptr<TLSimulationManager> m_manager;
    TNotifyEvent m_savedChangeHandler;
    bool m_savedCadChanged = false;
    bool m_runInProgress = false;
};

// The list of open documents; it does not own them.
class TLZelCadManager {
public:
    void Add(TLZelCAD* cad);
    // Takes the document out without freeing it; nothing when it is not listed.
    void Remove(TLZelCAD* cad);
    TLZelCAD* GetCad(int index) const { return m_documents.at(index); }
    int GetCount() const { return static_cast<int>(m_documents.size()); }
    int IndexOf(const TLZelCAD* cad) const;

private:
    QList<TLZelCAD*> m_documents;
};

// The program's one list of open documents.
TLZelCadManager& CadManager();

// The per-user settings from which a new document takes its defaults; raises EZelError when the settings
// objects have not been created.
const TZelSettingsFile& DocumentSettings();

// The cursor shown over a point where a line can branch off (the junction cursor, screen cursor 2).
const QCursor& JunctionCursor();

// Registers the document module's readable classes (draft, layers, lines) in their fixed order.
void RegisterZelCadClasses();
