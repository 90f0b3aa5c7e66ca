#pragma once

// Searches of an element's subtree that the fluid models share: the first part of a class, parents before
// their children (the framework's CollectShapesOfClass lists children first), and the direct children of a
// class.

#include "cad/core/Shape.h"

#include <QList>

// The first shape of class T below shape (not shape itself), each child before its own children.
template <class T> T* FirstBelow(const TLShape* shape) {
    for (int i = 0; i < shape->ChildCount(); ++i) {
        TLShape* child = shape->GetChild(i);
        if (auto* found = qobject_cast<T*>(child))
            return found;
        if (T* found = FirstBelow<T>(child))
            return found;
    }
    return nullptr;
}

// The direct children of class T, in child order.
template <class T> QList<T*> DirectChildren(const TLShape* shape) {
    QList<T*> found;
    for (int i = 0; i < shape->ChildCount(); ++i)
        if (auto* child = qobject_cast<T*>(shape->GetChild(i)))
            found.append(child);
    return found;
}
