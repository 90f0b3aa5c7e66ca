// The circuit document: what a new document takes from the settings, the list of open documents, the
// author fields of a saved file, and the run control with its change-flag bookkeeping (the manager is a
// spy that records the calls and can fail).

#include "DocumentTestEnvironment.h"

#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/DocumentLayers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// --- A new document takes its settings ---

struct NewDocumentCase {
    std::string name;
    bool textboxVisible;
    QString paperFormat;
    Cad::TPrinterOrientation orientation;
    int userWidth; // the settings' user sheet, in mm
    int userHeight;
    bool partNumberFramed;
    Cad::TScale unit;
    double gridSize;
    double snapSize;
    bool snapToGrid;
    bool gridVisible;
    Cad::TMouseWheelAction wheel;
    bool grafcetAutoNumbering;
    int grafcetNextStep;
    int grafcetStepDifference;
    // The sheet the document shows.
    Cad::TPaperFormat expectedFormat;
    // For a named format this is the sheet turned to the orientation, so A4 landscape is 297 by
    // 210 and A3 portrait 297 by 420. For the user format it is the size from the settings.
    int expectedWidth;
    int expectedHeight;
};

void PrintTo(const NewDocumentCase& c, std::ostream* out) {
    *out << c.name;
}

// The first two cases carry a user sheet of 500 by 300 that must not show up in the result,
// because their format is a named one. The third names User, and its 640 by 320 has to arrive.
const NewDocumentCase newDocumentCases[] = {
    {"A4LandscapeInMm", true, "A4", Cad::poLandscape, 500, 300, false, Cad::scMM, 10.0, 2.5, true, true,
     Cad::mwZoom, true, 1, 1, Cad::A4, 297, 210},
    {"A3PortraitInCmWithFramedNumbers", false, "A3", Cad::poPortrait, 500, 300, true, Cad::scCM, 2.0, 0.5,
     false, false, Cad::mwPanning, false, 10, 5, Cad::A3, 297, 420},
    {"UserSheetFromTheSettings", true, "User", Cad::poLandscape, 640, 320, true, Cad::scMM, 5.0, 1.25, true,
     false, Cad::mwNone, true, 3, 2, Cad::User, 640, 320},
};

class NewDocument : public DocumentTest, public testing::WithParamInterface<NewDocumentCase> {
protected:
    // Only fills the settings. The document is created in the test itself, after this, because it
    // takes these values when it is made.
    void SetUp() override {
        DocumentTest::SetUp();
        const NewDocumentCase& c = GetParam();
        TZelSettingsFile& file = settings();
        file.SetTextboxVisible(c.textboxVisible);
        file.SetPaperFormatName(c.paperFormat);
        file.SetPaperOrientation(c.orientation);
        file.SetPaperWidth(c.userWidth);
        file.SetPaperHeight(c.userHeight);
        file.SetPartNumberFramed(c.partNumberFramed);
        file.SetUnit(c.unit);
        file.SetGridSize(c.gridSize);
        file.SetSnapSize(c.snapSize);
        file.SetSnapToGrid(c.snapToGrid);
        file.SetGridVisible(c.gridVisible);
        file.SetMouseWheelAction(c.wheel);
        file.SetNewGrafcetAutoNumbering(c.grafcetAutoNumbering);
        file.SetNewGrafcetNextStep(c.grafcetNextStep);
        file.SetNewGrafcetStepDifference(c.grafcetStepDifference);
    }
};

TEST_P(NewDocument, TakesTheEditorSettings) {
    const NewDocumentCase& c = GetParam();
    TLZelCAD* document = newDocument();
    const TLZelDraft* draft = document->GetZelDraft();
    EXPECT_EQ(document->GetScale(), c.unit);
    EXPECT_EQ(document->GetMouseWheelAction(), c.wheel);
    EXPECT_DOUBLE_EQ(draft->GetGridSize(), c.gridSize);
    EXPECT_DOUBLE_EQ(draft->GetSnapSize(), c.snapSize);
    EXPECT_EQ(draft->GetSnapToGrid(), c.snapToGrid);
    EXPECT_EQ(draft->GetGridVisible(), c.gridVisible);
    EXPECT_DOUBLE_EQ(document->GetZoomPercent(), 100.0);
    // Taking over the settings must not count as an edit.
    EXPECT_FALSE(document->GetCadChanged());
}

