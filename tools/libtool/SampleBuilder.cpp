/*
 * Builds a drawing in two phases. While a sample is laid out, entries are dropped into the drawing
 * layer and moved so that their ports line up, and the pipes are merely noted in m_pipes. Save and
 * Picture then call finish, which centres the circuit, draws the noted pipes and numbers the
 * current paths, once per builder. Whatever is dropped or piped after that is neither centred nor
 * connected. Positions are held in whole drawing units with y growing downward; At converts
 * millimetres into them.
 */
#include "tools/libtool/SampleBuilder.h"

#include "cad/drawingtext/CadHeader.h"
#include "cad/editing/Layer.h"
#include "cad/editing/PaperSize.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Text.h"
#include "model/document/DocumentLayers.h"
#include "model/document/TitleBlock.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/CurrentPaths.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Cylinders.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/settings/ZelSettings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <optional>

namespace {} // namespace

// A document needs the settings objects. Run alone, the tool makes fresh ones in a temporary home, so
// neither the user's settings shape the sample nor does the sample leave settings behind.
class TSampleSettings {
public:
    TSampleSettings() {
        // Settings that already exist are used as they are, and m_home stays empty, which tells
        // the destructor that they are not its to free.
        if (ZelSettings())
            return;
        m_home.emplace();
        // The environment must point into the temporary folder before the settings objects are
        // made, or they could pick up the user's own folders.
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
        CreateSettingsObjects();
    }
    ~TSampleSettings() {
        // The body of the destructor runs before m_home is destroyed, so the settings are freed
        // while their folder still exists.
        if (m_home)
            FreeSettingsObjects();
    }
    TSampleSettings(const TSampleSettings&) = delete;
    TSampleSettings& operator=(const TSampleSettings&) = delete;

private:
    std::optional<QTemporaryDir> m_home;
};

// The settings come first because the document needs them; m_settings is declared before
// m_document, so it is also destroyed after it. The manifest is kept by reference and must outlive
// the builder.
TSampleBuilder::TSampleBuilder(const TManifest& manifest)
    : m_settings(std::make_unique<TSampleSettings>()), m_manifest(manifest),
      m_document(TLCad::Create<TLZelCAD>()) {
    m_draft = m_document->GetZelDraft();
    m_layer = m_draft->AddLayer(TLClass::Of<TLZelLayer>(), QLatin1String(TLZelDraft::DrawingLayerName));
}

// Defined here, where TSampleSettings and TLZelCAD are complete types, as the unique_ptr members
// need; the header just declares them.
TSampleBuilder::~TSampleBuilder() = default;

// The cast cuts fractions toward zero. There is no origin in the sum, so the result serves as an
// offset as well as a point.
TPoint TSampleBuilder::At(double x, double y) {
    return {int(x * kMillimetre), int(y * kMillimetre)};
}

QString TSampleBuilder::entryText(TEntryHandle entry) const {
    const TManifestEntry* listed = m_manifest.FindEntry(entry.German());
    // An entry the manifest does not list gives an empty file name, which cannot be opened, so it
    // ends in the same error as a missing file.
    QFile file(listed ? m_manifest.FilePath(*listed) : QString());
    if (!file.open(QIODevice::ReadOnly))
        throw ELibToolError(QStringLiteral("Eintrag \"%1\" fehlt").arg(entry.German()));
    return QString::fromUtf8(file.readAll());
}

TLShape* TSampleBuilder::Drop(TEntryHandle entry, const QString& partNumber) {
    TLShape* element = m_draft->InsertFromText(m_layer->GetName(), entryText(entry), false, 0, 0);
    // The cast is unchecked: pass a part number just for entries whose outer shape is a
    // TLSimulatableElement.
    if (!partNumber.isEmpty())
        static_cast<TLSimulatableElement*>(element)->SetPartNumber(partNumber);
    return element;
}

// The point is in drawing units, as At gives them, not in millimetres.
TLShape* TSampleBuilder::DropInto(TLShape* owner, TEntryHandle entry, TPoint at) {
    TLShape* part = InsertShapesFromText(owner, at.x, at.y, entryText(entry));
    if (!part)
        throw ELibToolError(QStringLiteral("Eintrag \"%1\" fehlt").arg(entry.German()));
    return part;
}

