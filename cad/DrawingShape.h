#pragma once

// TLDrawingShape: the shape that has a figure, a list of nodes (model points) that it owns. This holds the
// part of the class that the shape tree, the queries and the reader rest on: the node list, its writing
// order and its life cycle. Pens, brushes, painting and the node operations come with the drawing shapes.

#include "cad/Node.h"
#include "cad/Shape.h"

using TLNodeList = QList<TLNode*>;

class TLDrawingShape : public TLShape {
    Q_OBJECT
public:
    TLDrawingShape(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    // The figure's points, owned; each node's owner is this shape.
    const TLNodeList& GetNodes() const { return m_nodes; }
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    TLNode* GetNode(int index) const { return m_nodes.at(index); }
    // Appends a node and takes it over (the reader appends the nodes it reads).
    void AddNode(TLNode* node);
    // Inserts a node at index (0 .. count) and takes it over.
    void InsertNode(int index, TLNode* node);
    // Frees every node.
    void ClearNodes();

    // Inherited, then the node list is emptied: the text supplies the nodes.
    void BeginLoad() override;
    // Every node first, then the inherited children (user data, child shapes).
    void ForEachChild(const TLChildProc& proc) override;

protected:
    // Frees the nodes, then the inherited teardown.
    void BeforeDestruction() override;

private:
    TLNodeList m_nodes;
};
