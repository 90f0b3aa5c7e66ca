#include "tools/libtool/samples/GrafcetSamples.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/GrabHandle.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Switches.h"
#include "model/fluid/Cylinders.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "tools/libtool/SampleBuilder.h"

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

constexpr TEntryHandle initialStep = Entry::GrafcetSchritteAnfangsschritt;
constexpr TEntryHandle plainStep = Entry::GrafcetSchritteSchritt;
constexpr TEntryHandle transition = Entry::GrafcetTransitionenTransition;
constexpr TEntryHandle continuous = Entry::GrafcetAktionenKontinuierlich;
constexpr TEntryHandle onActivation = Entry::GrafcetAktionenSpeicherndAktivierung;
constexpr TEntryHandle forcingOrder = Entry::GrafcetAktionenZwangssteuernderBefehl;
constexpr TEntryHandle pushButton = Entry::ElektrikSchalterTasterSchliesser;

constexpr double Mm = 1000000.0;

// Drags a grab handle of the element by (dx, dy) mm as the trainer does: the bottom right corner
// (index -1) or the handle with the index.
void drag(TLShape* element, int index, double dx, double dy) {
    auto* shape = static_cast<TLDrawingShape*>(element);
    shape->Select();
    const TRect bounds = shape->GetBoundsRect();
    for (int each = 0; each < 4 && index < 0; ++each)
        if (const TLGrabHandle* handle = shape->FindGrabHandle(each);
            handle && handle->GetPosition() == TPoint{bounds.right, bounds.bottom})
            index = each;
    if (TLGrabHandle* handle = shape->FindGrabHandle(index)) {
        const TPoint from = handle->GetPosition();
        const TPoint by = TSample::At(dx, dy);
        shape->MoveGrabHandle(handle, from, {from.x + by.x, from.y + by.y});
    }
    shape->Deselect();
}

// A chart drawn top-down from the shipped GRAFCET entries: steps and transitions placed by their input
// links, actions right of their step (or of the action before them), joined by GRAFCET lines.
class TChart {
public:
    explicit TChart(TSample& sample) : m_sample(sample) {}

    TLGrafcetBaseStep* Step(TEntryHandle entry, const QString& name, double x, double y) {
        auto* step = static_cast<TLGrafcetBaseStep*>(m_sample.Drop(entry));
        step->SetSerialNumberText(name);
        TSample::PlaceAt(step, ldTop, x, y);
        return step;
    }
    TLGrafcetBaseTransition* Transition(const QString& condition, double x, double y,
                                        TEntryHandle entry = transition) {
        auto* shape = static_cast<TLGrafcetBaseTransition*>(m_sample.Drop(entry));
        shape->SetCondition(condition);
        TSample::PlaceAt(shape, entry == Entry::GrafcetTransitionenQuelltransition ? ldBottom : ldTop, x, y);
        return shape;
    }
    // An action joined to the right side of owner (a step's action link or the action before it).
    TLGrafcetBaseAction* Action(TEntryHandle entry, TLShape* owner, const QString& action,
                                const QString& condition = {}) {
        auto* shape = static_cast<TLGrafcetBaseAction*>(m_sample.Drop(entry));
        shape->SetAction(action);
        if (!condition.isEmpty())
            shape->SetCondition(condition);
        TLLinkPoint* side = TSample::Port(owner, ldRight);
        m_sample.Pipe(side, TSample::PlaceAt(shape, ldLeft, TSample::XOf(side) + 3, TSample::YOf(side)));
        return shape;
    }
    // A forcing order on the partial grafcet named name, into the situation.
    TLGrafcetActionWithForcingOrder* Forcing(TLShape* owner, const QString& name,
                                             Elements::TLGrafcetSituation situation) {
        auto* order = static_cast<TLGrafcetActionWithForcingOrder*>(Action(forcingOrder, owner, QString()));
        order->SetPartGrafcetName(name);
        order->SetSituation(situation);
        return order;
    }
    // The line from the output of one element to the input of the next.
    void Flow(TLShape* from, TLShape* to) {
        m_sample.Pipe(TSample::Port(from, ldBottom), TSample::Port(to, ldTop));
    }
    void Flow(TLLinkPoint* from, TLShape* to) { m_sample.Pipe(from, TSample::Port(to, ldTop)); }
    void Flow(TLShape* from, TLLinkPoint* to) { m_sample.Pipe(TSample::Port(from, ldBottom), to); }

private:
    TSample& m_sample;
};