QList<TLLinkPoint*> TSampleBuilder::Ports(TLShape* element, Cad::TLinkDirection direction) {
    TLShapeList connectors;
    element->CollectShapesOfClass(connectors, &TLBaseConnector::staticMetaObject, true);
    QList<TLLinkPoint*> ports;
    for (TLShape* shape : connectors) {
        TLLinkPoint* point = static_cast<TLBaseConnector*>(shape)->GetLinkPoint();
        // A point with a registered node is taken and left out. Pipe registers nothing before
        // finish, so a port with a noted pipe is still found, and asking twice gives the same
        // port. The direction is read as it stands now, so turn an element before asking for its
        // ports.
        if (point && point->GetLinkDirection() == direction && !point->GetRegisteredNode())
            ports.append(point);
    }
    return ports;
}

// Does not return null: a missing port throws, so callers use the result unchecked. Without a
// text, an element with several ports on one side gives the first in child order.
TLLinkPoint* TSampleBuilder::Port(TLShape* element, Cad::TLinkDirection direction, const QString& text) {
    for (TLLinkPoint* point : Ports(element, direction)) {
        if (text.isEmpty() || static_cast<TLBaseConnector*>(point->GetOwner())->GetConnectionText() == text)
            return point;
    }
    throw ELibToolError(QStringLiteral("Anschluss fehlt an %1").arg(element->GetName()));
}

// Shifts the whole element by the gap between port and target: a port at (5, 2) with target (8, 0)
// moves it by (3, -2).
void TSampleBuilder::Place(TLShape* element, TLLinkPoint* point, TPoint target) {
    const TPoint at = point->GetPosition();
    element->MoveBy(target.x - at.x, target.y - at.y);
}

TLLinkPoint* TSampleBuilder::PlaceAt(TLShape* element, Cad::TLinkDirection direction, double x, double y,
                                     const QString& text) {
    TLLinkPoint* port = Port(element, direction, text);
    Place(element, port, At(x, y));
    return port;
}

TLLinkPoint* TSampleBuilder::PlaceBeside(TLShape* element, Cad::TLinkDirection direction, TLLinkPoint* other,
                                         double dx, double dy, const QString& text) {
    // The offset is applied once; moving the other element later does not take this one along. The
    // other port must belong to a different element, or it would move too.
    const TPoint from = other->GetPosition();
    const TPoint offset = At(dx, dy);
    TLLinkPoint* port = Port(element, direction, text);
    Place(element, port, {from.x + offset.x, from.y + offset.y});
    return port;
}

void TSampleBuilder::MoveTo(TLShape* element, double x, double y) {
    const TRect bounds = element->GetBoundsRect();
    const TPoint target = At(x, y);
    element->MoveBy(target.x - bounds.left, target.y - bounds.top);
}

// Undoes At, up to the fraction it cut off; the cast to double keeps the division from being a
// whole-number one. After finish the values include the shift that centres the circuit.
double TSampleBuilder::XOf(const TLLinkPoint* port) {
    return port->GetPosition().x / double(At(1, 0).x);
}

double TSampleBuilder::YOf(const TLLinkPoint* port) {
    return port->GetPosition().y / double(At(0, 1).y);
}

void TSampleBuilder::MoveLabel(TLShape* element, double dx, double dy) {
    if (TLText* label = static_cast<TLSimulatableElement*>(element)->GetPartNumberLabel())
        label->MoveBy(At(dx, dy).x, At(dx, dy).y);
}

// The part must already lie where it belongs, as just the owner's bounds are adjusted. They become
// the smallest box around both: left to right, 10 to 20 joined with 5 to 12 gives 5 to 20.
void TSampleBuilder::Nest(TLShape* part, TLShape* owner) {
    owner->AddChild(part);
    const TRect box = owner->GetBoundsRect();
    const TRect added = part->GetBoundsRect();
    owner->SetBoundsRect({std::min(box.left, added.left), std::min(box.top, added.top),
                          std::max(box.right, added.right), std::max(box.bottom, added.bottom)});
}

