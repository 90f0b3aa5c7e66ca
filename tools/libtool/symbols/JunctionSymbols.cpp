#include "tools/libtool/symbols/JunctionSymbols.h"

#include "model/electric/ElectricalElement.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Joints.h"
#include "model/grafcet/GrafcetElement.h"

namespace Symbols {

namespace {

using namespace Cad;

// A 2 mm square with its reference at the centre and ports left, right and up, all on the axes through
// the centre, so that it sits on a line in any of the line's turns and the two ports on the line are the
// ones a split binds, leaving the branch free.
template <class Element, class Port>
Element* junction(TSymbolBuilder& s, const QString& name, TElementType medium, double dot) {
    auto* element = s.Element<Element>(nullptr, name, 0, 0, 2, 2);
    element->SetElementType(medium);
    element->SetReferenceX(mm(1));
    element->SetReferenceY(mm(1));
    s.template Port<Port>(element, 0, 1, ldLeft, medium, QString(), 1);
    s.template Port<Port>(element, 2, 1, ldRight, medium, QString(), 1);
    s.template Port<Port>(element, 1, 0, ldTop, medium, QString(), 1);
    s.Circle(element, 1, 1, dot, true);
    return element;
}

void pneumaticJunction(TSymbolBuilder& s, const QString& name) {
    junction<TLTJoint, TLPneumaticConnector>(s, name, etPneumatic, 0.5)->SetLinkDirection(ldTop);
}

void hydraulicJunction(TSymbolBuilder& s, const QString& name) {
    junction<TLTJoint, TLHydraulicConnector>(s, name, etHydraulic, 0.5)->SetLinkDirection(ldTop);
}

// IEC 60617 marks a wire junction with a dot.
void wireJunction(TSymbolBuilder& s, const QString& name) {
    junction<TLElectricalJoint, TLElectricalConnector>(s, name, etElectric, 0.5);
}

// A chart's links meet without a mark; the dot is kept small so a branch stays readable.
void grafcetJunction(TSymbolBuilder& s, const QString& name) {
    junction<TLGrafcetJoint, TLGrafcetConnector>(s, name, etGrafcet, 0.3);
}

} // namespace

const TGeneratorTable& JunctionGenerators() {
    static const TGeneratorTable generators{{"P31", pneumaticJunction},
                                            {"H28", hydraulicJunction},
                                            {"E26", wireJunction},
                                            {"G20", grafcetJunction}};
    return generators;
}

} // namespace Symbols
