/*
 * Numbers the current paths of a circuit and draws a contact table below each path that holds a
 * relay. An update clears the earlier results, groups the wires inside the display into paths by
 * their X, numbers the paths and then follows the wire ends to relays and contacts. The steps
 * share m_paths and the path number stored in each relay contact, so their order matters. Texts
 * and lines are created as children of the display, which is how the next update finds and removes
 * them.
 */
#include "model/electric/CurrentPaths.h"

#include "cad/routines/Units.h"

#include "cad/core/Node.h"
#include "cad/core/Types.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/Relays.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

const int TextHeight = MillimetresToModel(3.5);
const int RowHeight = MillimetresToModel(3.5);
const int PenWidth = MillimetresToModel(0.2);

// The shapes of shapeClass in owner's subtree (owner itself left out).
QList<TLShape*> shapesBelow(TLShape& owner, const QMetaObject* shapeClass) {
    TLShapeList found;
    owner.CollectShapesOfClass(found, shapeClass, true);
    found.removeAll(&owner);
    return found;
}

bool contains(const TRect& outer, const TRect& inner) {
    // The edges are inclusive: a wire that just touches the border of the display still counts as
    // inside.
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// The path numbers of the numbered contacts of type contactType among the relays' partners.
QList<int> contactPaths(const QList<TLBaseRelay*>& relays, int contactType) {
    QList<int> numbers;
    for (const TLBaseRelay* relay : relays) {
        for (TLZelElement* partner : relay->GetPartners()) {
            const auto* contact = qobject_cast<TLBaseRelayContact*>(partner);
            // A path number of -1 marks a contact that no path reached in this update; it gets no
            // table entry.
            if (contact && contact->GetPathNumber() != -1 && contact->GetContactType() == contactType)
                numbers.append(contact->GetPathNumber());
        }
    }
    // Duplicates are kept: two contacts of one type on path 4 give the number 4 twice.
    std::stable_sort(numbers.begin(), numbers.end(), TLPathNumberComparer());
    return numbers;
}

// Its middle node stays, its legs become 4 mm long on the sides where they were.
void restoreBracketLegs(TLPolyLine& bracket) {
    const int leg = MillimetresToModel(4);
    // The positions are copied before any node moves, because both legs are measured from the old
    // shape. The bracket must have three nodes, which ScaleNodes checks.
    const TPoint first = bracket.NodePoint(0);
    const TPoint corner = bracket.NodePoint(1);
    const TPoint last = bracket.NodePoint(2);
    const auto towards = [leg](int from, int to) { return to < from ? -leg : leg; };
    TLNode* start = bracket.GetNode(0);
    TLNode* end = bracket.GetNode(2);
    // Tells which leg is the vertical one. With the corner at (100, 100), first at (100, 60) and
    // last at (170, 100), the start moves to (100, 100 - leg) and the end to (100 + leg, 100). A
    // leg shrunk to nothing grows in the positive direction.
    if (first.x == corner.x) {
        start->SetX(corner.x);
        start->SetY(corner.y + towards(corner.y, first.y));
        end->SetX(corner.x + towards(corner.x, last.x));
        end->SetY(corner.y);
    } else {
        start->SetX(corner.x + towards(corner.x, first.x));
        start->SetY(corner.y);
        end->SetX(corner.x);
        end->SetY(corner.y + towards(corner.y, last.y));
    }
    bracket.UpdateBounds();
}

// These values are compared with GetContactType, so they must agree with what it returns.
constexpr int NormallyOpen = 0;
constexpr int NormallyClosed = 1;

} // namespace

void TLCurrentPathsDisplay::GetCommandCaption(int index, QString& caption) const {
    caption = index == 0 ? tr("Strompfade aktualisieren") : QString();
}

void TLCurrentPathsDisplay::ExecuteCommand(INamedObjectProvider*, int index, int, int) {
    if (index == 0)
        UpdateCurrentPaths();
}

bool TLCurrentPathsDisplay::HitTest(int x, int y) const {
    const TLShapeList& children = GetChildren();
    // Only the drawn children can be hit, so a click on an empty spot within the display reaches
    // the shapes there. Grab handles do not count.
    return std::any_of(children.begin(), children.end(), [x, y](const TLShape* child) {
        return !child->IsGrabHandle() && child->HitTest(x, y);
    });
}

void TLCurrentPathsDisplay::MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) {
    // The element base moves the whole element by any handle; the display is resized like a rectangle.
    TLRectangle::MoveGrabHandle(handle, from, to);
}