// The line from an output back up to an input, down 4 mm, left to x, up to 4 mm above the input and in.
void loopBack(TSample& sample, TLLinkPoint* from, TLLinkPoint* to, double x) {
    const double bottom = TSample::YOf(from) + 4;
    const double top = TSample::YOf(to) - 4;
    sample.Pipe(from, to,
                {TSample::At(TSample::XOf(from), bottom), TSample::At(x, bottom), TSample::At(x, top),
                 TSample::At(TSample::XOf(to), top)});
}

// A vertical run of steps joined by transitions: the steps' input links every pitch mm from y, each
// transition 3 mm below its step; the transitions after the steps, in order.
QList<TLGrafcetBaseTransition*> sequence(TChart& chart, const QList<TLGrafcetBaseStep*>& steps,
                                         const QStringList& conditions) {
    QList<TLGrafcetBaseTransition*> transitions;
    for (qsizetype i = 0; i < steps.size() && i < conditions.size(); ++i) {
        TLLinkPoint* output = TSample::Port(steps[i], ldBottom);
        transitions.append(chart.Transition(conditions[i], TSample::XOf(output), TSample::YOf(output) + 3));
        chart.Flow(steps[i], transitions.last());
        if (i + 1 < steps.size())
            chart.Flow(transitions.last(), steps[i + 1]);
    }
    return transitions;
}

// The variable display named name right of the element, level with its middle.
void variableDisplay(TSample& sample, TLShape* beside, const QString& name) {
    TLShape* display = sample.Drop(Entry::GrafcetStrukturVariablenanzeige, name);
    const TRect bounds = beside->GetBoundsRect();
    const TRect own = display->GetBoundsRect();
    TSample::MoveTo(display, bounds.right / Mm + 4,
                    (bounds.bottom + bounds.top - (own.bottom - own.top)) / 2 / Mm);
}

// Unwired switches and lamps in a row from (x, y) mm, their upper link at y, pitch mm apart.
QList<TLShape*> row(TSample& sample, TEntryHandle entry, const QStringList& names, double x, double y,
                    double pitch = 16) {
    QList<TLShape*> shapes;
    for (const QString& name : names) {
        shapes.append(sample.Drop(entry, name));
        TSample::PlaceAt(shapes.last(), ldTop, x, y);
        x += pitch;
    }
    return shapes;
}

// A cylinder driven by a 5/2-way solenoid valve whose solenoid has the name; its limit switches' markers
// at the back and the front end. The cylinder's cap-side port at (x, y) mm; the valve's supply port.
TLLinkPoint* drive(TSample& sample, const QString& number, double x, double y,
                   const QList<TLShape*>& limitSwitches) {
    auto* cylinder =
        static_cast<TLCylinder*>(sample.Drop(Entry::PneumatikZylinderDoppeltwirkend, number + "A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, x, y);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
    // The part number beside the body, clear of the markers' stems above it.
    TSample::MoveLabel(cylinder, -9, 5);
    TLShape* valve = sample.Drop(Entry::PneumatikWegeventile52MagnetFeder, number + "V1");
    TSample::PlaceAt(valve, ldTop, x, y + 14, QStringLiteral("4"));
    static_cast<TLMagneticControlElement*>(valve->FindShape(&TLMagneticControlElement::staticMetaObject, -1))
        ->SetPartNumber(number + "M1");
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), capSide);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), rodSide);
    const double positions[] = {0, 100};
    for (int end = 0; end < 2; ++end) {
        auto* limitSwitch = static_cast<TLPositionSwitch*>(limitSwitches.value(end));
        limitSwitch->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), cylinder,
                                                             Elements::mtBoth, positions[end],
                                                             cylinder->GetDraft()));
    }
    return TSample::Port(valve, ldBottom, QStringLiteral("1"));
}

