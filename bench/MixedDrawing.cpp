/*
 * Builds a drawing out of numbered copies of one circuit, writes it to a temporary file and
 * answers that file's name. BlockBuilder lays out one copy in the order chart, pneumatics,
 * electric paths, because the valve made in the first is placed in the second and the cylinder
 * made in the second carries the limit switch of the third. MixedDrawingFile works out the grid of
 * blocks, runs a builder for each cell on one shared sample, then saves the sample. Positions are
 * worked out in millimetres from the block's top left corner or from ports already placed, so a
 * shape must be placed before another is measured from it.
 */
#include "bench/MixedDrawing.h"

#include "cad/links/LinkPoint.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Cylinders.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "tools/libtool/Manifest.h"
#include "tools/libtool/SampleBuilder.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

// The shapes of one block on the drawing layer: 16 elements and 14 lines.
constexpr int ShapesPerBlock = 30;
// Model coordinates are 32-bit nanometres (about 2.1 m either side of the origin): the blocks of the
// largest drawing (20,000 shapes) fill about 3.1 x 3.1 m, laid out round the origin.
constexpr int BlocksPerRow = 22;
// In millimetres. A block reaches from x - 15 (the chart's return line) to its second current path
// at x + 115, so the next block's return line, at x + 125, runs 10 mm clear of that path.
constexpr double BlockWidth = 140;
constexpr double BlockHeight = 100;

// One block with the number n, its top left at (x, y) mm.
class BlockBuilder {
public:
    // The sample is held by reference and must outlive the builder. Numbers start at 1, which
    // makes the first block's steps 1 and 2.
    BlockBuilder(TSample& sample, int n, double x, double y) : m_sample(sample), m_n(n), m_x(x), m_y(y) {}

    void Build() {
        TLShape* valve = chart();
        TLShape* cylinder = pneumatics(valve);
        paths(cylinder);
    }

private:
    // Puts the block number into the pattern, so "%1V1" gives "3V1" in block 3. The number keeps
    // the names of different blocks apart in the shared sample.
    QString name(const char* format) const { return QString::fromLatin1(format).arg(m_n); }

    // The loop X(2n-1) -> X(2n) -> X(2n-1); X(2n) sets the valve's solenoid.
    TLShape* chart() {
        // Block 3 gets steps 5 and 6, so no two blocks share a step number.
        auto* first = step(Entry::GrafcetSchritteAnfangsschritt, 2 * m_n - 1, 0);
        auto* second = step(Entry::GrafcetSchritteSchritt, 2 * m_n, 30);
        TLLinkPoint* firstOut = transitionBelow(first);
        m_sample.Pipe(firstOut, TSample::Port(second, ldTop));
        TLLinkPoint* secondOut = transitionBelow(second);
        TLLinkPoint* in = TSample::Port(first, ldTop);
        // The return line goes 4 mm below the second transition, left to 15 mm outside the block's
        // origin, up to 4 mm above the first step and down into its top port.
        const double bottom = TSample::YOf(secondOut) + 4;
        const double top = TSample::YOf(in) - 4;
        m_sample.Pipe(secondOut, in,
                      {TSample::At(TSample::XOf(secondOut), bottom), TSample::At(m_x - 15, bottom),
                       TSample::At(m_x - 15, top), TSample::At(TSample::XOf(in), top)});
        auto* action = static_cast<TLGrafcetBaseAction*>(m_sample.Drop(Entry::GrafcetAktionenKontinuierlich));
        // The action and the valve's solenoid get the same name, "3M1" in block 3; change one and
        // the other must follow.
        action->SetAction(name("%1M1"));
        TLLinkPoint* side = TSample::Port(second, ldRight);
        m_sample.Pipe(side, TSample::PlaceAt(action, ldLeft, TSample::XOf(side) + 3, TSample::YOf(side)));
        TLShape* valve = m_sample.Drop(Entry::PneumatikWegeventile52MagnetFeder, name("%1V1"));
        static_cast<TLMagneticControlElement*>(
            valve->FindShape(&TLMagneticControlElement::staticMetaObject, -1))
            ->SetPartNumber(name("%1M1"));
        // The valve has no position yet; pneumatics() places it under the cylinder.
        return valve;
    }
    TLShape* step(TEntryHandle entry, int number, double dy) {
        auto* shape = static_cast<TLGrafcetBaseStep*>(m_sample.Drop(entry));
        shape->SetSerialNumberText(QString::number(number));
        TSample::PlaceAt(shape, ldTop, m_x, m_y + dy);
        return shape;
    }
    // An always-true transition 3 mm below the step, joined to it; answers the transition's output.
    TLLinkPoint* transitionBelow(TLShape* step) {
        auto* transition =
            static_cast<TLGrafcetBaseTransition*>(m_sample.Drop(Entry::GrafcetTransitionenTransition));
        transition->SetCondition(QStringLiteral("1"));
        TLLinkPoint* output = TSample::Port(step, ldBottom);
        m_sample.Pipe(output,
                      TSample::PlaceAt(transition, ldTop, TSample::XOf(output), TSample::YOf(output) + 3));
        return TSample::Port(transition, ldBottom);
    }

