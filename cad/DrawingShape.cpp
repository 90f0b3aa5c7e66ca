/*
 * Keeps a shape's owned nodes: they enter through InsertNode, which makes the shape their owner,
 * and leave through ClearNodes, which both loading and destruction run.
 */
#include "cad/DrawingShape.h"

void TLDrawingShape::AddNode(TLNode* node) {
    InsertNode(NodeCount(), node);
}

void TLDrawingShape::InsertNode(int index, TLNode* node) {
    node->SetOwner(this);
    m_nodes.insert(index, node);
}

void TLDrawingShape::ClearNodes() {
    // The member is emptied before the first Free(), so code run by it never sees a half-freed
    // list.
    const TLNodeList nodes = std::exchange(m_nodes, {});
    for (TLNode* node : nodes)
        node->Free();
}

void TLDrawingShape::BeginLoad() {
    TLShape::BeginLoad();
    ClearNodes();
}

void TLDrawingShape::ForEachChild(const TLChildProc& proc) {
    for (TLNode* node : std::as_const(m_nodes))
        proc(node);
    TLShape::ForEachChild(proc);
}

void TLDrawingShape::BeforeDestruction() {
    ClearNodes();
    TLShape::BeforeDestruction();
}
