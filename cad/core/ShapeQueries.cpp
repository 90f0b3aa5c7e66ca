// The searches and collections over a shape tree. Hit searches skip invisible shapes with their subtree and
// look at children from the last to the first (the topmost painted shape first); click cycling looks at
// every shape; collections keep the order stated for each.

#include "cad/core/Shape.h"

#include <algorithm>

namespace {

// A derived class counts as a match too, so a search for a base class also answers its subclasses;
// CollectShapesOfExactClass compares class names instead.
bool isOfClass(const TLShape* shape, const QMetaObject* shapeClass) {
    return shape->metaObject()->inherits(shapeClass);
}

// The first non-empty result of find over the children, last child first.
template <class Find> TLShape* findInChildrenFromLast(const TLShapeList& children, Find&& find) {
    // The signed index starts at -1 for an empty list, so the loop ends at once.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (TLShape* found = find(children.at(i)))
            return found;
    }
    return nullptr;
}

} // namespace

// --- Hit searches ---

template <class Matches, class FindInChild>
TLShape* TLShape::findHitAt(Matches&& matches, FindInChild&& findInChild, int x, int y, bool deep) {
    // Leaving here also cuts off the children, which are reached only through this call.
    if (!m_visible)
        return nullptr;
    auto inChildren = [&] { return findInChildrenFromLast(m_children, findInChild); };
    // With deep set, a hit descendant wins over this shape, which is only the fallback. Without
    // it, the outermost matching shape on a path hides its descendants.
    if (matches(this) && HitTest(x, y)) {
        if (deep) {
            if (TLShape* found = inChildren())
                return found;
        }
        return this;
    }
    // Reached when this shape does not match or is not hit. The children are still searched, so a
    // child lying outside its parent's area can be found.
    return inChildren();
}

TLShape* TLShape::FindShapeAt(const QMetaObject* shapeClass, int x, int y, bool deep) {
    return findHitAt([&](const TLShape* shape) { return isOfClass(shape, shapeClass); },
                     [&](TLShape* child) { return child->FindShapeAt(shapeClass, x, y, deep); }, x, y, deep);
}

TLShape* TLShape::FindDrawingShapeAt(int x, int y, bool deep) {
    return findHitAt([](const TLShape* shape) { return shape->IsDrawingShape(); },
                     [&](TLShape* child) { return child->FindDrawingShapeAt(x, y, deep); }, x, y, deep);
}

TLShape* TLShape::FindShapeWithInterfaceAt(const TLInterfaceId& iid, int x, int y) {
    if (!m_visible)
        return nullptr;
    // There is no deep choice here: a hit shape with the interface is answered before its children
    // are looked at.
    if (SupportsInterface(iid) && HitTest(x, y))
        return this;
    return findInChildrenFromLast(m_children,
                                  [&](TLShape* child) { return child->FindShapeWithInterfaceAt(iid, x, y); });
}

TLLinkPoint* TLShape::FindLinkPointAt(const TLShape* except, int x, int y) {
    if (!m_visible)
        return nullptr;
    // Only the shape except itself is passed over; its children are still searched below.
    if (TLLinkPoint* linkPoint = AsLinkPoint(); linkPoint && this != except && HitTest(x, y))
        return linkPoint;
    for (qsizetype i = m_children.size() - 1; i >= 0; --i) {
        if (TLLinkPoint* found = m_children.at(i)->FindLinkPointAt(except, x, y))
            return found;
    }
    return nullptr;
}

// Every shape hit at (x, y) in the order of click cycling: a shape before its children, children from the
// last to the first, depth first, visibility not looked at.
void TLShape::collectHits(int x, int y, TLShapeList& hits) {
    // A miss does not end the walk, as each child is tested on its own.
    if (HitTest(x, y))
        hits.append(this);
    for (qsizetype i = m_children.size() - 1; i >= 0; --i)
        m_children.at(i)->collectHits(x, y, hits);
}

// Answers the hit that follows the selected one and hands the selected one back in selected. With
// hits A, B, C and B selected, the answer is C; with C selected, the search wraps to A; with
// nothing selected, it is A. A selected shape that is the only hit is answered again.
TLShape* TLShape::FindNextShapeAt(int x, int y, TLShape*& selected) {
    TLShapeList hits;
    collectHits(x, y, hits);
    const auto isSelected = [](TLShape* shape) { return shape->GetSelected(); };
    const auto found = std::find_if(hits.cbegin(), hits.cend(), isSelected);
    selected = found == hits.cend() ? nullptr : *found;

    const auto isLayer = [](TLShape* shape) { return shape->AsLayer() != nullptr; };
    bool passed = selected == nullptr;
    for (TLShape* shape : std::as_const(hits)) {
        // Layers are skipped before passed is updated. If the selected hit is itself a layer,
        // passed stays false and the wrap-around below answers the first hit that is not a layer.
        if (isLayer(shape))
            continue;
        if (passed)
            return shape;
        passed = shape == selected;
    }
    if (selected) { // wrap around to the first hit shape
        for (TLShape* shape : std::as_const(hits)) {
            if (!isLayer(shape))
                return shape;
        }
    }
    return nullptr;
}