TEST_P(NewDocument, TakesTheDrawingSettings) {
    const NewDocumentCase& c = GetParam();
    const TLZelDraft* draft = newDocument()->GetZelDraft();
    EXPECT_EQ(draft->GetTextBoxVisible(), c.textboxVisible);
    // The frame is expected in every case, also in the one that hides the text box.
    EXPECT_TRUE(draft->GetFrameVisible());
    EXPECT_EQ(draft->GetPaperSize()->GetPaperFormat(), c.expectedFormat);
    EXPECT_EQ(draft->GetPaperSize()->GetOrientation(), c.orientation);
    EXPECT_EQ(draft->GetPaperSize()->GetWidth(), c.expectedWidth);
    EXPECT_EQ(draft->GetPaperSize()->GetHeight(), c.expectedHeight);
    EXPECT_EQ(draft->GetPartNumberFramed(), c.partNumberFramed);
    EXPECT_EQ(draft->GetGrafcetAutoNumbering(), c.grafcetAutoNumbering);
    EXPECT_EQ(draft->GetGrafcetNextStep(), c.grafcetNextStep);
    EXPECT_EQ(draft->GetGrafcetStepDifference(), c.grafcetStepDifference);
}

INSTANTIATE_TEST_SUITE_P(Settings, NewDocument, testing::ValuesIn(newDocumentCases), CaseName());

using Document = DocumentTest;

TEST_F(Document, StartsWithTheLockedFrameAndTextboxLayers) {
    const TLZelDraft* draft = newDocument()->GetZelDraft();
    // Fatal, because the lines below access both layers by index.
    ASSERT_EQ(draft->LayerCount(), 2);
    EXPECT_EQ(draft->GetLayer(0)->GetName(), "Frame");
    EXPECT_EQ(draft->GetLayer(1)->GetName(), "Textbox");
    EXPECT_TRUE(draft->GetLayer(0)->GetLocked());
    EXPECT_TRUE(draft->GetLayer(1)->GetLocked());
}

TEST_F(Document, IsListedAsOpenUntilFreed) {
    // Positions are counted from here, so documents that are already open do not disturb the test.
    const int before = CadManager().GetCount();
    TLZelCAD* first = newDocument();
    TLZelCAD* second = newDocument();
    ASSERT_EQ(CadManager().GetCount(), before + 2);
    EXPECT_EQ(CadManager().GetCad(before), first);
    EXPECT_EQ(CadManager().GetCad(before + 1), second);
    // The fixture owns the documents in the order of their creation, so this frees the first one.
    // The second then moves down from before + 1 to before.
    m_documents.front().reset();
    EXPECT_EQ(CadManager().GetCount(), before + 1);
    EXPECT_EQ(CadManager().IndexOf(first), -1);
    EXPECT_EQ(CadManager().IndexOf(second), before);
}

TEST_F(Document, RefusesToStartWithoutSettings) {
    FreeSettingsObjects();
    EXPECT_THROW(newDocument(), EZelError);
    // Puts back the settings objects that were there when the test began.
    CreateSettingsObjects();
}

// --- Author fields of a saved file ---

class SavedDocument : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // A save takes the author from this entry at the time of saving, so a test can change the
        // person between two saves of the same open document.
        settings().WriteString(QStringLiteral("Customer"), QStringLiteral("Name"), QStringLiteral("Ada"));
        ASSERT_TRUE(m_folder.isValid());
        document = newDocument();
    }
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    const TLCadHeader& header() const { return *document->GetHeader(); }

    QTemporaryDir m_folder;
    // Owned by the fixture's list of documents, not by this pointer.
    TLZelCAD* document = nullptr;
};

