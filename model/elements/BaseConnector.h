#pragma once

// TLBaseConnector: a port of an element, where pipes and wires attach. Its children are at most one link
// point (where link lines attach) and at most one text (the port label, e.g. "P" or "A"). The connector's
// medium is its ElementType: it lets a line join its link point only to a port of the same medium or to a
// link point that belongs to no connector.

#include "model/elements/ElementEnumerations.h"
#include "model/elements/ZelElement.h"

class TLLinkLine;
class TLLinkPoint;

class TLBaseConnector : public TLTypedZelElement {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionText READ GetConnectionText WRITE SetConnectionText)
    Q_PROPERTY(Elements::TLConnectIdent ConnectIdent READ GetConnectIdent WRITE SetConnectIdent)
public:
    // The height of a label that the connector creates: 3.5 mm.
    static constexpr int LabelTextHeight = 3500000;

    using TLTypedZelElement::TLTypedZelElement;

    // --- Published properties ---
    // The text of the label (the first direct TLText child); empty when there is none.
    QString GetConnectionText() const;
    // Sets the label's text. Without a label, a connector that is not being read gets a new label for a
    // text that is not empty, placed beside its link point by the point's direction.
    void SetConnectionText(const QString& value);
    // The port's role.
    Elements::TLConnectIdent GetConnectIdent() const { return m_connectIdent; }
    void SetConnectIdent(Elements::TLConnectIdent value) { m_connectIdent = value; }

    // --- Link point and line ---
    // The first direct TLLinkPoint child; empty when none.
    TLLinkPoint* GetLinkPoint() const;
    // A line is attached to the link point.
    bool IsConnected() const { return GetConnectedLine() != nullptr; }
    // The link line attached to the link point; empty when none.
    TLLinkLine* GetConnectedLine() const;
    // Whether a line may join point (this connector's link point) to other: not to itself, not from a point
    // that has a line already, to another connector only of the same medium, to any other point.
    bool CanLink(const TLLinkPoint* point, const TLLinkPoint* other) const;

    // --- Element protocol ---
    // Every step, on both end connectors of every line, before the elements are stepped; nothing.
    virtual void BeginStep();

    // --- Shape protocol ---
    // Inherited; then, while ConnectIdent is ciUndefined, the role of the label "A", "B", "P", "T" or "X".
    void EndLoad() override;
    // A link point that becomes a child asks this connector whether it may link; one that leaves no
    // longer does.
    void InsertChild(int index, TLShape* child) override;
    void RemoveChild(TLShape* child) override;
    // Inherited, then "ConnectionText", "ConnectIdent".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    void createLabel(const QString& text);
    // Where a new label of the given size goes: beside the link point, by the point's direction.
    TPoint labelPosition(int labelWidth, int labelHeight) const;

    Elements::TLConnectIdent m_connectIdent = Elements::ciUndefined;
};

// The connector that owns the link point; empty when its owner is none.
TLBaseConnector* GetLinkPointConnector(const TLLinkPoint* linkPoint);
// The medium of that connector; etNone when there is none.
Cad::TElementType GetLinkPointElementType(const TLLinkPoint* linkPoint);
