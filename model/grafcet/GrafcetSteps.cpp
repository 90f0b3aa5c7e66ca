/*
 * Switches the steps of a chart in two passes per cycle and checks how they are joined. In
 * Simulate a step reads which transitions before it were cleared and raises pending flags;
 * CommitState then applies the flags through the virtual SetActive, so within a cycle steps see
 * the state of the last commit. Enclosing steps pass the edges of that switch on to their
 * enclosures, and macro steps pass the pending flags on to their entry and exit steps. Prepare
 * must run before the first cycle, because it fills the lists and pointers the passes use.
 */
#include "model/grafcet/GrafcetSteps.h"

#include "cad/editing/Layer.h"
#include "model/document/ZelLayer.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetTransitions.h"

#include <QCoreApplication>

using namespace Elements;

namespace {

// Translated at each call, so the text follows the translator installed at that time; a constant
// set up at program start would miss it.
QString beforeStepMessage() {
    return QCoreApplication::translate(
        "Grafcet",
        "Vor einem Schritt muss eine Transition oder eine \"Aktivierung parallele Ablaufkette\" kommen");
}
QString afterStepMessage() {
    return QCoreApplication::translate("Grafcet", "Nach einem Schritt muss eine Transition oder eine "
                                                  "\"Synchronisierung parallele Ablaufkette\" kommen");
}
QString actionSideMessage() {
    return QCoreApplication::translate("Grafcet",
                                       "Am rechten Anschluss dürfen nur Aktionen angschlossen werden");
}

} // namespace

// --- TLGrafcetBaseStep ---

QString TLGrafcetBaseStep::GetSerialNumberText() const {
    const TLGrafcetSerialNumberText* text = ChildOfClass<TLGrafcetSerialNumberText>();
    const QString stored = text ? text->GetText() : QString();
    // A null letter marks the kinds whose text is the bare name. With a letter, "M3" of a macro
    // step reads as "3", the same name its entry step "E3" and exit step "S3" give, which is what
    // FindPartner compares.
    if (NameLetter().isNull())
        return stored == QLatin1String("*") ? QString() : stored;
    return WithoutLetterInFront(stored, NameLetter());
}

void TLGrafcetBaseStep::SetSerialNumberText(const QString& value) {
    TLGrafcetSerialNumberText* text = ChildOfClass<TLGrafcetSerialNumberText>();
    if (!text)
        return;
    if (NameLetter().isNull())
        text->SetText(value.isEmpty() ? QStringLiteral("*") : value);
    else
        text->SetText(WithLetterInFront(value, NameLetter()));
    // The left edge is fixed 5 mm inside half a width left of the reference point, so a longer
    // name grows to the right only.
    text->MoveTo(GetReferenceX() - GetWidth() / 2 + 5 * GrafcetMillimetre, text->GetTop());
}

QString TLGrafcetBaseStep::GetVarName() const {
    QString name = GetPreName();
    // Appending a null QChar would put a U+0000 character into the name. Step "12" gives "X12",
    // macro step "M3" gives "XM3".
    if (!NameLetter().isNull())
        name += NameLetter();
    return name + GetSerialNumberText();
}

TLGrafcetPart* TLGrafcetBaseStep::GetPartialGrafcet() const {
    return m_partialGrafcet;
}

void TLGrafcetBaseStep::SetPartialGrafcet(TLGrafcetPart* part) {
    m_partialGrafcet = part;
}

// The visibility of the display child is itself the stored value, so a step without that child
// reads false and ignores the setter.
bool TLGrafcetBaseStep::GetActivationCircuit() const {
    const TLGrafcetActivationDisplay* display = ChildOfClass<TLGrafcetActivationDisplay>();
    return display && display->GetVisible();
}

void TLGrafcetBaseStep::SetActivationCircuit(bool value) {
    if (TLGrafcetActivationDisplay* display = ChildOfClass<TLGrafcetActivationDisplay>())
        display->SetVisible(value);
}

bool TLGrafcetBaseStep::IsActiveForClearing() const {
    return GetActive() && !m_frozen;
}

void TLGrafcetBaseStep::SetActivationPending() {
    m_activation.FlagActivation();
}

void TLGrafcetBaseStep::SetDeactivationPending() {
    m_activation.FlagDeactivation();
}

void TLGrafcetBaseStep::SetActive(bool value) {
    m_activation.Set(value);
    if (TLGrafcetActionDisplay* display = ChildOfClass<TLGrafcetActionDisplay>())
        display->SetVisible(value);
}

// SetActive is virtual, so an enclosing step flags its enclosures here too. The rising edge stays
// until the first commit clears it.
void TLGrafcetBaseStep::StartActive() {
    SetActive(true);
}