TLShape* TSampleBuilder::CarryLoad(TLShape* cylinder) {
    TLShape* piston = cylinder->FindShape(&TLPiston::staticMetaObject, -1);
    // The rod may be a child that reaches above the piston's own bounds, so the smallest top among
    // them all is taken. The cylinder must contain a TLPiston; the result of the search is not
    // checked.
    int rodTop = piston->GetBoundsRect().top;
    for (TLShape* part : piston->GetChildren())
        rodTop = std::min(rodTop, part->GetBoundsRect().top);
    const TRect rod = piston->GetBoundsRect();
    TLShape* load = Drop(Entry::TeileCwMasse);
    const TRect box = load->GetBoundsRect();
    // Centres the load on the piston and puts its lower edge 3 mm below the rod's top, so that the
    // two overlap. The piston's box was read before Nest widens it.
    load->MoveBy((rod.left + rod.right) / 2 - (box.left + box.right) / 2, rodTop + At(0, 3).y - box.bottom);
    Nest(load, piston);
    return load;
}

void TSampleBuilder::PlaceLabel(TLShape* element, double x, double y) {
    if (TLText* label = static_cast<TLSimulatableElement*>(element)->GetPartNumberLabel()) {
        const TPoint target = At(x, y);
        label->MoveBy(target.x - label->GetLeft(), target.y - label->GetTop());
    }
}

void TSampleBuilder::NumberTerminals(TLShape* contact, int row) {
    TLShapeList terminals;
    contact->CollectShapesOfClass(terminals, &TLBaseConnector::staticMetaObject, true);
    for (TLShape* shape : terminals) {
        auto* terminal = static_cast<TLBaseConnector*>(shape);
        const QString number = terminal->GetConnectionText();
        // Just two-character texts that begin with a digit change: row 2 turns "13" into "23" and
        // leaves "A1" alone. The row should be a single digit to keep the number at two
        // characters.
        if (number.size() == 2 && number.at(0).isDigit())
            terminal->SetConnectionText(QString::number(row) + number.at(1));
    }
}

