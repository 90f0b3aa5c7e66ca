/*
 * Collects the shapes of a library symbol under one root shape and writes them out as drawing
 * text. Generators give coordinates in millimetres with y growing downward; each drawing call
 * converts them to integer model units through mm() and attaches the new shape to the given owner,
 * or to the root when the owner is null. Elements and ports get their common properties from
 * initElement and initPort, and the name counters are shared by the whole builder. Text() without
 * arguments reflects the tree as it stands, so it belongs after the last drawing call.
 */
#include "tools/libtool/symbols/SymbolBuilder.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ZelElement.h"

#include <cmath>

namespace Symbols {

namespace {

constexpr double arrowHead = 1.5;

// A template so that both the brace lists of PolyLine and the QList that Outline takes convert
// through the same rounding.
template <class Points> QList<TPoint> modelPoints(const Points& points) {
    QList<TPoint> result;
    for (const TMmPoint& point : points)
        result.append({mm(point.first), mm(point.second)});
    return result;
}

} // namespace

// Traces two half circles of nine points each; the straight sides appear only because the caller
// closes the outline as a polygon. For (2, 1, 14, 7) the radius is 3 and the end centres lie at x
// = 11 and x = 5, with y = 4.
QList<TMmPoint> RoundedEnds(double left, double top, double right, double bottom) {
    constexpr int steps = 8;
    constexpr double pi = 3.14159265358979323846;
    const bool wide = right - left >= bottom - top;
    const double radius = (wide ? bottom - top : right - left) / 2;
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    // The two end centres and the angle each half circle starts at (screen y grows downward).
    const double dx = wide ? (right - left) / 2 - radius : 0;
    const double dy = wide ? 0 : (bottom - top) / 2 - radius;
    // With y downward, a wide shape starts at the top of its right end and runs through the right
    // to the bottom; a tall one starts at the right of its lower end. The second half circle
    // begins half a turn later at the opposite centre, so the outline never crosses itself.
    const double first = wide ? -pi / 2 : 0;
    QList<TMmPoint> points;
    for (int end = 0; end < 2; ++end) {
        const double sign = end == 0 ? 1 : -1;
        for (int i = 0; i <= steps; ++i) {
            const double angle = first + end * pi + pi * i / steps;
            points.append(
                {cx + sign * dx + radius * std::cos(angle), cy + sign * dy + radius * std::sin(angle)});
        }
    }
    return points;
}

// One millimetre is 1,000,000 units, so 1.5 gives 1500000. A 32-bit int therefore holds
// coordinates only up to about 2147 mm either way.
int mm(double value) {
    return static_cast<int>(roundHalfEven(static_cast<long double>(value) * 1000000));
}

TSymbolBuilder::TSymbolBuilder() : m_root(CreateOwned<TLZelHelpShape>()) {}

TSymbolBuilder::~TSymbolBuilder() = default;

QString TSymbolBuilder::Text() const {
    TLCadWriter writer;
    // Only the root's children are written, not the root itself, so shapes drawn without an owner
    // become the top-level entries.
    for (TLShape* child : m_root->GetChildren())
        writer.WriteObject(child);
    return writer.GetText();
}

TLShape* TSymbolBuilder::ownerOr(TLShape* owner) const {
    return owner ? owner : m_root.get();
}

ILDraft* TSymbolBuilder::draft() const {
    return m_root.get();
}

// Drops the first letter of the class name and appends a count kept per class: two shapes of class
// TLLine become LLine1 and LLine2.
void TSymbolBuilder::nameShape(TLShape* shape) {
    const QString className = QString::fromLatin1(shape->metaObject()->className()).mid(1);
    shape->SetName(className + QString::number(++m_counters[className]));
}

TRect TSymbolBuilder::box(double left, double top, double right, double bottom) {
    return {mm(left), mm(top), mm(right), mm(bottom)};
}

// The box reaches inward from the link point (x, y) by the stub length and by half to either side
// of it. A left port at (0, 4) with stub 2 and half 1 gets (0, 3, 2, 5).
TSymbolBuilder::TRectD TSymbolBuilder::portBox(double x, double y, Cad::TLinkDirection direction, double stub,
                                               double half) {
    switch (direction) {
    case Cad::ldLeft:
        return {x, y - half, x + stub, y + half};
    case Cad::ldRight:
        return {x - stub, y - half, x, y + half};
    case Cad::ldTop:
        return {x - half, y, x + half, y + stub};
    case Cad::ldBottom:
        break;
    }
    return {x - half, y - stub, x + half, y};
}

// The shape must really be a TLZelElement, as the cast is unchecked. The reference point set here
// is a default that a generator may override afterwards, as the junctions do to centre theirs.
void TSymbolBuilder::initElement(TLShape* shape, const QString& identification, double x, double y) {
    auto* element = static_cast<TLZelElement*>(shape);
    element->SetIdentification(identification);
    element->SetReferenceX(mm(x));
    element->SetReferenceY(mm(y));
    element->SetVersion(1);
}

void TSymbolBuilder::initPort(TLShape* shape, double x, double y, Cad::TLinkDirection direction,
                              Cad::TElementType medium, const QString& label, double stub) {
    auto* port = static_cast<TLBaseConnector*>(shape);
    port->SetElementType(medium);
    // The label sits beside a vertical stub and above a horizontal one. A bottom port at (7, 11)
    // with stub 3 puts it at (7.6, 8).
    if (!label.isEmpty()) {
        const bool vertical = direction == Cad::ldTop || direction == Cad::ldBottom;
        const double inward = direction == Cad::ldTop ? stub - 2.5 : direction == Cad::ldBottom ? -stub : 0;
        Text(port, vertical ? x + 0.6 : x, vertical ? y + inward : y - 3, label, 2);
    }
    // The stub runs from the link point toward the element, against the port's direction, matching
    // portBox; the link point itself stays at the outer end, where lines attach.
    const double dx = direction == Cad::ldLeft ? stub : direction == Cad::ldRight ? -stub : 0;
    const double dy = direction == Cad::ldTop ? stub : direction == Cad::ldBottom ? -stub : 0;
    Line(port, x, y, x + dx, y + dy);
    named(TLLinkPoint::CreateAt(port, draft(), mm(x), mm(y), direction));
}

TLLine* TSymbolBuilder::Line(TLShape* owner, double x1, double y1, double x2, double y2,
                             Cad::TArrowStyle arrow) {
    TLLine* line = named(TLLine::CreateAt(ownerOr(owner), draft(), mm(x1), mm(y1), mm(x2), mm(y2)));
    if (arrow != Cad::asNone) {
        line->SetArrowHeadLength(mm(arrowHead));
        line->SetArrowStyle(arrow);
    }
    return line;
}

TLRectangle* TSymbolBuilder::Rect(TLShape* owner, double left, double top, double right, double bottom) {
    return named(TLRectangle::CreateAt(ownerOr(owner), draft(), mm(left), mm(top), mm(right), mm(bottom)));
}

TLEllipse* TSymbolBuilder::Circle(TLShape* owner, double cx, double cy, double radius, bool filled) {
    TLEllipse* circle = named(TLEllipse::CreateAt(ownerOr(owner), draft(), mm(cx - radius), mm(cy - radius),
                                                  mm(cx + radius), mm(cy + radius)));
    if (filled) {
        circle->SetBrushColor(clBlack);
        circle->SetBrushStyle(Cad::bsSolid);
    }
    return circle;
}

TLPolyLine* TSymbolBuilder::PolyLine(TLShape* owner, std::initializer_list<TMmPoint> points) {
    auto* line = named(TLBase::Create<TLPolyLine>(ownerOr(owner), draft(), QString()));
    line->AddPoints(modelPoints(points));
    return line;
}

TLPolygone* TSymbolBuilder::Polygon(TLShape* owner, std::initializer_list<TMmPoint> points, bool filled) {
    return Outline(owner, QList<TMmPoint>(points), filled);
}

// Takes a computed point list, such as that of RoundedEnds, where Polygon takes a literal one;
// both end up here. Unfilled outlines keep the brush they were created with.
TLPolygone* TSymbolBuilder::Outline(TLShape* owner, const QList<TMmPoint>& points, bool filled) {
    auto* outline = named(TLBase::Create<TLPolygone>(ownerOr(owner), draft(), QString()));
    outline->AddPoints(modelPoints(points));
    if (filled) {
        outline->SetBrushColor(clBlack);
        outline->SetBrushStyle(Cad::bsSolid);
    }
    return outline;
}

TLArc* TSymbolBuilder::Arc(TLShape* owner, double left, double top, double right, double bottom) {
    return named(TLArc::CreateAt(ownerOr(owner), draft(), mm(left), mm(top), mm(right), mm(bottom)));
}

TLText* TSymbolBuilder::Text(TLShape* owner, double x, double y, const QString& text, double height) {
    TLText* label = named(TLText::CreateAt(ownerOr(owner), draft(), mm(x), mm(y)));
    label->SetTextHeight(mm(height));
    label->SetText(text);
    return label;
}

// Each turn gives two peaks, placed at the middle of equal steps, while both ends stay on the
// axis. From 7.2 to 10 with 2 turns the step is 0.7 and the peaks lie at 7.55, 8.25, 8.95 and
// 9.65, the first one upward.
TLPolyLine* TSymbolBuilder::SpringH(TLShape* owner, double x1, double x2, double y, int turns,
                                    double amplitude) {
    auto* spring = named(TLBase::Create<TLPolyLine>(ownerOr(owner), draft(), QString()));
    QList<TPoint> points{{mm(x1), mm(y)}};
    const double step = (x2 - x1) / (2 * turns);
    for (int i = 0; i < 2 * turns; ++i)
        points.append({mm(x1 + step * (i + 0.5)), mm(y + (i % 2 == 0 ? -amplitude : amplitude))});
    points.append({mm(x2), mm(y)});
    spring->AddPoints(points);
    return spring;
}

// (x, y) is the tip, which points in the given direction; the body extends the other way and its
// base is 1.2 times the size. An upward triangle at (4, 3) of size 2.4 has its base at y = 5.4,
// from x = 2.56 to 5.44.
TLPolygone* TSymbolBuilder::Triangle(TLShape* owner, double x, double y, Cad::TLinkDirection direction,
                                     double size, bool filled) {
    const double half = size * 0.6;
    switch (direction) {
    case Cad::ldLeft:
        return Polygon(owner, {{x, y}, {x + size, y - half}, {x + size, y + half}}, filled);
    case Cad::ldRight:
        return Polygon(owner, {{x, y}, {x - size, y - half}, {x - size, y + half}}, filled);
    case Cad::ldTop:
        return Polygon(owner, {{x, y}, {x - half, y + size}, {x + half, y + size}}, filled);
    case Cad::ldBottom:
        break;
    }
    return Polygon(owner, {{x, y}, {x - half, y - size}, {x + half, y - size}}, filled);
}

// Accepts only shapes derived from TLDrawingShape, since the cast is not checked at run time.
void TSymbolBuilder::SetDashed(TLShape* shape) {
    static_cast<TLDrawingShape*>(shape)->SetPenStyle(Cad::psDash);
}

} // namespace Symbols
