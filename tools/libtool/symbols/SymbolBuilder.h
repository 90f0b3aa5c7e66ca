#pragma once

// Draws library symbols on the circuit model: elements, their ports and the plain lines, boxes, circles
// and labels that give them their look. Coordinates are millimetres from the symbol's top left; every
// shape is created inside the builder's help shape (which is the draft of everything it holds), so the
// symbol writes itself out with the program's own writer.

#include "cad/core/Base.h"
#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class TLEllipse;
class TLLine;
class TLLinkPoint;
class TLPolyLine;
class TLPolygone;
class TLRectangle;
class TLShape;
class TLText;
class TLZelHelpShape;
class TLArc;

namespace Symbols {

// Millimetres in model units (nm), rounded half to even.
int mm(double value);

using TMmPoint = std::pair<double, double>;

// The outline of a box (left, top, right, bottom) whose short sides are half circles.
QList<TMmPoint> RoundedEnds(double left, double top, double right, double bottom);

class TSymbolBuilder {
public:
    TSymbolBuilder();
    ~TSymbolBuilder();
    TSymbolBuilder(const TSymbolBuilder&) = delete;
    TSymbolBuilder& operator=(const TSymbolBuilder&) = delete;

    TLZelHelpShape* Root() const { return m_root.get(); }
    // The drawing text of the root's one child, as the writer writes it.
    QString Text() const;

    // A new shape of class T in owner (the root when null) with its own rectangle (left, top, right, bottom).
    template <class T> T* Shape(TLShape* owner, double left, double top, double right, double bottom) {
        auto* shape = TLBase::Create<T>(ownerOr(owner), draft(), QString());
        shape->SetBoundsRect(box(left, top, right, bottom));
        return named(shape);
    }
    // A new circuit element: its rectangle, identification and reference point (the rectangle's top left
    // unless given), Version 1.
    template <class T>
    T* Element(TLShape* owner, const QString& identification, double left, double top, double right,
               double bottom) {
        T* element = Shape<T>(owner, left, top, right, bottom);
        initElement(element, identification, left, top);
        return element;
    }
    // A port of class C in owner whose link point lies at (x, y) and points away in direction, with a
    // stub of `stub` mm drawn back from the link point and an optional label beside it. The port's box is
    // `across` mm wide across the stub, centred on it.
    template <class C>
    C* Port(TLShape* owner, double x, double y, Cad::TLinkDirection direction, Cad::TElementType medium,
            const QString& label = QString(), double stub = 2, double across = 1) {
        const TRectD area = portBox(x, y, direction, stub, across / 2);
        auto* port = Element<C>(owner, QString(), area.left, area.top, area.right, area.bottom);
        initPort(port, x, y, direction, medium, label, stub);
        return port;
    }

    // --- drawings ---
    TLLine* Line(TLShape* owner, double x1, double y1, double x2, double y2,
                 Cad::TArrowStyle arrow = Cad::asNone);
    TLRectangle* Rect(TLShape* owner, double left, double top, double right, double bottom);
    TLEllipse* Circle(TLShape* owner, double cx, double cy, double radius, bool filled = false);
    TLPolyLine* PolyLine(TLShape* owner, std::initializer_list<TMmPoint> points);
    TLPolygone* Polygon(TLShape* owner, std::initializer_list<TMmPoint> points, bool filled);
    // A closed outline through points.
    TLPolygone* Outline(TLShape* owner, const QList<TMmPoint>& points, bool filled);
    TLArc* Arc(TLShape* owner, double left, double top, double right, double bottom);
    // A label whose top left lies at (x, y), 2.5 mm tall.
    TLText* Text(TLShape* owner, double x, double y, const QString& text, double height = 2.5);
    // A zig-zag spring from (x1, y) to (x2, y), `turns` teeth of half height `amplitude`.
    TLPolyLine* SpringH(TLShape* owner, double x1, double x2, double y, int turns, double amplitude);
    // A closed triangle pointing in direction with its tip at (x, y), `size` mm from tip to base.
    TLPolygone* Triangle(TLShape* owner, double x, double y, Cad::TLinkDirection direction, double size,
                         bool filled);

    static void SetDashed(TLShape* shape);
    // Gives shape the name the program gives a new shape of its class ("LText3": the class name without
    // its "T", numbered per class), and answers it.
    template <class S> S* named(S* shape) {
        nameShape(shape);
        return shape;
    }

private:
    struct TRectD {
        double left, top, right, bottom;
    };
    static TRectD portBox(double x, double y, Cad::TLinkDirection direction, double stub, double half);
    static TRect box(double left, double top, double right, double bottom);
    TLShape* ownerOr(TLShape* owner) const;
    ILDraft* draft() const;
    void initElement(TLShape* element, const QString& identification, double x, double y);
    void initPort(TLShape* port, double x, double y, Cad::TLinkDirection direction, Cad::TElementType medium,
                  const QString& label, double stub);

    void nameShape(TLShape* shape);

    TLOwned<TLZelHelpShape> m_root;
    QHash<QString, int> m_counters;
};

// Draws one library entry whose top element is named `identification`.
using TEntryGenerator = void (*)(TSymbolBuilder&, const QString& identification);
// Generators by their row name in the library plan ("P01").
using TGeneratorTable = QList<std::pair<QString, TEntryGenerator>>;

} // namespace Symbols
