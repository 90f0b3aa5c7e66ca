/*
 * Turns the running state of a draft's elements into comparable text. The constructor fixes the
 * list of followed elements once and hooks the state-change event of those that report a diagram
 * value; record() then builds a state string per element and keeps it only when it changed. note()
 * adds to the same lines, and stepOf() and elementOf() take such lines apart again. The elements
 * are held by plain pointer, so they must live as long as record() is called.
 */
#include "tests/golden/CircuitTrace.h"

#include "cad/editing/Layer.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Draft.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/Switches.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/Counter.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Valves.h"

#include <cmath>

namespace {

// The value rounded to a tenth; never "-0.0".
QString tenths(double value) {
    // For -0.04 std::round(-0.4) gives -0.0, which equals 0 and is replaced by a positive zero, so
    // "0.0" is printed; 2.36 becomes 24 / 10, "2.4".
    const double rounded = std::round(value * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

template <class Part> QList<Part*> partsOf(TLShape* element) {
    TLShapeList shapes;
    element->CollectShapesOfClass(shapes, &Part::staticMetaObject, true);
    QList<Part*> parts;
    for (TLShape* shape : shapes)
        parts.append(static_cast<Part*>(shape));
    return parts;
}

// The values of the element's parts, comma-separated, under the key; nothing when it has none.
template <class Part, class Value> QString partValues(TLShape* element, const char* key, Value value) {
    const QList<Part*> parts = partsOf<Part>(element);
    if (parts.isEmpty())
        return {};
    QStringList values;
    for (Part* part : parts)
        values.append(value(part));
    return QStringLiteral(" %1=%2").arg(QLatin1String(key), values.join(QLatin1Char(',')));
}

// The texts that the element's displays and counters show.
QString shownTexts(TLShape* element) {
    QStringList texts;
    TLShapeList displays;
    element->CollectShapesOfClass(displays, &TLDisplay::staticMetaObject, true);
    element->CollectShapesOfClass(displays, &TLCount::staticMetaObject, false);
    for (TLShape* display : displays) {
        for (TLText* text : partsOf<TLText>(display))
            texts.append(text->GetText());
    }
    return texts.isEmpty() ? QString() : QStringLiteral(" shows=\"%1\"").arg(texts.join(QLatin1Char('|')));
}

} // namespace

// Hooking waits for a second loop because each handler keeps a pointer into m_followed, and a
// later append could move its entries.
CircuitTrace::CircuitTrace(TLDraft& draft) {
    QHash<QString, int> seen;
    for (TLLayer* layer : draft.GetLayers()) {
        for (TLShape* shape : layer->GetChildren()) {
            auto* element = qobject_cast<TLSimulatableElement*>(shape);
            if (!element)
                continue;
            QString name = QString::fromLatin1(shape->metaObject()->className()) + QLatin1Char(' ') +
                           element->GetPartNumber();
            if (const int count = ++seen[name]; count > 1)
                name += QStringLiteral("#%1").arg(count);
            // Without a part number the name ends in a space, which trimmed() removes.
            m_followed.append({shape, name.trimmed(), {}, {}});
        }
    }
    for (Followed& followed : m_followed) {
        auto* diagram = dynamic_cast<IStateDiagram*>(followed.element);
        if (!diagram)
            continue;
        QString* reported = &followed.reported;
        const TStateChangeEvent before = diagram->GetOnStateChange();
        // The earlier handler still runs first, so tracing does not cut off whoever listened
        // before. Several reports within one step leave only the last, and it stays until the next
        // report.
        diagram->SetOnStateChange([before, reported](TLBase* sender, double value) {
            if (before)
                before(sender, value);
            *reported = tenths(value);
        });
    }
}

// Each piece brings its own leading space and is left out when the element has nothing of that
// kind, so pieces simply join, as in " active=1 bar=6.0,0.0".
QString CircuitTrace::stateOf(const Followed& followed) {
    TLShape* element = followed.element;
    QString state;
    if (!followed.reported.isEmpty())
        state += QStringLiteral(" value=") + followed.reported;
    if (const auto* variable = dynamic_cast<IGrafcetVariableProvider*>(element))
        state +=
            QStringLiteral(" bool=%1 int=%2").arg(int(variable->GetBoolValue())).arg(variable->GetIntValue());
    if (const auto* switchElement = qobject_cast<TLBaseSwitch*>(element))
        state += QStringLiteral(" active=%1").arg(int(switchElement->GetActive()));
    state += partValues<TLValvePart>(
        element, "positions", [](TLValvePart* part) { return QString::number(int(part->IsActive())); });
    state += partValues<TLConnector>(element, "bar",
                                     [](TLConnector* port) { return tenths(port->GetPressure()); });
    // A floating port shows "-", which keeps it apart from a port at 0.0 volt.
    state += partValues<TLElectricalConnector>(element, "volt", [](TLElectricalConnector* port) {
        return port->IsFloating() ? QStringLiteral("-") : tenths(port->GetPotential());
    });
    return state + shownTexts(element);
}

void CircuitTrace::record(int step) {
    for (Followed& followed : m_followed) {
        const QString state = stateOf(followed);
        // Step 0 writes every element, even one with an empty state, as the baseline. Later 5.96
        // bar turning into 6.04 adds no line, as both read "6.0".
        if (state == followed.lastState && step > 0)
            continue;
        followed.lastState = state;
        // Name and state go in through one arg() call, so a "%3" inside a name is not taken for a
        // placeholder.
        m_lines.append(QStringLiteral("%1 %2:%3").arg(step).arg(followed.name, state));
    }
}

void CircuitTrace::note(int step, const QString& text) {
    m_lines.append(QStringLiteral("%1 %2").arg(step).arg(text));
}

// "12 TLRelay K1: bool=1" gives 12; a heading starts with "#", which is no number, and gives -1.
int CircuitTrace::stepOf(const QString& line) {
    bool number = false;
    const int step = line.section(QLatin1Char(' '), 0, 0).toInt(&number);
    return number ? step : -1;
}

QString CircuitTrace::elementOf(const QString& line) {
    if (stepOf(line) < 0)
        return {};
    // "5 TLRelay K1: bool=1" gives "TLRelay K1"; a note such as "4 press S1" has no colon and is
    // returned whole, "press S1".
    const QString rest = line.section(QLatin1Char(' '), 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    return colon < 0 ? rest : rest.left(colon);
}
