#pragma once

// TLGrafcetSimulatableElement: the base of every GRAFCET chart element. Before a run the chart checks each
// element's connections and structure; at the start of a run every element is prepared with the chart's
// variables; every step first evaluates all elements, then commits them all, so that the chart switches as
// one.
//
// Beside it the shapes a chart is drawn with: the connectors (their ConnectIdent tells the role), the line
// between them, the texts of the elements and the small displays; and TLGrafcetJoint, where lines meet,
// which every walk along the chart passes through.

#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ZelElement.h"

#include <QList>
#include <QSet>

class TLGrafcetVariableList;

class TLGrafcetConnector : public TLBaseConnector {
    Q_OBJECT
public:
    // Of medium etGrafcet.
    TLGrafcetConnector(TLShape* owner, ILDraft* draft, const QString& name);
};

class TLGrafcetParallelConnector : public TLGrafcetConnector {
    Q_OBJECT
public:
    using TLGrafcetConnector::TLGrafcetConnector;
};

// A line between GRAFCET connectors. Where both its ends are attached to chart connectors it shows the
// direction of flow against the normal top-to-bottom reading: every vertical segment on which the flow
// goes upwards by more than 4 mm carries an arrow head.
class TLGrafcetLinkLine : public TLZELLinkLine {
    Q_OBJECT
public:
    using TLZELLinkLine::TLZELLinkLine;

    // Inherited; then, outside the selection pass, the flow arrows: a filled 3 mm head pointing along the
    // flow with its tip 1.5 mm above the middle of each segment that the flow climbs by more than 4 mm.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // The bounds, widened by the half width of the arrow heads.
    TRect PaintedBounds() const override;

private:
    // With both ends at chart connectors: -1 when the flow runs from the last node to the first (an input
    // at the first end or an output at the last), else +1 when it runs from the first to the last (an
    // output at the first end or an input at the last); 0 otherwise.
    int flowDirection() const;
};

// The texts of the chart elements; each element finds its own by class among its children.
class TLGrafcetSerialNumberText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};
class TLGrafcetNameText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};
class TLGrafcetConditionText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};
class TLGrafcetActionText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};
class TLGrafcetCommentText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};

// The sign of a step that an enclosure activates again.
class TLGrafcetActivationDisplay : public TLFixedFormatText {
    Q_OBJECT
public:
    using TLFixedFormatText::TLFixedFormatText;
};

// The dot shown while a step is active; red once loaded.
class TLGrafcetActionDisplay : public TLEllipse {
    Q_OBJECT
public:
    using TLEllipse::TLEllipse;

    void EndLoad() override;
};

// The flow sign of a transition, shown while its output is free.
class TLDirectionDisplay : public TLLine {
    Q_OBJECT
public:
    using TLLine::TLLine;
};

// The bar over the condition of a time-limited action.
class TLNegationLine : public TLLine {
    Q_OBJECT
public:
    using TLLine::TLLine;
};

class TLGrafcetSimulatableElement : public TLSimulatableElement {
    Q_OBJECT
    Q_PROPERTY(QString Comment READ GetComment WRITE SetComment STORED false)
public:
    // Of medium etGrafcet.
    TLGrafcetSimulatableElement(TLShape* owner, ILDraft* draft, const QString& name);

    // --- GRAFCET protocol ---
    // Where the comment goes: its left edge at X, its vertical centre at Y; the reference point here.
    virtual TPoint GetCommentPosition() const;
    // The comment text without an enclosing „ and “.
    virtual QString GetComment() const;
    // Places the comment text at GetCommentPosition.
    virtual void PlaceComment();
    // Encloses value in „ and “ unless it is empty or has one of them at its end already, trims it and
    // stores it in the comment text (nothing without one), then places it.
    virtual void SetComment(const QString& value);
    // Whether every connector the element needs is attached; never in the base.
    virtual bool CheckConnections();
    // Whether the element sits rightly in the chart; marks the faults it finds. True in the base.
    virtual bool CheckStructure();
    // At the start of a run: the element reset.
    virtual void Prepare(TLGrafcetVariableList* variables);
    // After every element of the chart was evaluated in a step: CommitState.
    virtual void Commit();

