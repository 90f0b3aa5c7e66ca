/*
 * Brings a row of terminals to a wanted count. SetCountOfBlockParts collects the terminals, lets
 * addCopies read new ones from the first one's saved text or deleteAbove free surplus ones, and
 * calls reachOutermostPart once the row has changed. Copying and box fitting both go by
 * m_orientation, which the mirror and rotate methods keep up to date.
 */
#include "model/electric/TerminalBlock.h"

#include "cad/core/ReaderClass.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/routines/Enumerations.h"

#include <algorithm>
#include <memory>

namespace {

// The part number as an integer; -1 when it is none.
int numberOf(const TLTerminalBlockPart& part) {
    bool ok = false;
    const int number = part.GetPartNumber().toInt(&ok);
    return ok ? number : -1;
}

// The offset of the terminal k places (from 0) away from the first towards direction.
TPoint offsetTowards(Cad::TMoveDirection direction, int k, int width, int height) {
    // Y grows downwards, so mdTop gives a negative y. With k = 2 and width 500, mdLeft gives
    // {-1000, 0}.
    switch (direction) {
    case Cad::mdLeft:
        return {-k * width, 0};
    case Cad::mdRight:
        return {k * width, 0};
    case Cad::mdTop:
        return {0, -k * height};
    case Cad::mdBottom:
        return {0, k * height};
    }
    return {0, 0};
}

} // namespace

int TLTerminalBlock::GetCountOfBlockParts() const {
    return static_cast<int>(blockParts().size());
}

QList<TLTerminalBlockPart*> TLTerminalBlock::blockParts() const {
    TLShapeList found;
    const_cast<TLTerminalBlock*>(this)->CollectShapesOfClass(found, &TLTerminalBlockPart::staticMetaObject,
                                                             true);
    QList<TLTerminalBlockPart*> parts;
    for (TLShape* shape : found)
        parts.append(static_cast<TLTerminalBlockPart*>(shape));
    return parts;
}

void TLTerminalBlock::SetCountOfBlockParts(int count) {
    count = std::clamp(count, MinBlockParts, MaxBlockParts);
    const QList<TLTerminalBlockPart*> parts = blockParts();
    if (parts.isEmpty())
        return;
    // New numbers follow on from the number of terminals found: with 3 present and a count of 5,
    // addCopies makes 4 and 5.
    if (parts.size() < count)
        addCopies(*parts.front(), static_cast<int>(parts.size()) + 1, count);
    else if (parts.size() > count)
        deleteAbove(parts, count);
    reachOutermostPart();
    if (GetSelected()) {
        Deselect();
        Select();
    }
}

void TLTerminalBlock::addCopies(TLTerminalBlockPart& first, int from, int to) {
    const QString text = first.SaveToString();
    const int width = first.GetWidth();
    const int height = first.GetHeight();
    for (int k = from; k <= to; ++k) {
        // A grown child count is the sign that the reader added a shape, expected as the last
        // child. If none came, or it is no terminal, copying stops and earlier copies stay.
        const int before = ChildCount();
        GetReaderClass()(false)->ReadFromText(this, text);
        if (ChildCount() == before)
            return;
        auto* copy = qobject_cast<TLTerminalBlockPart*>(GetChild(ChildCount() - 1));
        if (!copy)
            return;
        copy->SetPartNumber(QString::number(k));
        // Terminal k lies k - 1 places along: number 3 of width 500 towards mdRight gets a shift
        // of 1000. Moving by the difference between target and current reference point cancels out
        // the position that the copied text brought along.
        const TPoint shift = offsetTowards(m_orientation, k - 1, width, height);
        copy->MoveBy(GetReferenceX() + shift.x - copy->GetReferenceX(),
                     GetReferenceY() + shift.y - copy->GetReferenceY());
    }
}

void TLTerminalBlock::deleteAbove(const QList<TLTerminalBlockPart*>& parts, int count) {
    // The first terminal stays whatever its number, so that the block keeps one to copy from.
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        // A part number that is not an integer counts as -1, below any clamped count, so that
        // terminal is kept.
        if (numberOf(*parts.at(i)) > count)
            parts.at(i)->Free();
    }
}

// Needs at least one terminal, because extreme starts from parts.front(); the caller returns early
// when there is none. The value comes from the terminals alone, so the edge can also move inwards;
// the other three edges keep their values.
void TLTerminalBlock::reachOutermostPart() {
    const QList<TLTerminalBlockPart*> parts = blockParts();
    TRect box = GetBoundsRect();
    const auto extreme = [&](auto edge, bool smallest) {
        int value = edge(parts.front());
        for (const TLTerminalBlockPart* part : parts)
            value = smallest ? std::min(value, edge(part)) : std::max(value, edge(part));
        return value;
    };
    switch (m_orientation) {
    case Cad::mdLeft:
        box.left = extreme([](const TLShape* p) { return p->GetLeft(); }, true);
        break;
    case Cad::mdTop:
        box.top = extreme([](const TLShape* p) { return p->GetTop(); }, true);
        break;
    case Cad::mdRight:
        box.right = extreme([](const TLShape* p) { return p->GetLeft() + p->GetWidth(); }, false);
        break;
    case Cad::mdBottom:
        box.bottom = extreme([](const TLShape* p) { return p->GetTop() + p->GetHeight(); }, false);
        break;
    }
    SetBoundsRect(box);
}

// The direction has to follow the geometry, or later copies would go towards the side used before
// the mirroring.
void TLTerminalBlock::MirrorNodesX(int axis) {
    TLElectricalElement::MirrorNodesX(axis);
    MirrorDirectionHorizontal(m_orientation);
}

void TLTerminalBlock::MirrorNodesY(int axis) {
    TLElectricalElement::MirrorNodesY(axis);
    MirrorDirectionVertical(m_orientation);
}

void TLTerminalBlock::RotateNodesLeft(int cx, int cy) {
    TLElectricalElement::RotateNodesLeft(cx, cy);
    RotateDirectionLeft(m_orientation);
}

void TLTerminalBlock::RotateNodesRight(int cx, int cy) {
    TLElectricalElement::RotateNodesRight(cx, cy);
    RotateDirectionRight(m_orientation);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareTerminalBlockProperties() {
    // CountOfBlockParts is not declared here, since it is counted from the terminals. The mdLeft
    // given here equals m_orientation's initial value.
    TLDeclaredProperties::Declare<TLTerminalBlock>({
        {"Orientation", &TLTerminalBlock::GetOrientation, &TLTerminalBlock::SetOrientation, Cad::mdLeft},
    });
}
