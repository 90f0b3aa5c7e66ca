#pragma once

// The structuring elements of a GRAFCET chart: the frame of a partial grafcet (TLGrafcetPart), which
// gathers the steps drawn inside it so that forcing orders can freeze and force them; the frame of an
// enclosure (TLGrafcetEnclosure), whose steps its enclosing step activates and deactivates; and the double
// bars of parallel branches, which every walk along the chart passes through.

#include "model/elements/ElementInterfaces.h"
#include "model/grafcet/GrafcetElement.h"

#include <QPointer>

class TLGrabHandle;
class TLGrafcetBaseStep;
class TLPolyLine;

class TLGrafcetPart : public TLGrafcetSimulatableFixedElement, public IGrafcetVariableProvider {
    Q_OBJECT
    Q_PROPERTY(QString EnclosureIdentification READ GetEnclosureIdentification WRITE
                   SetEnclosureIdentification STORED false)
    Q_PROPERTY(QString VarName READ GetVarName STORED false)
    Q_PROPERTY(QString PreName READ GetPreName STORED false)
public:
    using TLGrafcetSimulatableFixedElement::TLGrafcetSimulatableFixedElement;

    // --- Published properties ---
    // The name text without its "G"; "*" and "#" read as empty.
    QString GetEnclosureIdentification() const;
    // Stores "G" + value ("G#" for empty) in the name text.
    void SetEnclosureIdentification(const QString& value);

    // --- IGrafcetVariableProvider: "XG" + name, active; the setters do nothing ---
    bool GetBoolValue() const override { return GetActive(); }
    int GetIntValue() const override { return GetActive() ? 1 : 0; }
    QString GetPreName() const override { return QStringLiteral("XG"); }
    QString GetVarName() const override { return GetPreName() + GetEnclosureIdentification(); }
    void SetBoolValue(bool) override {}
    void SetIntValue(int) override {}

    // --- Frame protocol ---
    // The steps of the layer lying wholly inside the frame, edges included.
    void CollectSteps();
    const QList<QPointer<TLGrafcetBaseStep>>& GetSteps() const { return m_steps; }
    // Sets the activation edge when value turns the frame on, the deactivation edge when it turns it off.
    void SetActive(bool value);
    bool GetActive() const { return m_activation.IsActive(); }
    void SetActivationPending() { m_activation.FlagActivation(); }
    void SetDeactivationPending() { m_activation.FlagDeactivation(); }
    // Freezes or releases the frame and every step in it.
    void SetFrozen(bool value);
    bool GetFrozen() const { return m_frozen; }

    // Flags the steps in the frame for the situation: gsDefined the steps named in the comma text steps
    // on and every other off, gsCurrent none, gsEmpty every one off, gsInit the initial steps on and
    // every other off. Names compare with case.
    void ApplySituation(Elements::TLGrafcetSituation situation, const QString& steps);
    // Reports on order the names of the comma text steps that name no step in the frame.
    void CheckSituationSteps(TLGrafcetSimulatableElement* order, const QString& steps, bool& result);

    // --- GRAFCET and element protocol ---
    bool CheckConnections() override { return true; }
    // Every chart shape lies wholly inside or outside; the frame has a name.
    bool CheckStructure() override;
    // Inherited; flags cleared, steps collected, each step told it lies in this frame.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Pass 1: on the activation edge the steps with a visible activation sign are flagged for activation,
    // on the deactivation edge every step for deactivation.
    void Simulate() override;
    // Inactive.
    void EndSimulation() override;

    // A corner handle resizes the frame about the opposite corner, to no less than 52 x 40 mm (a move of a
    // coordinate that would go below is ignored, as is one onto the X or Y of the opposite corner). The
    // frame's own lines and texts near the dragged corner follow it; then the frame's nodes are scaled.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;