// The document is marked as changed, but a first save still counts as creation and leaves
// ChangedBy empty.
TEST_F(SavedDocument, FirstSaveSetsCreatedByOnly) {
    document->SetCadChanged(true);
    document->SaveToFile(path("first.Zel2"));
    EXPECT_EQ(header().GetCreatedBy(), "Ada");
    EXPECT_EQ(header().GetChangedBy(), "");
}

// Saves three times: as Ada, then as Grace without a change, then as Grace after one. Only the
// last may enter Grace, and the creator stays Ada throughout.
TEST_F(SavedDocument, SaveAfterAChangeSetsChangedBy) {
    document->SaveToFile(path("first.Zel2"));
    settings().WriteString(QStringLiteral("Customer"), QStringLiteral("Name"), QStringLiteral("Grace"));
    document->SaveToFile(path("first.Zel2"));
    EXPECT_EQ(header().GetChangedBy(), "") << "an unchanged document keeps its ChangedBy";
    document->SetCadChanged(true);
    document->SaveToFile(path("first.Zel2"));
    EXPECT_EQ(header().GetCreatedBy(), "Ada");
    EXPECT_EQ(header().GetChangedBy(), "Grace");
}

// The loaded document has never been saved itself and goes to a new file name. Treated as new, it
// would enter Grace as creator; instead it keeps Ada from the file and enters Grace as the one who
// changed it.
TEST_F(SavedDocument, LoadedDocumentCountsAsHavingAFile) {
    document->SaveToFile(path("first.Zel2"));
    TLZelCAD* loaded = newDocument();
    settings().WriteString(QStringLiteral("Customer"), QStringLiteral("Name"), QStringLiteral("Grace"));
    loaded->LoadFromFile(path("first.Zel2"));
    loaded->SetCadChanged(true);
    loaded->SaveToFile(path("second.Zel2"));
    EXPECT_EQ(loaded->GetHeader()->GetCreatedBy(), "Ada");
    EXPECT_EQ(loaded->GetHeader()->GetChangedBy(), "Grace");
}

// The drawing number of a saved drawing: a file without one names it after itself.
struct DrawingNumberCase {
    std::string name;
    QString numberBefore;
    const char* fileName;
    QString numberAfter;
};

void PrintTo(const DrawingNumberCase& c, std::ostream* out) {
    *out << c.name;
}

// A number taken from the file name is put on the second line, after a CR LF. Only the last
// extension is removed, so press.v2.Zel2 gives press.v2, and a number that was set before is left
// alone.
const DrawingNumberCase drawingNumberCases[] = {
    {"EmptyTakesTheBaseName", "", "Circuit.Zel2", "\r\nCircuit"},
    {"OnlyTheLastExtensionGoes", "", "press.v2.Zel2", "\r\npress.v2"},
    {"WithoutExtension", "", "plain", "\r\nplain"},
    {"SetNumberStays", "K-42", "Circuit.Zel2", "K-42"},
};

class DrawingNumber : public SavedDocument, public testing::WithParamInterface<DrawingNumberCase> {};

TEST_P(DrawingNumber, FollowsTheFileName) {
    const DrawingNumberCase& c = GetParam();
    TLTitleBlock* titleBlock = document->GetZelDraft()->GetTitleBlock();
    titleBlock->SetDrawingNumber(c.numberBefore);
    document->SaveToFile(path(c.fileName));
    // Saving also changes the open document, not just the file.
    EXPECT_EQ(titleBlock->GetDrawingNumber(), c.numberAfter);
    // A second document reads the file, which shows that the number was filled in before the
    // drawing was written.
    TLZelCAD* loaded = newDocument();
    loaded->LoadFromFile(path(c.fileName));
    EXPECT_EQ(loaded->GetZelDraft()->GetTitleBlock()->GetDrawingNumber(), c.numberAfter)
        << "the number is saved with the drawing";
}

INSTANTIATE_TEST_SUITE_P(Files, DrawingNumber, testing::ValuesIn(drawingNumberCases), CaseName());

// --- The title block ---