void TLCurrentPathsDisplay::ScaleNodes(TPoint origin, TPoint from, TPoint to) {
    // The inherited scaling stretches the brackets along with the rest; their legs are put right
    // afterwards.
    TLTypedZelElement::ScaleNodes(origin, from, to);
    for (TLShape* child : GetChildren()) {
        auto* bracket = qobject_cast<TLPolyLine*>(child);
        if (bracket && bracket->NodeCount() == 3)
            restoreBracketLegs(*bracket);
    }
}

TLLayer* TLCurrentPathsDisplay::layer() const {
    // Finds the nearest enclosing layer. Without one, UpdateCurrentPaths returns before it has
    // changed anything.
    for (TLShape* owner = GetOwner(); owner; owner = owner->GetOwner()) {
        if (auto* found = qobject_cast<TLLayer*>(owner))
            return found;
    }
    return nullptr;
}

void TLCurrentPathsDisplay::UpdateCurrentPaths() {
    TLLayer* owningLayer = layer();
    if (!owningLayer)
        return;
    clearGenerated(*owningLayer);
    collectPaths(*owningLayer);
    numberPaths();
    // Runs over every path before the first table is drawn: a relay on path 1 may operate a
    // contact on path 5, whose number must be set by then.
    for (const auto& path : m_paths)
        findRelaysAndContacts(*path);
    const int rows = tableRows();
    for (const auto& path : m_paths) {
        if (!path->Relays().isEmpty())
            drawTable(*path, rows);
    }
}

void TLCurrentPathsDisplay::clearGenerated(TLLayer& owningLayer) {
    // Contacts at any depth: a grouped contact that no path reaches must not keep an old number.
    for (TLShape* shape : shapesBelow(owningLayer, &TLBaseRelayContact::staticMetaObject))
        static_cast<TLBaseRelayContact*>(shape)->SetPathNumber(-1);
    // collectPaths appends to this list, so old entries would bring their wires in twice.
    m_paths.clear();
    // Gathered first and freed afterwards, so the tree does not change while it is searched. Any
    // text or line below the display is taken, not only those drawn by an update.
    QList<QPointer<TLShape>> generated;
    for (const QMetaObject* kind : {&TLText::staticMetaObject, &TLLine::staticMetaObject}) {
        for (TLShape* shape : shapesBelow(*this, kind))
            generated.append(shape);
    }
    // A text may own lines of its own; those go with it.
    for (const QPointer<TLShape>& shape : generated) {
        // Null when the shape has already gone with its owner, which prevents a second Free.
        if (shape)
            shape->Free();
    }
}

void TLCurrentPathsDisplay::collectPaths(TLLayer& owningLayer) {
    const TRect area = GetBoundsRect();
    for (TLShape* shape : shapesBelow(owningLayer, &TLZELLinkLine::staticMetaObject)) {
        auto* wire = static_cast<TLZELLinkLine*>(shape);
        const int x = wire->GetFirstVerticalX();
        // A wire counts only when it lies wholly within the display and has a vertical segment.
        if (!contains(area, wire->GetBoundsRect()) || x == -1)
            continue;
        // The distance is taken to the X of the wire that opened the path, not to wires added
        // later. A wire exactly SamePathDistance away opens a new path.
        const auto near = std::find_if(m_paths.begin(), m_paths.end(), [x](const auto& path) {
            return std::abs(path->GetX() - x) < SamePathDistance;
        });
        TLCurrentPathObject* path =
            near != m_paths.end() ? near->get()
                                  : m_paths.emplace_back(std::make_unique<TLCurrentPathObject>(x)).get();
        path->Lines().append(wire);
    }
}

void TLCurrentPathsDisplay::numberPaths() {
    // Sorting comes first because the number is simply the position in the sorted list, starting
    // at 1.
    std::stable_sort(m_paths.begin(), m_paths.end(), TLPathObjectComparer());
    int number = 0;
    for (const auto& path : m_paths) {
        path->SetNumber(++number);
        addText(path->GetX(), GetTop(), QString::number(number));
    }
}