void TLGrafcetBaseStep::GetCommandCaption(int index, QString& caption) const {
    caption = index == 0 ? QStringLiteral("Schritte neu nummerieren") : QString();
}

void TLGrafcetBaseStep::ExecuteCommand(INamedObjectProvider*, int index, int, int) {
    // The cast gives null without a layer or on a layer of another class, and the command then
    // does nothing.
    if (auto* layer = qobject_cast<TLZelLayer*>(GetLayer()); layer && index == 0)
        layer->RenumberGrafcetSteps();
}

bool TLGrafcetBaseStep::CheckConnections() {
    return AllConnectorsConnected({ciSI}) || AllConnectorsConnected({ciSO});
}

bool TLGrafcetBaseStep::CheckStructure() {
    bool result = TLGrafcetSimulatableFixedElement::CheckStructure();
    // Each side is checked even after an earlier one failed, with result carried along. ciPO and
    // ciPI let a step hang on a branch of a parallel bar instead of directly on a transition.
    RequireNeighbours(ciSI, {ciTO, ciPO}, beforeStepMessage(), result);
    RequireNeighbours(ciSO, {ciTI, ciPI}, afterStepMessage(), result);
    RequireNeighbours(ciSA, {ciAC}, actionSideMessage(), result);
    return result;
}

void TLGrafcetBaseStep::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetSimulatableFixedElement::Prepare(variables);
    SetActive(false);
    // Must follow SetActive(false), which leaves a falling edge on a step that was still active.
    m_activation.Reset();
    m_frozen = false;
    m_transitionsBefore.clear();
    // The walk passes through parallel bars, so all steps behind a divergence find the one
    // transition in front of it.
    FindConnectedElements(m_transitionsBefore, ciSI, &TLGrafcetBaseTransition::staticMetaObject);
}

void TLGrafcetBaseStep::Simulate() {
    TLGrafcetSimulatableFixedElement::Simulate();
    if (!m_frozen) {
        // One cleared transition is enough, since branches meeting at a step are alternatives. The
        // cast relies on the class filter in Prepare. SetActivationPending is virtual, so a macro
        // step flags its entry step as well.
        for (const TLGrafcetSimulatableElement* element : std::as_const(m_transitionsBefore))
            if (static_cast<const TLGrafcetBaseTransition*>(element)->GetCleared()) {
                SetActivationPending();
                break;
            }
    }
    // Reported in every cycle, changed or not, and before the commit, so the handler gets the
    // state the previous cycle left.
    if (m_onStateChange)
        m_onStateChange(this, GetActive() ? 1 : 0);
}

void TLGrafcetBaseStep::CommitState() {
    m_activation.Commit([this](bool value) { SetActive(value); });
}

void TLGrafcetBaseStep::EndSimulation() {
    TLGrafcetSimulatableFixedElement::EndSimulation();
    SetActive(false);
    // Dropped here and not in Prepare: the frame sets it in its own Prepare, which may run before
    // the step's, and the assignment would be lost.
    m_partialGrafcet = nullptr;
}

TPoint TLGrafcetBaseStep::GetCommentPosition() const {
    return {GetReferenceX() + 14 * GrafcetMillimetre, GetReferenceY() + 5 * GrafcetMillimetre};
}

// --- TLGrafcetInitialStep ---

void TLGrafcetInitialStep::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetBaseStep::Prepare(variables);
    // Has to come after the inherited Prepare, which sets the step inactive and clears its edges.
    StartActive();
}

// --- TLGrafcetEnclosingStep ---

QList<TLGrafcetEnclosure*> TLGrafcetEnclosingStep::FindEnclosures() const {
    QList<TLGrafcetEnclosure*> found;
    TLLayer* layer = GetLayer();
    if (!layer)
        return found;
    TLShapeList shapes;
    layer->CollectShapesOfClass(shapes, &TLGrafcetEnclosure::staticMetaObject, true);
    // All matches are collected, so one step can drive several enclosures. Names compare exactly,
    // with case.
    const QString name = GetSerialNumberText();
    for (TLShape* shape : std::as_const(shapes))
        if (auto* enclosure = static_cast<TLGrafcetEnclosure*>(shape);
            enclosure->GetStepSerialNumberText() == name)
            found.append(enclosure);
    return found;
}

void TLGrafcetEnclosingStep::SetActive(bool value) {
    TLGrafcetBaseStep::SetActive(value);
    for (const QPointer<TLGrafcetEnclosure>& enclosure : std::as_const(m_enclosures)) {
        if (!enclosure)
            continue;
        // During a commit this flag takes effect at the enclosure's next CommitState: in the same
        // pass if its turn is still to come, otherwise one cycle later.
        if (GetRisingEdge())
            enclosure->SetActivationPending();
        if (GetFallingEdge())
            enclosure->SetDeactivationPending();
    }
}