TEST_F(Document, TitleBlockIsShownByTheTextbox) {
    const TLZelDraft* draft = newDocument()->GetZelDraft();
    // The text box is the second layer. The cast gives null for another class, and the test stops
    // there before using it.
    auto* textbox = qobject_cast<TLZelTextbox*>(draft->GetLayer(1));
    ASSERT_NE(textbox, nullptr);
    EXPECT_NE(qobject_cast<TLZelFrame*>(draft->GetLayer(0)), nullptr);
    // Text box and title block have to point at each other: one shows the fields, the other
    // forwards its changes.
    EXPECT_EQ(textbox->GetTitleBlock(), draft->GetTitleBlock());
    EXPECT_EQ(draft->GetTitleBlock()->GetTextbox(), textbox);
}

TEST_F(Document, TitleBlockEditMarksTheDocumentChanged) {
    TLZelCAD* document = newDocument();
    int handlerCalls = 0;
    document->OnCadChanged = [&handlerCalls](TLCad*) { ++handlerCalls; };
    document->GetZelDraft()->GetTitleBlock()->SetDescription(QStringLiteral("Press"));
    EXPECT_TRUE(document->GetCadChanged());
    // One edit gives one report, although the block also passes the new text on to the text box.
    EXPECT_EQ(handlerCalls, 1);
}

TEST_F(SavedDocument, LoadingForgetsTheCompanyOfTheSettings) {
    // The saved drawing carries a logo, so its file holds no company text.
    TLTitleBlock* written = document->GetZelDraft()->GetTitleBlock();
    written->SetUseCompanyLogo(true);
    written->SetBitmapData(QByteArray("BM not really a picture"));
    document->SaveToFile(path("logo.Zel2"));
    // Set only after the first document was made and saved, so that just the second one starts
    // with the company.
    settings().SetCompany(1, QStringLiteral("ACME"));
    settings().SetUseCompanyPreSettings(1);
    TLZelCAD* loaded = newDocument();
    // Confirms that the company is there before loading. The file has no company key that could
    // overwrite it, so only an explicit clearing can make the next check succeed.
    ASSERT_EQ(loaded->GetZelDraft()->GetTitleBlock()->GetCompany(), "ACME");
    loaded->LoadFromFile(path("logo.Zel2"));
    EXPECT_EQ(loaded->GetZelDraft()->GetTitleBlock()->GetCompany(), "");
    EXPECT_TRUE(loaded->GetZelDraft()->GetTitleBlock()->GetUseCompanyLogo());
}

// --- Run control ---

// What a test does, in order, with the document.
enum class Step { Start, SingleStep, Pause, Stop, ChangeDrawing };

// The steps leave the run open; each test adds the final stop itself.
struct RunCase {
    std::string name;
    bool changedBefore;
    std::vector<Step> steps;
    // The changed flag in the middle of the run (before the final stop) and after it.
    bool changedDuringRun;
    // Includes the Stop that the test issues after the steps.
    QStringList managerCalls;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

// In ChangedStaysChanged the flag reads false during the run: starting clears it and the stop
// brings it back. The single step case guards the saved value. The flag is false before, the new
// rectangle makes it true, and a second step that saved it again would leave the document changed
// after the stop. Pausing and resuming has the same trap.
const RunCase runCases[] = {
    {"UnchangedStaysUnchanged", false, {Step::Start, Step::ChangeDrawing}, true, {"Start", "Stop"}},
    {"ChangedStaysChanged", true, {Step::Start}, false, {"Start", "Stop"}},
    {"ChangedStaysChangedThoughElementsChangedIt",
     true,
     {Step::Start, Step::ChangeDrawing},
     true,
     {"Start", "Stop"}},
    {"SingleStepsKeepTheFirstSavedFlag",
     false,
     {Step::SingleStep, Step::ChangeDrawing, Step::SingleStep},
     true,
     {"SingleStep", "SingleStep", "Stop"}},
    {"PauseAndResumeKeepTheSavedFlag",
     false,
     {Step::Start, Step::ChangeDrawing, Step::Pause, Step::Start},
     true,
     {"Start", "Pause", "Start", "Stop"}},
};

class RunControl : public DocumentTest, public testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        document = newDocument();
        // Added before the flag is set, so that the new layer cannot alter the state the case
        // starts from.
        layer = document->GetDraft()->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        document->SetCadChanged(GetParam().changedBefore);
        // Attached last, so the preparation is not counted.
        document->OnCadChanged = [this](TLCad*) { ++handlerCalls; };
    }
    void run(Step step) {
        switch (step) {
        case Step::Start:
            document->StartSimulation();
            break;
        case Step::SingleStep:
            document->SingleStepSimulation();
            break;
        case Step::Pause:
            document->PauseSimulation();
            break;
        case Step::Stop:
            document->StopSimulation();
            break;
        case Step::ChangeDrawing:
            // Changes the document through its drawing and not by setting the flag, as an element
            // does that alters it during a run.
            TLRectangle::CreateAt(layer, document->GetDraft(), 0, 0, 10 * kMillimetre, 10 * kMillimetre);
            break;
        }
    }

    TLZelCAD* document = nullptr;
    TLLayer* layer = nullptr;
    int handlerCalls = 0;
};