    TLShape* pneumatics(TLShape* valve) {
        const double x = m_x + 60;
        const double y = m_y + 30;
        TLShape* cylinder = m_sample.Drop(Entry::PneumatikZylinderDoppeltwirkend, name("%1A1"));
        TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, x, y);
        TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
        // The valve is positioned by its port 4, 14 mm straight below the cylinder's first bottom
        // port, so the line between them is vertical.
        TSample::PlaceAt(valve, ldTop, x, y + 14, QStringLiteral("4"));
        m_sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), capSide);
        m_sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), rodSide);
        TLLinkPoint* inlet = TSample::Port(valve, ldBottom, QStringLiteral("1"));
        TLShape* air = m_sample.Drop(Entry::PneumatikVersorgungDruckluftquelle, name("0Z%1"));
        m_sample.Pipe(TSample::PlaceAt(air, ldTop, TSample::XOf(inlet), TSample::YOf(inlet) + 14), inlet);
        return cylinder;
    }

    // The limit switch at the cylinder's back end energises the relay; the relay's contact lights the lamp.
    void paths(TLShape* cylinder) {
        TLShape* limit = m_sample.Drop(Entry::ElektrikSensorenGrenztasterSchliesser, name("%1B1"));
        auto* drive = static_cast<TLCylinder*>(cylinder);
        // The switch is tied to a marker created on the cylinder, and below the contact is tied to
        // the relay; these attachments, not lines, join the pneumatic circuit to the first path
        // and the first path to the second.
        limit->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), drive,
                                                       Elements::mtBoth, 0, drive->GetDraft()));
        TLShape* relay = m_sample.Drop(Entry::ElektrikRelaisRelais, name("K%1"));
        TLShape* contact = m_sample.Drop(Entry::ElektrikRelaisKontaktSchliesser);
        contact->AttachTo(relay);
        TLShape* lamp = m_sample.Drop(Entry::ElektrikAusgaengeSignalleuchte, name("H%1"));
        path(m_x + 95, {limit, relay});
        path(m_x + 115, {contact, lamp});
    }
    // A current path at x from a supply down through the elements to a ground.
    void path(double x, const QList<TLShape*>& elements) {
        TLShape* supply = m_sample.Drop(Entry::ElektrikVersorgungPlus24v);
        TLLinkPoint* from = TSample::PlaceAt(supply, ldBottom, x, m_y);
        // Top ports sit at a fixed 24 mm pitch: with two elements they are at 6 and 30 mm below
        // the block's top, and the ground at 54 mm.
        double top = m_y + 6;
        for (TLShape* element : elements) {
            m_sample.Pipe(from, TSample::PlaceAt(element, ldTop, x, top));
            // The next line starts at this element's bottom port, which puts the elements in
            // series.
            from = TSample::Port(element, ldBottom);
            top += 24;
        }
        TLShape* ground = m_sample.Drop(Entry::ElektrikVersorgungMasse0v);
        m_sample.Pipe(from, TSample::PlaceAt(ground, ldTop, x, top));
    }

    TSample& m_sample;
    int m_n;
    double m_x;
    double m_y;
};

} // namespace

// The name is kept per requested count, so a repeated call answers the same file. A failed open or
// write answers an empty name and is not remembered, so the next call tries again. The folder is
// static: it lasts until the process ends, and the file with it.
QString MixedDrawingFile(int elementCount) {
    static QTemporaryDir dir;
    static QMap<int, QString> files;
    if (!files.contains(elementCount)) {
        const TManifest manifest = TManifest::Read(QStringLiteral(ZEL_LIBRARY_MANIFEST));
        TSample sample(manifest);
        // Whole blocks only: 200 gives 6 blocks, or 180 shapes, and a count below 30 still gives
        // one block.
        const int blocks = std::max(1, elementCount / ShapesPerBlock);
        // Rounds up so that a part-filled last row counts: 666 blocks need 31 rows.
        const int rows = (blocks + BlocksPerRow - 1) / BlocksPerRow;
        // Centres the grid on the origin. For 20,000 shapes it starts at -1540 and -1550 mm,
        // inside the coordinate range; starting at 0 it would run past 2.1 m.
        const double left = -std::min(blocks, BlocksPerRow) * BlockWidth / 2;
        const double top = -rows * BlockHeight / 2;
        for (int block = 0; block < blocks; ++block)
            BlockBuilder(sample, block + 1, left + (block % BlocksPerRow) * BlockWidth,
                         top + (block / BlocksPerRow) * BlockHeight)
                .Build();
        const QString file = dir.filePath(QStringLiteral("mixed%1.Zel2").arg(elementCount));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(sample.Save()) < 0)
            return {};
        files.insert(elementCount, file);
    }
    return files.value(elementCount);
}
