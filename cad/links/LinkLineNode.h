#pragma once

// The nodes of link lines and the handle of a line end: TLLinkLineNode (the inner nodes that routing and
// segment editing put into a link line), TLRegisteredNode (the end node of a link line, attached to a link
// point, with the operations by which the line end follows its point) and TLRegisteredNodeGrabHandle (the
// handle of a link-line end, kept on its end node).

#include "cad/core/Node.h"
#include "cad/shapes/GrabHandle.h"

#include <QPointer>

class TLLinkPoint;

class TLLinkLineNode : public TLNode {
    Q_OBJECT
public:
    using TLNode::TLNode;
};

class TLRegisteredNode : public TLLinkLineNode {
    Q_OBJECT
public:
    using TLLinkLineNode::TLLinkLineNode;

    // The partner as a link point; empty when unattached.
    TLLinkPoint* GetLinkPoint() const;
    // Accepts only a link point as partner (or empty); others are ignored.
    void AttachTo(TLBaseShape* partner) override;
    // "X" and "Y", then, when attached, the reference "#LinkPoint" with the link point's name.
    void WriteCustomProperties(TLCadWriter& writer) override;

    // The handler behind a bound link point's OnLinkPointMoved: the owning link line's end follows the
    // point (MoveEnd), and unless that broke a direct line the line's grab handles follow.
    void LinkPointMoved(TLLinkPoint* point);
    // Nothing when attached or when the owner lies in no layer; else every free, visible link point of
    // the layer hit at the node's position is offered in turn (so the last one wins): the node attaches
    // to it when the line's start point (or, without one, its end point) is empty or the offered point
    // can link to it.
    void AttachToLinkPointAtPosition();
};

class TLRegisteredNodeGrabHandle : public TLGrabHandle {
    Q_OBJECT
    Q_PROPERTY(TLRegisteredNode* RegisteredNode READ GetRegisteredNode)
public:
    using TLGrabHandle::TLGrabHandle;

    // CreateForNode: a handle under owner on node, the end node it belongs to.
    static TLRegisteredNodeGrabHandle* CreateForNode(TLShape* owner, ILDraft* draft, int kind, int index,
                                                     TLRegisteredNode* node);

    // The end node; empty once it was freed.
    TLRegisteredNode* GetRegisteredNode() const { return m_registeredNode; }
    // Moves the handle (MoveTo) onto its node.
    void UpdatePosition();

private:
    QPointer<TLRegisteredNode> m_registeredNode;
};