// 09: the chart runs two cylinders through A+ B+ A- B- once per press of S1, waits 2 s before B- and
// counts the cycles in Z1. The valves' solenoids are the chart's actions, the limit switches its
// conditions; none is wired.
void sequenceABBA(TSample& sample) {
    sample.SetPaper(Cad::A3);
    TChart chart(sample);
    QList<TLGrafcetBaseStep*> steps{chart.Step(initialStep, QStringLiteral("1"), 0, 0)};
    for (int i = 2; i <= 6; ++i)
        steps.append(chart.Step(plainStep, QString::number(i), 0, 30 * (i - 1)));
    const QList<TLGrafcetBaseTransition*> transitions =
        sequence(chart, steps,
                 {QStringLiteral("S1·1B1·2B1"), QStringLiteral("1B2"), QStringLiteral("2B2"),
                  QStringLiteral("1B1"), QStringLiteral("2s/X5"), QStringLiteral("2B1")});
    loopBack(sample, TSample::Port(transitions.last(), ldBottom), TSample::Port(steps.first(), ldTop), -15);
    chart.Action(continuous, steps[1], QStringLiteral("1M1"));
    chart.Action(continuous, chart.Action(continuous, steps[2], QStringLiteral("1M1")),
                 QStringLiteral("2M1"));
    chart.Action(continuous, steps[3], QStringLiteral("2M1"));
    chart.Action(continuous, steps[4], QStringLiteral("2M1"));
    variableDisplay(sample, chart.Action(onActivation, steps[5], QStringLiteral("Z1:=Z1+1")),
                    QStringLiteral("Z1"));

    constexpr TEntryHandle limit = Entry::ElektrikSensorenGrenztasterSchliesser;
    const QList<TLShape*> switches = row(sample, limit, {"1B1", "1B2", "2B1", "2B2"}, 150, 120);
    row(sample, pushButton, {"S1"}, 120, 120);
    TLLinkPoint* first = drive(sample, QStringLiteral("1"), 120, 40, switches.mid(0, 2));
    TLLinkPoint* second = drive(sample, QStringLiteral("2"), 190, 40, switches.mid(2, 2));
    TLShape* joint = sample.Drop(Entry::PneumatikVerbindungenTVerbinder);
    TSample::PlaceAt(joint, ldTop, TSample::XOf(first), TSample::YOf(first) + 12);
    TLShape* air = sample.Drop(Entry::PneumatikVersorgungDruckluftquelle, QStringLiteral("0Z1"));
    TSample::PlaceAt(air, ldTop, TSample::XOf(first) - 20, TSample::YOf(first) + 23);
    sample.Pipe(TSample::Port(joint, ldTop), first);
    sample.Pipe(TSample::Port(air, ldTop), TSample::Port(joint, ldLeft));
    sample.Pipe(TSample::Port(joint, ldRight), second);
    sample.SetTitle(QStringLiteral("GRAFCET: Ablaufsteuerung A+ B+ A− B−"));
}

// The junction of a GRAFCET line turned so that the line runs down through it and its branch leaves to the
// right; its upper link at (x, y) mm.
TLShape* junction(TSample& sample, double x, double y) {
    TLShape* joint = sample.Drop(Entry::GrafcetStrukturVerbindung);
    TSample::TurnLeft(joint, 3);
    TSample::PlaceAt(joint, ldTop, x, y);
    return joint;
}

// A parallel bar widened so that its second branch lies apart by the width (mm) and its single link lies
// over the first branch.
TLGrafcetParallelElement* parallelBar(TSample& sample, TEntryHandle entry, double apart) {
    auto* bar = static_cast<TLGrafcetParallelElement*>(sample.Drop(entry));
    const QList<TLGrafcetConnector*> connectors = bar->GetGrafcetConnectors();
    const double first = connectors.value(1)->GetLinkPoint()->GetPosition().x / Mm;
    const double second = connectors.value(2)->GetLinkPoint()->GetPosition().x / Mm;
    const double single = connectors.value(0)->GetLinkPoint()->GetPosition().x / Mm;
    drag(bar, -1, apart - (second - first), 0);
    drag(bar, 6, apart - (second - first), 0);
    drag(bar, 4, first - single, 0);
    return bar;
}