void TLGrafcetEnclosingStep::FlagEnclosuresForActivation() {
    for (const QPointer<TLGrafcetEnclosure>& enclosure : std::as_const(m_enclosures))
        if (enclosure)
            enclosure->SetActivationPending();
}

void TLGrafcetEnclosingStep::Prepare(TLGrafcetVariableList* variables) {
    // Emptied first, because the inherited Prepare calls SetActive(false), whose falling edge
    // would otherwise flag the enclosures of the previous run.
    m_enclosures.clear();
    TLGrafcetBaseStep::Prepare(variables);
    for (TLGrafcetEnclosure* enclosure : FindEnclosures())
        m_enclosures.append(enclosure);
}

void TLGrafcetEnclosingStep::EndSimulation() {
    TLGrafcetBaseStep::EndSimulation();
    m_enclosures.clear();
}

bool TLGrafcetEnclosingStep::CheckStructure() {
    bool result = TLGrafcetBaseStep::CheckStructure();
    // Searches the layer afresh, as m_enclosures is filled only between Prepare and EndSimulation.
    if (FindEnclosures().isEmpty())
        AddError(QCoreApplication::translate("Grafcet", "Die Einschließung \"G%1\" fehlt")
                     .arg(GetSerialNumberText()),
                 result);
    return result;
}

// --- TLGrafcetInitialEnclosingStep ---

void TLGrafcetInitialEnclosingStep::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetEnclosingStep::Prepare(variables);
    StartActive();
    FlagEnclosuresForActivation();
}

// --- TLGrafcetBaseMacroStep ---

TLGrafcetBaseStep* TLGrafcetBaseMacroStep::FindPartner(const QMetaObject* stepClass) const {
    const TLShape* owner = GetOwner();
    if (!owner)
        return nullptr;
    const QString name = GetSerialNumberText();
    // Compares the exact class, so derived classes do not match; with a doubled name the first
    // child wins.
    for (TLShape* shape : owner->GetChildren())
        if (shape->metaObject() == stepClass &&
            static_cast<TLGrafcetBaseStep*>(shape)->GetSerialNumberText() == name)
            return static_cast<TLGrafcetBaseStep*>(shape);
    return nullptr;
}

bool TLGrafcetBaseMacroStep::RequirePartner(const QMetaObject* stepClass, QChar letter, const char* pattern,
                                            bool result) {
    if (!FindPartner(stepClass))
        AddError(QString::fromUtf8(pattern).arg(letter + GetSerialNumberText()), result);
    return result;
}

// --- TLGrafcetMacroStep ---

bool TLGrafcetMacroStep::IsActiveForClearing() const {
    // The macro step's own state is not asked: a transition after it waits until the expansion has
    // reached the exit step.
    return m_exitStep && m_exitStep->IsActiveForClearing();
}

void TLGrafcetMacroStep::SetActivationPending() {
    TLGrafcetBaseMacroStep::SetActivationPending();
    if (m_enterStep)
        m_enterStep->SetActivationPending();
}

void TLGrafcetMacroStep::SetDeactivationPending() {
    TLGrafcetBaseMacroStep::SetDeactivationPending();
    if (m_exitStep)
        m_exitStep->SetDeactivationPending();
}

void TLGrafcetMacroStep::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetBaseMacroStep::Prepare(variables);
    // Either pointer is null when the partner is missing, so each use tests it.
    m_enterStep = FindPartner(&TLGrafcetEnterMacroStep::staticMetaObject);
    m_exitStep = FindPartner(&TLGrafcetExitMacroStep::staticMetaObject);
}

bool TLGrafcetMacroStep::CheckStructure() {
    bool result = TLGrafcetBaseMacroStep::CheckStructure();
    // The result is handed from one call to the next, so both missing partners are reported and an
    // earlier error is kept.
    result = RequirePartner(&TLGrafcetEnterMacroStep::staticMetaObject, QLatin1Char('E'),
                            "Makro-Eingangsschritt \"%1\" der Makrofeinstruktur fehlt", result);
    return RequirePartner(&TLGrafcetExitMacroStep::staticMetaObject, QLatin1Char('S'),
                          "Makro-Ausgangsschritt \"%1\" der Makrofeinstruktur fehlt", result);
}

// --- TLGrafcetStructureStep ---

bool TLGrafcetStructureStep::CheckStructure() {
    const bool result = TLGrafcetBaseMacroStep::CheckStructure();
    return RequirePartner(&TLGrafcetMacroStep::staticMetaObject, QLatin1Char('M'),
                          "Makro-Schritt \"%1\" fehlt", result);
}