    // The name text: the first text child whose top lies less than 5 mm from the frame's bottom.
    TLText* NameText() const;
    // Ends the frame line that meets text 1 mm right of it (at most 1 mm inside the frame's right): of
    // the frame's own poly lines the first starting more than 4 mm right of its left, or the only one.
    virtual void SnapLinkLine(const TLText* text);

protected:
    // Pass 2: edges cleared, then a pending activation, then a pending deactivation applied.
    void CommitState() override;
    // The first text child whose top lies less than 5 mm from y.
    TLText* TextNear(int y) const;

private:
    void checkContainment(bool& result);
    TLPolyLine* frameLine() const;
    // The frame's own lines and texts near corner, the dragged one, follow it by (dx, dy).
    void followCorner(TPoint corner, int dx, int dy);

    QList<QPointer<TLGrafcetBaseStep>> m_steps;
    GrafcetActivation m_activation;
    bool m_frozen = false;
};

class TLGrafcetEnclosure : public TLGrafcetPart {
    Q_OBJECT
    Q_PROPERTY(
        QString StepSerialNumberText READ GetStepSerialNumberText WRITE SetStepSerialNumberText STORED false)
public:
    using TLGrafcetPart::TLGrafcetPart;

    // The step text (the name of the enclosing step); "*" reads as empty.
    QString GetStepSerialNumberText() const;
    // Stores "*" for empty.
    void SetStepSerialNumberText(const QString& value);

    // Inherited; the enclosing step exists and lies outside.
    bool CheckStructure() override;
    // Inherited; flagged for activation when an initial enclosing step carries its step text, so that it
    // is active from the first commit whatever the order in which the chart is prepared.
    void Prepare(TLGrafcetVariableList* variables) override;

    // The step text: the first text child whose top lies less than 5 mm from the frame's top.
    TLText* StepText() const;
};

class TLGrafcetParallelElement : public TLGrafcetSimulatableFixedElement {
    Q_OBJECT
    Q_PROPERTY(int NumberOfParallelBranches READ GetNumberOfParallelBranches WRITE SetNumberOfParallelBranches
                   STORED false)
public:
    using TLGrafcetSimulatableFixedElement::TLGrafcetSimulatableFixedElement;

    // The role of the branch connectors; none in the base.
    virtual Elements::TLConnectIdent GetLinkKind() const { return Elements::ciUndefined; }
    // The number of connectors of the link kind.
    int GetNumberOfParallelBranches() const;
    // Clamped to 2..20; branch connectors are copied from the rightmost or freed from the right, and the
    // bar ends 1 mm right of the last. Nothing without a branch connector to copy, nothing when the count
    // stays.
    void SetNumberOfParallelBranches(int value);

    // Every connector is connected.
    bool CheckConnections() override { return AllConnectorsConnected(); }
    // The four corners, then one handle at the link point of every connector (horizontal only).
    void CreateGrabHandles() override;
    // A corner handle resizes the bar about the opposite corner, stretching its lines and corner handles
    // but not its connectors; a resize that would cut off a connector (its new X strictly between the
    // connectors' outermost edges) is ignored, as is one onto the X or Y of the opposite corner. A
    // connector's handle moves its connector sideways, a branch connector only within the bar.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;

protected:
    bool PassesWalks() const override { return true; }

private:
    QList<TLGrafcetConnector*> branchConnectors() const;
    void resizeAboutOppositeCorner(TLGrabHandle* handle, TPoint from, TPoint to);
    void moveConnector(TLGrabHandle* handle, TPoint from, TPoint to);
};

// Divergence in AND: one transition activates every branch.
class TLGrafcetParallelActivation : public TLGrafcetParallelElement {
    Q_OBJECT
public:
    using TLGrafcetParallelElement::TLGrafcetParallelElement;

    Elements::TLConnectIdent GetLinkKind() const override { return Elements::ciPO; }
    bool CheckStructure() override;
};

// Convergence in AND: one transition waits for every branch.
class TLGrafcetParallelSynchronisation : public TLGrafcetParallelElement {
    Q_OBJECT
public:
    using TLGrafcetParallelElement::TLGrafcetParallelElement;

    Elements::TLConnectIdent GetLinkKind() const override { return Elements::ciPI; }
    bool CheckStructure() override;
};