// A frame of the entry named name, its top left at (x, y) mm, widened and heightened by (dx, dy) mm.
TLGrafcetPart* frame(TSample& sample, TEntryHandle entry, const QString& name, double x, double y, double dx,
                     double dy) {
    auto* part = static_cast<TLGrafcetPart*>(sample.Drop(entry));
    part->SetEnclosureIdentification(name);
    TSample::MoveTo(part, x, y);
    drag(part, -1, dx, dy);
    return part;
}

// 10: the structures of a chart, each shown by lamps: a parallel divergence whose branches end at
// different times and wait for each other, OR branches through junctions chosen by S2 or S3, a macro
// step with its expansion, a partial grafcet that the ready step holds in its initial situation and step
// 6 freezes, an enclosure activated by its enclosing step, and every action kind.
void structures(TSample& sample) {
    sample.SetPaper(Cad::A3);
    TChart chart(sample);
    // The ready step and the parallel branches.
    TLGrafcetBaseStep* ready = chart.Step(initialStep, QStringLiteral("1"), 0, 0);
    chart.Forcing(chart.Action(continuous, ready, QStringLiteral("H1")), QStringLiteral("1"),
                  Elements::gsInit);
    TLGrafcetBaseTransition* start = sequence(chart, {ready}, {QStringLiteral("S1")}).first();
    TLGrafcetParallelElement* divergence = parallelBar(sample, Entry::GrafcetStrukturParallelAktivierung, 60);
    TSample::PlaceAt(divergence, ldTop, 0, 30);
    chart.Flow(start, divergence);
    const QList<TLLinkPoint*> branches = TSample::Ports(divergence, ldBottom);
    QList<TLGrafcetBaseStep*> left{chart.Step(plainStep, QStringLiteral("2"), 0, 38),
                                   chart.Step(plainStep, QStringLiteral("3"), 0, 68)};
    QList<TLGrafcetBaseStep*> right{chart.Step(plainStep, QStringLiteral("4"), 60, 38),
                                    chart.Step(plainStep, QStringLiteral("5"), 60, 68)};
    chart.Flow(branches.value(0), left.first());
    chart.Flow(branches.value(1), right.first());
    sequence(chart, left, {QStringLiteral("2s/X2")});
    sequence(chart, right, {QStringLiteral("3s/X4")});
    chart.Action(Entry::GrafcetAktionenZuweisungsbedingung, left[0], QStringLiteral("H2"),
                 QStringLiteral("S2"));
    chart.Action(onActivation, left[1], QStringLiteral("H5:=1"));
    chart.Action(Entry::GrafcetAktionenVerzoegert,
                 chart.Action(Entry::GrafcetAktionenZeitbegrenzt, right[0], QStringLiteral("H3"),
                              QStringLiteral("1s/X4")),
                 QStringLiteral("H4"), QStringLiteral("1s/X4"));
    TLGrafcetParallelElement* convergence =
        parallelBar(sample, Entry::GrafcetStrukturParallelSynchronisierung, 60);
    TSample::PlaceAt(convergence, ldBottom, 0, 90);
    const QList<TLLinkPoint*> ends = TSample::Ports(convergence, ldTop);
    chart.Flow(left[1], ends.value(0));
    chart.Flow(right[1], ends.value(1));
    TLGrafcetBaseTransition* joined = chart.Transition(QStringLiteral("1"), 0, 93);
    chart.Flow(convergence, joined);

    // Step 6 and the OR branches: S2 through the enclosing step 7, S3 through the macro step M10.
    TLGrafcetBaseStep* choice = chart.Step(plainStep, QStringLiteral("6"), 0, 106);
    chart.Flow(joined, choice);
    chart.Forcing(
        chart.Action(Entry::GrafcetAktionenSpeicherndDeaktivierung, choice, QStringLiteral("H5:=0")),
        QStringLiteral("1"), Elements::gsCurrent);
    TLShape* fork = junction(sample, 0, 123);
    chart.Flow(choice, fork);
    TLGrafcetBaseTransition* viaS2 = chart.Transition(QStringLiteral("S2"), 0, 128);
    TLGrafcetBaseTransition* viaS3 = chart.Transition(QStringLiteral("S3"), 60, 128);
    chart.Flow(fork, viaS2);
    sample.Pipe(TSample::Port(fork, ldRight), TSample::Port(viaS3, ldTop));
    TLGrafcetBaseStep* enclosing =
        chart.Step(Entry::GrafcetSchritteEinschliessenderSchritt, QStringLiteral("7"), 0, 141);
    TLGrafcetBaseStep* macro = chart.Step(Entry::GrafcetSchritteMakroschritt, QStringLiteral("10"), 60, 141);
    chart.Flow(viaS2, enclosing);
    chart.Flow(viaS3, macro);
    TLGrafcetBaseTransition* back = sequence(chart, {enclosing}, {QStringLiteral("2s/X7")}).first();
    TLGrafcetBaseTransition* out = sequence(chart, {macro}, {QStringLiteral("1")}).first();
    TLShape* merge = junction(sample, 0, 171);
    chart.Flow(back, merge);
    sample.Pipe(TSample::Port(out, ldBottom), TSample::Port(merge, ldRight));
    loopBack(sample, TSample::Port(merge, ldBottom), TSample::Port(ready, ldTop), -15);

    // The partial grafcet G1 runs on its own, a second in each step.
    frame(sample, Entry::GrafcetStrukturTeilgrafcet, QStringLiteral("1"), 130, -5, 10, 25);
    const QList<TLGrafcetBaseStep*> partial{chart.Step(initialStep, QStringLiteral("20"), 150, 3),
                                            chart.Step(plainStep, QStringLiteral("21"), 150, 33)};
    loopBack(
        sample,
        TSample::Port(sequence(chart, partial, {QStringLiteral("1s/X20"), QStringLiteral("1s/X21")}).last(),
                      ldBottom),
        TSample::Port(partial.first(), ldTop), 138);

    // The enclosure G2 of step 7: its marked step lights H6 for a second.
    auto* enclosure = static_cast<TLGrafcetEnclosure*>(
        frame(sample, Entry::GrafcetStrukturEinschliessung, QStringLiteral("2"), 130, 85, 5, 5));
    enclosure->SetStepSerialNumberText(QStringLiteral("7"));
    const QList<TLGrafcetBaseStep*> enclosed{chart.Step(plainStep, QStringLiteral("30"), 150, 93),
                                             chart.Step(plainStep, QStringLiteral("31"), 150, 123)};
    enclosed.first()->SetActivationCircuit(true);
    sequence(chart, enclosed, {QStringLiteral("1s/X30")});
    chart.Action(continuous, enclosed.first(), QStringLiteral("H6"));

    // The expansion of M10: each press of S2 counts in Z1, a new press of S3 leads to the exit step.
    const QList<TLGrafcetBaseStep*> expansion{
        chart.Step(Entry::GrafcetSchritteMakroEingangsschritt, QStringLiteral("10"), 230, 100),
        chart.Step(Entry::GrafcetSchritteMakroAusgangsschritt, QStringLiteral("10"), 230, 130)};
    sequence(chart, expansion, {QStringLiteral("↑S3")});
    variableDisplay(sample,
                    chart.Action(Entry::GrafcetAktionenSpeicherndEreignis, expansion.first(),
                                 QStringLiteral("Z1:=Z1+1"), QStringLiteral("↑S2")),
                    QStringLiteral("Z1"));

    row(sample, pushButton, {"S1", "S2", "S3"}, 220, 10);
    row(sample, Entry::ElektrikAusgaengeSignalleuchte, {"H1", "H2", "H3", "H4", "H5", "H6"}, 220, 50);
    sample.SetTitle(QStringLiteral("GRAFCET: Strukturen"));
}

} // namespace

const QList<TSampleRecipe>& GrafcetSampleRecipes() {
    static const QList<TSampleRecipe> recipes{
        {"09-grafcet-ablaufsteuerung", sequenceABBA},
        {"10-grafcet-strukturen", structures},
    };
    return recipes;
}