// The cases end in a start or a single step, and both have to count as a run in progress: a single
// step does not return to edit mode by itself.
TEST_P(RunControl, RunModeLastsFromTheFirstStepToTheStop) {
    for (Step step : GetParam().steps)
        run(step);
    const TLZelDraft* draft = document->GetZelDraft();
    EXPECT_TRUE(document->IsRunInProgress());
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmRunning);
    EXPECT_EQ(draft->IsRunning(), ILDraft::Simulating);
    document->StopSimulation();
    EXPECT_FALSE(document->IsRunInProgress());
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_EQ(draft->IsRunning(), ILDraft::Editing);
    // The complete list also shows that pausing and resuming reach the manager as separate calls,
    // and that it is stopped once.
    EXPECT_EQ(spyOf(document)->Calls(), GetParam().managerCalls);
}

TEST_P(RunControl, ChangedFlagAfterTheRunIsTheOneFromBefore) {
    const RunCase& c = GetParam();
    for (Step step : c.steps)
        run(step);
    // Read before the stop, while the flag still belongs to the run; the value from before comes
    // back with the stop.
    EXPECT_EQ(document->GetCadChanged(), c.changedDuringRun);
    document->StopSimulation();
    EXPECT_EQ(document->GetCadChanged(), c.changedBefore);
}