void TSampleBuilder::TurnLeft(TLShape* element, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        // The bounds are read anew for each quarter, because the turn before may have changed
        // them.
        const TRect bounds = element->GetBoundsRect();
        element->RotateLeft((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    }
    // A label turned by an odd number of quarters stands on its end; its middle stays where it went.
    auto* simulatable = qobject_cast<TLSimulatableElement*>(element);
    TLText* label = simulatable ? simulatable->GetPartNumberLabel() : nullptr;
    if (!label || label->GetTextDirection() == Cad::tdLeftRight)
        return;
    const TRect turned = label->GetBoundsRect();
    label->SetTextDirection(Cad::tdLeftRight);
    const TRect upright = label->GetBoundsRect();
    // Half the difference of the edge sums is the distance between the middles. A turned label
    // from 10 to 14 that becomes 10 to 30 moves by (24 - 40) / 2 = -8, to 2 to 22, and its middle
    // is 12 again.
    label->MoveBy((turned.left + turned.right - upright.left - upright.right) / 2,
                  (turned.top + turned.bottom - upright.top - upright.bottom) / 2);
}

// Only noted here; finish reads the port positions, so both elements may still be moved, but their
// ports must exist until then.
void TSampleBuilder::Pipe(TLLinkPoint* from, TLLinkPoint* to) {
    m_pipes.append({from, to, {}, false});
}

void TSampleBuilder::PilotPipe(TLLinkPoint* from, TLLinkPoint* to) {
    m_pipes.append({from, to, {}, true});
}

// The corners are in drawing units, as At gives them, and do not follow an element that is moved
// later.
void TSampleBuilder::Pipe(TLLinkPoint* from, TLLinkPoint* to, const QList<TPoint>& corners) {
    m_pipes.append({from, to, corners, false});
}

void TSampleBuilder::SetPaper(Cad::TPaperFormat format) {
    m_draft->GetPaperSize()->SetPaperFormat(format);
}

void TSampleBuilder::SetTitle(const QString& title) {
    m_draft->GetTitleBlock()->SetDescription(title);
}

// The circuit's middle goes to the middle of the free area of the sheet, inside the border and above the
// title block; then the pipes and wires are drawn between the placed ports, every current-path frame
// numbers the paths now wired inside it, as the trainer's command does, and nothing stays selected.
void TSampleBuilder::finish() {
    // Picture and Save may both be called on one builder; a second pass would draw each pipe
    // again.
    if (m_finished)
        return;
    m_finished = true;
    // The whole sheet stands in where no frame layer is found, and its lower edge where there is
    // no title block.
    TRect frame{0, 0, m_draft->GetPaperWidth() * kMillimetre, m_draft->GetPaperHeight() * kMillimetre};
    int freeBottom = frame.bottom;
    for (TLLayer* layer : m_draft->GetLayers()) {
        if (qobject_cast<TLZelFrame*>(layer))
            frame = childrenBounds(layer);
        else if (qobject_cast<TLZelTextbox*>(layer))
            freeBottom = childrenBounds(layer).top;
    }
    // A line drawn by hand round the circuit counts as part of it.
    TRect bounds = childrenBounds(m_layer);
    for (const TPipe& pipe : m_pipes)
        for (const TPoint corner : pipe.corners)
            bounds = {std::min(bounds.left, corner.x), std::min(bounds.top, corner.y),
                      std::max(bounds.right, corner.x), std::max(bounds.bottom, corner.y)};
    const int dx = (frame.left + frame.right) / 2 - (bounds.left + bounds.right) / 2;
    // With a border from 10 to 200 and a title block starting at 160, the free middle is (10 +
    // 160) / 2 = 85; a circuit from 0 to 50 then moves down by 85 - 25 = 60.
    const int dy = (frame.top + std::min(frame.bottom, freeBottom)) / 2 - (bounds.top + bounds.bottom) / 2;
    for (TLShape* shape : m_layer->GetChildren())
        shape->MoveBy(dx, dy);
    for (const TPipe& pipe : m_pipes) {
        QList<TPoint> points{pipe.from->GetPosition()};
        // The ports have already moved with their shapes, but the corners are still in the
        // sample's own origin and need the same shift.
        for (const TPoint corner : pipe.corners)
            points.append({corner.x + dx, corner.y + dy});
        points.append(pipe.to->GetPosition());
        // Captures the loop's variables by reference, so it must run within this pass. Without
        // corners the line connects the two ports itself; with corners it is given the full path.
        const auto draw = [&pipe, &points](TLLinkLine* line) {
            if (pipe.corners.isEmpty())
                line->ConnectPoints(pipe.from, pipe.to);
            else
                line->AddPoints(points);
        };
        // The kind of line follows from the starting port alone. The cast gives both branches the
        // common type TLLinkLine.
        TLLinkLine* line = GetLinkPointElementType(pipe.from) == Cad::etGrafcet
                               ? static_cast<TLLinkLine*>(
                                     TLBase::CreateWith<TLGrafcetLinkLine>(draw, m_layer, m_draft, QString()))
                               : TLBase::CreateWith<TLZELLinkLine>(draw, m_layer, m_draft, QString());
        if (pipe.dashed)
            line->SetPenStyle(Cad::psDash);
    }
    TLShapeList pathFrames;
    m_layer->CollectShapesOfClass(pathFrames, &TLCurrentPathsDisplay::staticMetaObject, true);
    for (TLShape* pathFrame : pathFrames)
        static_cast<TLCurrentPathsDisplay*>(pathFrame)->UpdateCurrentPaths();
    m_draft->DeselectAll();
}

TRect TSampleBuilder::childrenBounds(const TLLayer* layer) {
    TRect bounds{};
    bool first = true;
    for (TLShape* shape : layer->GetChildren()) {
        const TRect box = shape->GetBoundsRect();
        // The first box is taken as it is; joined with the zero box, one from 50 to 80 would
        // become 0 to 80 and spoil the centring. A layer without shapes gives the zero box.
        bounds = first ? box
                       : TRect{std::min(bounds.left, box.left), std::min(bounds.top, box.top),
                               std::max(bounds.right, box.right), std::max(bounds.bottom, box.bottom)};
        first = false;
    }
    return bounds;
}

QByteArray TSampleBuilder::Save() {
    finish();
    TLCadHeader* header = m_document->GetHeader();
    header->SetSystemFile(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.Zel2"));
    // The first save stamps the creator and the change time; the second writes no creator and fixed
    // dates (1 January 2027 in the program's day count), so regenerating gives the same bytes.
    m_document->SaveToFile(path);
    header->SetCreatedBy(QString());
    header->SetDateTimeCreated(46388.0);
    header->SetDateTimeChanged(46388.0);
    m_document->SaveToFile(path);
    QFile file(path);
    // Read before the temporary folder goes away on return. A file that cannot be opened gives an
    // empty array, not an exception.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage TSampleBuilder::Picture() {
    finish();
    // The size is set before the layout and the grab, so that the picture shows the drawing laid
    // out for 1200 by 900.
    m_document->resize(1200, 900);
    m_document->Relayout();
    return m_document->grab().toImage();
}