// --- Collections ---

void TLShape::CollectShapesAt(TLShapeList& list, const QMetaObject* shapeClass, int x, int y) {
    if (!m_visible)
        return;
    if (isOfClass(this, shapeClass) && HitTest(x, y))
        list.append(this);
    // The list is not cleared, and a shape comes before its descendants.
    visitChildren([&](TLShape* child) { child->CollectShapesAt(list, shapeClass, x, y); });
}

void TLShape::CollectShapesOfClass(TLShapeList& list, const QMetaObject* shapeClass, bool clear) {
    if (clear)
        list.clear();
    // Nested calls pass false, as clearing there would drop what siblings have already added.
    // Descendants come before the shape itself.
    visitChildren([&](TLShape* child) { child->CollectShapesOfClass(list, shapeClass, false); });
    if (isOfClass(this, shapeClass))
        list.append(this);
}

// The result is grouped by the order of classes. A shape that fits two of them, such as a base
// class and its subclass, is listed twice.
void TLShape::CollectShapesOfClasses(TLShapeList& list, const QList<const QMetaObject*>& classes) {
    list.clear();
    for (const QMetaObject* shapeClass : classes)
        CollectShapesOfClass(list, shapeClass, false);
}

void TLShape::CollectShapesWithInterface(TLShapeList& list, const TLInterfaceId& iid, bool clear) {
    if (clear)
        list.clear();
    visitChildren([&](TLShape* child) { child->CollectShapesWithInterface(list, iid, false); });
    if (SupportsInterface(iid))
        list.append(this);
}

void TLShape::CollectShapesOfExactClass(TLShapeList& list, const QMetaObject* shapeClass, int depth) {
    list.clear();
    const QLatin1StringView className(shapeClass->className());
    // levels counts down to 0, where the descent stops: depth 0 looks at this shape alone, depth 1
    // adds its children. A negative depth does not reach 0 and so covers the whole tree. The
    // lambda is held in a std::function so that it can call itself.
    std::function<void(TLShape*, int)> collect = [&](TLShape* shape, int levels) {
        if (levels != 0)
            shape->visitChildren([&](TLShape* child) { collect(child, levels - 1); });
        if (QLatin1StringView(shape->metaObject()->className()) == className)
            list.append(shape);
    };
    collect(this, depth);
}

// --- Other queries ---

TLShape* TLShape::FindShape(const QMetaObject* shapeClass, int depth) {
    if (isOfClass(this, shapeClass))
        return this;
    // The depth limit works as in CollectShapesOfExactClass: 0 stops at this shape, a negative
    // value sets no limit.
    if (depth == 0)
        return nullptr;
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        if (TLShape* found = m_children.at(i)->FindShape(shapeClass, depth - 1))
            return found;
    }
    return nullptr;
}

TLShape* TLShape::FindShapeByName(const QString& name) {
    // Upper-cased once for the whole walk. The first match in depth-first order wins, a parent
    // before its children, and an empty name finds the first shape without a name.
    const QString upperName = name.toUpper();
    std::function<TLShape*(TLShape*)> find = [&](TLShape* shape) -> TLShape* {
        if (shape->m_name.toUpper() == upperName)
            return shape;
        for (qsizetype i = 0; i < shape->m_children.size(); ++i) {
            if (TLShape* found = find(shape->m_children.at(i)))
                return found;
        }
        return nullptr;
    };
    return find(this);
}

TLShape* TLShape::FindOwnerOfClass(const QMetaObject* shapeClass) {
    // The walk starts at this shape, so a shape of the class answers itself.
    for (TLShape* shape = this; shape; shape = shape->GetOwner()) {
        if (isOfClass(shape, shapeClass))
            return shape;
    }
    return nullptr;
}

int TLShape::CountSelected(int depth) const {
    // A selected shape counts as one and its subtree is not entered: a selected group with three
    // selected children adds 1, not 4.
    if (m_selected)
        return 1;
    if (depth == 0)
        return 0;
    int count = 0;
    visitChildren([&](const TLShape* child) { count += child->CountSelected(depth - 1); });
    return count;
}

void TLShape::GetSelectionRect(const TRect& start, TRect& rect) const {
    // start is always part of the result, and comes back unchanged when nothing is selected. For
    // example, start (10, 10, 20, 20) and selected bounds (5, 12, 18, 30) give (5, 10, 20, 30).
    rect = start;
    std::function<void(const TLShape*)> grow = [&](const TLShape* shape) {
        if (!shape->m_selected) {
            shape->visitChildren([&](const TLShape* child) { grow(child); });
            return;
        }
        const TRect bounds = shape->m_boundsRect;
        rect.left = std::min(rect.left, bounds.left);
        rect.top = std::min(rect.top, bounds.top);
        rect.right = std::max(rect.right, bounds.right);
        rect.bottom = std::max(rect.bottom, bounds.bottom);
    };
    grow(this);
}
