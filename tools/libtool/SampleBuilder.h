#pragma once

// A sample drawing being laid out: shipped entries are dropped by their handles, numbered, and moved
// so that the ports to be joined line up; the pipes are drawn by the program's own link lines once the
// circuit has been centred on the sheet.

#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"
#include "tools/libtool/EntryHandle.h"
#include "tools/libtool/LibraryEntries.h"
#include "tools/libtool/Manifest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QImage;
class TLLayer;
class TLLinkPoint;
class TLShape;
class TLZelCAD;
class TLZelDraft;
class TSampleSettings;

class TSampleBuilder {
public:
    explicit TSampleBuilder(const TManifest& manifest);
    ~TSampleBuilder();
    TSampleBuilder(const TSampleBuilder&) = delete;
    TSampleBuilder& operator=(const TSampleBuilder&) = delete;

    // A point given in millimetres.
    static TPoint At(double x, double y);

    // The entry dropped at the origin; with a part number, its label shows that one.
    TLShape* Drop(TEntryHandle entry, const QString& partNumber = {});
    // The entry inserted into an element of the drawing (a load into a piston), its origin at the point.
    TLShape* DropInto(TLShape* owner, TEntryHandle entry, TPoint at);
    // The free ports of the element whose link points face the direction, in child order.
    static QList<TLLinkPoint*> Ports(TLShape* element, Cad::TLinkDirection direction);
    // The first of them (the one that carries the text, if one is given).
    static TLLinkPoint* Port(TLShape* element, Cad::TLinkDirection direction, const QString& text = {});
    // Moves the element so that its port lies at the target.
    static void Place(TLShape* element, TLLinkPoint* point, TPoint target);
    // Moves the element so that its port facing the direction (with the text, if given) lies at (x, y) mm.
    static TLLinkPoint* PlaceAt(TLShape* element, Cad::TLinkDirection direction, double x, double y,
                                const QString& text = {});
    // Moves the element so that its port facing the direction (with the text, if given) lies (dx, dy) mm
    // from another port.
    static TLLinkPoint* PlaceBeside(TLShape* element, Cad::TLinkDirection direction, TLLinkPoint* other,
                                    double dx, double dy, const QString& text = {});
    // Moves the element so that the top left of its bounds lies at (x, y) mm, for elements without ports.
    static void MoveTo(TLShape* element, double x, double y);
    // Where a port lies, in mm from the sample's origin.
    static double XOf(const TLLinkPoint* port);
    static double YOf(const TLLinkPoint* port);
    // Turns the element by quarters to the left about its centre, ports and all; its part-number label
    // turns with it round the element but keeps reading from left to right.
    static void TurnLeft(TLShape* element, int quarters = 1);
    // Moves the element's part-number label by (dx, dy) mm, off a pipe that meets the element beside it.
    static void MoveLabel(TLShape* element, double dx, double dy);
    // Moves the element's part-number label so that its top left lies at (x, y) mm.
    static void PlaceLabel(TLShape* element, double x, double y);
    // Numbers the contact's terminals in the row: the first digit of each number becomes the row, so
    // that a relay's second make contact reads 23/24 beside its first one, 13/14.
    static void NumberTerminals(TLShape* contact, int row);
    // Makes the dropped part a child of the owner, so that it moves with it (a load on a piston); the
    // owner's bounds take it in.
    void Nest(TLShape* part, TLShape* owner);
    // The load, as the cylinder wizard adds it: the library's "Masse" on the upper end of the upright
    // piston rod, nested in the piston so that it moves with it; answers the dropped load.
    TLShape* CarryLoad(TLShape* cylinder);
    // A pilot line: a pipe drawn dashed.
    void PilotPipe(TLLinkPoint* from, TLLinkPoint* to);
    // A pipe from one port to the other, drawn when the drawing is finished; between chart connectors it
    // is a GRAFCET line, as the program draws it there.
    void Pipe(TLLinkPoint* from, TLLinkPoint* to);
    // A line drawn by hand from one port through the corners (mm, in the sample's own origin) to the
    // other, where the routed line would run over other shapes (a chart's line back to its top).
    void Pipe(TLLinkPoint* from, TLLinkPoint* to, const QList<TPoint>& corners);
    // The sheet's paper size, for a drawing that needs more room than the default sheet.
    void SetPaper(Cad::TPaperFormat format);
    // The drawing's title in its title block.
    void SetTitle(const QString& title);

    // The drawing as the program saves it: marked as a system file, with fixed dates so the file only
    // changes with its contents.
    QByteArray Save();
    // The drawing as the program shows it at zoom 1, for a person to judge.
    QImage Picture();

private:
    // The text of the shipped entry; one missing from the library folder throws ELibToolError.
    QString entryText(TEntryHandle entry) const;
    void finish();
    // The union of the bounds of the layer's shapes (a layer's own bounds take in the origin).
    static TRect childrenBounds(const TLLayer* layer);

    std::unique_ptr<TSampleSettings> m_settings;
    const TManifest& m_manifest;
    std::unique_ptr<TLZelCAD> m_document;
    TLZelDraft* m_draft = nullptr;
    TLLayer* m_layer = nullptr;
    struct TPipe {
        TLLinkPoint* from;
        TLLinkPoint* to;
        QList<TPoint> corners;
        bool dashed = false;
    };
    QList<TPipe> m_pipes;
    bool m_finished = false;
};