    // --- Walks along the chart ---
    // Adds to list every element of class elementClass reached from the connectors of role kind, passing
    // through joints, parallel bars and actions; every element is met once per call.
    void FindConnectedElements(QList<TLGrafcetSimulatableElement*>& list, Elements::TLConnectIdent kind,
                               const QMetaObject* elementClass);
    // The one element FindConnectedElements finds; empty when it finds none or several.
    TLGrafcetSimulatableElement* FindConnectedElement(Elements::TLConnectIdent kind,
                                                      const QMetaObject* elementClass);
    // Every connector of the subtree whose role is in kinds (every connector for none) is connected.
    bool AllConnectorsConnected(const QList<Elements::TLConnectIdent>& kinds = {}) const;
    // The element's connectors of the subtree, in child order.
    QList<TLGrafcetConnector*> GetGrafcetConnectors() const;
    // Whether every connector that the connectors of role kind reach through joints has a role in
    // allowed or kind itself.
    bool CheckNeighbourKinds(Elements::TLConnectIdent kind, const QList<Elements::TLConnectIdent>& allowed);
    // CheckNeighbourKinds; when it fails, AddError(message, result).
    void RequireNeighbours(Elements::TLConnectIdent kind, const QList<Elements::TLConnectIdent>& allowed,
                           const QString& message, bool& result);
    // Marks the element, appends message to its error text and clears result.
    void AddError(const QString& message, bool& result);

    // --- Element protocol ---
    // A chart element has no part number.
    QString GetPartNumber() const override { return QString(); }
    void SetPartNumber(const QString&) override {}

    // The element a link point belongs to: the nearest chart element above it; empty when none.
    static TLGrafcetSimulatableElement* OwnerOf(const TLShape* shape);

protected:
    // Takes over the state evaluated in this step; nothing in the base.
    virtual void CommitState();
    // Whether the walk of FindConnectedElements passes through this element.
    virtual bool PassesWalks() const { return false; }
    // The first direct child of class T; empty when none.
    template <class T> T* ChildOfClass() const {
        for (TLShape* child : GetChildren())
            if (auto* found = qobject_cast<T*>(child))
                return found;
        return nullptr;
    }
    // Moves text so that its left edge lies at position.x and its vertical centre at position.y.
    static void PlaceTextLeftCentred(TLText* text, TPoint position);

private:
    void neighboursFrom(TLGrafcetConnector* connector, QList<TLGrafcetConnector*>& found,
                        QSet<const TLShape*>& visited) const;
    void walkFrom(TLGrafcetConnector* connector, QList<TLGrafcetSimulatableElement*>& list,
                  const QMetaObject* elementClass, QSet<const TLShape*>& visited);
};

// Where lines meet; transparent for every walk along the chart.
class TLGrafcetJoint : public TLGrafcetSimulatableElement {
    Q_OBJECT
public:
    using TLGrafcetSimulatableElement::TLGrafcetSimulatableElement;

    // Every connector is connected.
    bool CheckConnections() override { return AllConnectorsConnected(); }

protected:
    bool PassesWalks() const override { return true; }
};

// An element that cannot be flipped or turned.
class TLGrafcetSimulatableFixedElement : public TLGrafcetSimulatableElement {
    Q_OBJECT
public:
    using TLGrafcetSimulatableElement::TLGrafcetSimulatableElement;

    void MirrorNodesX(int) override {}
    void MirrorNodesY(int) override {}
    void RotateNodesLeft(int, int) override {}
    void RotateNodesRight(int, int) override {}
};

// The activation state of a step or a frame during a run. While the chart is evaluated the element is only
// flagged for activation or deactivation; the commit applies both flags together, activation first, so an
// element flagged both ways in one cycle ends inactive. The edges tell what the last commit changed.
class GrafcetActivation {
public:
    bool IsActive() const { return m_active; }
    bool IsActivationPending() const { return m_activationPending; }
    bool IsDeactivationPending() const { return m_deactivationPending; }
    bool HasRisingEdge() const { return m_risingEdge; }
    bool HasFallingEdge() const { return m_fallingEdge; }

    void FlagActivation() { m_activationPending = true; }
    void FlagDeactivation() { m_deactivationPending = true; }
    // Sets the rising edge when value turns the element on, the falling edge when it turns it off.
    void Set(bool value) {
        m_risingEdge = m_risingEdge || (value && !m_active);
        m_fallingEdge = m_fallingEdge || (!value && m_active);
        m_active = value;
    }
    // The edges cleared, then a pending activation and then a pending deactivation handed to apply (the
    // element's own setter, which calls Set) and cleared.
    template <class Apply> void Commit(Apply&& apply) {
        m_risingEdge = m_fallingEdge = false;
        if (m_activationPending) {
            apply(true);
            m_activationPending = false;
        }
        if (m_deactivationPending) {
            apply(false);
            m_deactivationPending = false;
        }
    }
    // Inactive, with no flag and no edge.
    void Reset() { *this = GrafcetActivation(); }

private:
    bool m_active = false;
    bool m_activationPending = false;
    bool m_deactivationPending = false;
    bool m_risingEdge = false;
    bool m_fallingEdge = false;
};

// One millimetre in model units.
inline constexpr int GrafcetMillimetre = 1000000;

// Texts with a letter in front (partial grafcets "G", macro steps "M", entry "E" and exit steps "S"): the
// stored form of text, and the text read back from stored.
QString WithLetterInFront(const QString& text, QChar letter);
QString WithoutLetterInFront(const QString& stored, QChar letter);