TEST_P(RunControl, HandlerIsDetachedDuringTheRunAndBackAfterIt) {
    for (Step step : GetParam().steps)
        run(step);
    // Taken as a baseline and not expected to be zero, so calls made while the run was starting do
    // not matter here.
    const int callsDuringRun = handlerCalls;
    // Inverting the flag makes this a real change whatever the steps left behind.
    document->SetCadChanged(!document->GetCadChanged());
    EXPECT_EQ(handlerCalls, callsDuringRun) << "the window hears nothing of changes during the run";
    document->StopSimulation();
    // Restoring the flag may itself have called the handler, so counting starts again after the
    // stop.
    handlerCalls = 0;
    document->SetCadChanged(!document->GetCadChanged());
    EXPECT_EQ(handlerCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunControl, testing::ValuesIn(runCases), CaseName());

// A failing start or single step: the document is back in edit mode with its handler and flag, and the
// manager's failure reaches the caller.
struct FailedRunCase {
    std::string name;
    bool singleStep;
    bool changedBefore;
};

void PrintTo(const FailedRunCase& c, std::ostream* out) {
    *out << c.name;
}

const FailedRunCase failedRunCases[] = {
    {"StartOfAChangedDocument", false, true},
    {"StartOfAnUnchangedDocument", false, false},
    {"SingleStepOfAChangedDocument", true, true},
};

class FailedRun : public DocumentTest, public testing::WithParamInterface<FailedRunCase> {};

TEST_P(FailedRun, RestoresEditModeHandlerAndFlag) {
    const FailedRunCase& c = GetParam();
    TLZelCAD* document = newDocument();
    document->SetCadChanged(c.changedBefore);
    int handlerCalls = 0;
    document->OnCadChanged = [&handlerCalls](TLCad*) { ++handlerCalls; };
    SimulationManagerSpy* spy = spyOf(document);
    // Both failures are armed; the case decides which of the two calls meets its own.
    spy->failStart = spy->failSingleStep = true;

    if (c.singleStep)
        EXPECT_THROW(document->SingleStepSimulation(), SimulationManagerSpy::Failure);
    else
        EXPECT_THROW(document->StartSimulation(), SimulationManagerSpy::Failure);

    EXPECT_FALSE(document->IsRunInProgress());
    EXPECT_EQ(document->GetZelDraft()->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_EQ(document->GetZelDraft()->IsRunning(), ILDraft::Editing);
    EXPECT_EQ(document->GetCadChanged(), c.changedBefore);
    // The manager is told to stop even though its start failed.
    EXPECT_EQ(spy->Calls().last(), "Stop");
    // Discards calls made during the failed attempt, so that exactly one can be expected from the
    // change below.
    handlerCalls = 0;
    document->SetCadChanged(!c.changedBefore);
    EXPECT_EQ(handlerCalls, 1) << "the change handler is back";
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedRun, testing::ValuesIn(failedRunCases), CaseName());

// Pause and stop without a run leave everything as it is, the mouse mode included.
class WithoutARun : public DocumentTest, public testing::WithParamInterface<Step> {};

TEST_P(WithoutARun, DoesNothing) {
    TLZelCAD* document = newDocument();
    document->SetCadChanged(true);
    int handlerCalls = 0;
    document->OnCadChanged = [&handlerCalls](TLCad*) { ++handlerCalls; };
    // Panning is neither the idle nor the running mode, so a stop that always went back to idle
    // would be noticed.
    document->GetDraft()->SetMouseMode(TLDraft::mmPanning);
    if (GetParam() == Step::Pause)
        document->PauseSimulation();
    else
        document->StopSimulation();
    // The document has to decide for itself that there is no run; the manager is not even asked.
    EXPECT_TRUE(spyOf(document)->Calls().isEmpty());
    EXPECT_EQ(document->GetDraft()->GetMouseMode(), TLDraft::mmPanning);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_TRUE(document->GetCadChanged());
}

INSTANTIATE_TEST_SUITE_P(Steps, WithoutARun, testing::Values(Step::Pause, Step::Stop),
                         [](const testing::TestParamInfo<Step>& stepCase) {
                             // The parameter is a bare enum value without a name member, so the
                             // test name is chosen here.
                             return stepCase.param == Step::Pause ? "Pause" : "Stop";
                         });

TEST_F(Document, PausedRunReportsPausedAndStaysInRunMode) {
    TLZelCAD* document = newDocument();
    document->StartSimulation();
    EXPECT_TRUE(document->IsSimulating());
    EXPECT_FALSE(document->IsSimulationPaused());
    document->PauseSimulation();
    EXPECT_TRUE(document->IsSimulationPaused());
    // A pause is not the end of the run, so editing stays locked out until the stop.
    EXPECT_EQ(document->GetZelDraft()->GetMouseMode(), TLDraft::mmRunning);
    document->StopSimulation();
    EXPECT_FALSE(document->IsSimulating());
    EXPECT_FALSE(document->IsSimulationPaused());
}

TEST_F(Document, TimerStateHandlerReachesTheManager) {
    TLZelCAD* document = newDocument();
    QList<bool> reports;
    document->SetOnTimerState(
        [&reports](TLSimulationManager*, bool running, bool) { reports.append(running); });
    document->SingleStepSimulation();
    // A single step reports once, and with running false, because the timer is not left on.
    EXPECT_EQ(reports, QList<bool>{false});
    // Detached before the stop, so the list must not grow any more. The handler also refers to the
    // local list, which ends with this test while the fixture still holds the document.
    document->SetOnTimerState(nullptr);
    document->StopSimulation();
    EXPECT_EQ(reports.size(), 1);
}

} // namespace