void TLCurrentPathsDisplay::findRelaysAndContacts(TLCurrentPathObject& path) {
    path.Relays().clear();
    for (const TLZELLinkLine* wire : path.Lines()) {
        for (const bool atStart : {true, false}) {
            const TLLinkPoint* point = wire->GetLinkPoint(atStart);
            // Climbs from the link point to the nearest relay or relay contact around it. An
            // unattached end has no link point and is passed over.
            for (TLShape* owner = point ? point->GetOwner() : nullptr; owner; owner = owner->GetOwner()) {
                if (auto* relay = qobject_cast<TLBaseRelay*>(owner)) {
                    // A relay touched by several wire ends is entered once; otherwise its contacts
                    // would be listed repeatedly.
                    if (!path.Relays().contains(relay))
                        path.Relays().append(relay);
                    break;
                }
                if (auto* contact = qobject_cast<TLBaseRelayContact*>(owner)) {
                    // Paths are visited in ascending order, so a contact wired to paths 2 and 3
                    // ends up with 3.
                    contact->SetPathNumber(path.GetNumber());
                    break;
                }
            }
        }
    }
}

int TLCurrentPathsDisplay::tableRows() const {
    // Starts at 1 so that a relay without contacts still gets an empty row below the signs. The
    // longest column of any path sets the height for all tables: three normally open contacts and
    // one normally closed give 1 + 3 = 4 rows.
    qsizetype most = 1;
    for (const auto& path : m_paths) {
        most = std::max({most, contactPaths(path->Relays(), NormallyOpen).size(),
                         contactPaths(path->Relays(), NormallyClosed).size()});
    }
    return 1 + static_cast<int>(most);
}

void TLCurrentPathsDisplay::drawTable(TLCurrentPathObject& path, int rows) {
    const int x = path.GetX();
    // The table stands on the bottom edge of the display, and b is its upper edge. With 4 rows it
    // begins four row heights above the bottom, and the first row holds the two signs.
    const int b = GetTop() + GetHeight() - rows * RowHeight;
    addLine(x, b, x, b + rows * RowHeight);
    addLine(x - MillimetresToModel(5), b + RowHeight, x + MillimetresToModel(5), b + RowHeight);
    // The normally open sign.
    addLine(x - MillimetresToModel(4.25), b + MillimetresToModel(2), x - MillimetresToModel(3.5),
            b + MillimetresToModel(2));
    addLine(x - MillimetresToModel(1.5), b + MillimetresToModel(2), x - MillimetresToModel(0.75),
            b + MillimetresToModel(2));
    // The slanted stroke ends 0.75 mm above the right stub, which leaves the sign open.
    addLine(x - MillimetresToModel(3.5), b + MillimetresToModel(2), x - MillimetresToModel(1.5),
            b + MillimetresToModel(1.25));
    // The normally closed sign.
    addLine(x + MillimetresToModel(4.25), b + MillimetresToModel(1.25), x + MillimetresToModel(3.5),
            b + MillimetresToModel(1.25));
    addLine(x + MillimetresToModel(1.5), b + MillimetresToModel(1.25), x + MillimetresToModel(0.75),
            b + MillimetresToModel(1.25));
    addLine(x + MillimetresToModel(1.5), b + MillimetresToModel(1.25), x + MillimetresToModel(3.75),
            b + MillimetresToModel(2.25));
    // This short upright is crossed by the slanted stroke, which makes the sign a closed one.
    addLine(x + MillimetresToModel(3.5), b + MillimetresToModel(1.25), x + MillimetresToModel(3.5),
            b + MillimetresToModel(2.25));
    const struct {
        int contactType;
        int columnX;
    } columns[] = {{NormallyOpen, x - MillimetresToModel(2.5)},
                   {NormallyClosed, x + MillimetresToModel(2.5)}};
    for (const auto& column : columns) {
        const QList<int> numbers = contactPaths(path.Relays(), column.contactType);
        // Number k goes to row k + 1, below the signs. With 4 rows the third number starts one row
        // height above the bottom, so the longest column just fits.
        for (qsizetype k = 0; k < numbers.size(); ++k)
            addText(column.columnX, b + static_cast<int>(k + 1) * RowHeight, QString::number(numbers.at(k)));
    }
}

void TLCurrentPathsDisplay::addText(int x, int y, const QString& text) {
    TLText* created = TLText::CreateAt(this, GetDraft(), x, y);
    created->SetTextHeight(TextHeight);
    created->SetText(text);
    // Centring has to wait until height and text are set, since both affect the width. A text 40
    // wide for x = 100 is moved to 80.
    created->MoveTo(x - created->GetWidth() / 2, y);
}

void TLCurrentPathsDisplay::addLine(int x1, int y1, int x2, int y2) {
    TLLine::CreateAt(this, GetDraft(), x1, y1, x2, y2)->SetPenWidth(PenWidth);
}
