#pragma once

// TLLayer: a top-level container of a drawing; every shape of a drawing lies in one. The shape tree needs
// the class to find a shape's layer and top shape; its selection commands and link lists come with the
// layer itself.

#include "cad/Shape.h"

class TLLayer : public TLShape {
    Q_OBJECT
public:
    TLLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}
};
