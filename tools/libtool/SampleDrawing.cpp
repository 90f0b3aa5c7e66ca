#include "tools/libtool/SampleDrawing.h"

#include "cad/drawingtext/CadHeader.h"
#include "cad/links/LinkPoint.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"
#include "model/settings/ZelSettings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

constexpr int Mm = 1000000;

// A document needs the settings objects. Run alone, the tool makes fresh ones in a temporary home, so
// neither the user's settings shape the sample nor does the sample leave settings behind.
class TDefaultSettings {
public:
    TDefaultSettings() {
        if (ZelSettings())
            return;
        m_home.emplace();
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
        CreateSettingsObjects();
    }
    ~TDefaultSettings() {
        if (m_home)
            FreeSettingsObjects();
    }
    TDefaultSettings(const TDefaultSettings&) = delete;
    TDefaultSettings& operator=(const TDefaultSettings&) = delete;

private:
    std::optional<QTemporaryDir> m_home;
};

// A drawing being laid out: entries are dropped by their German names and moved so that the ports to be
// joined line up, which keeps every pipe straight.
class TSampleBuilder {
public:
    explicit TSampleBuilder(const TManifest& manifest)
        : m_settings(), m_manifest(manifest), m_document(TLCad::Create<TLZelCAD>()) {
        m_draft = m_document->GetZelDraft();
        m_layer = m_draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Zeichnung"));
    }

    TLShape* drop(const QString& german) {
        const TManifestEntry* entry = m_manifest.FindEntry(german);
        QFile file(entry ? m_manifest.FilePath(*entry) : QString());
        if (!file.open(QIODevice::ReadOnly))
            throw ELibToolError(QStringLiteral("Eintrag \"%1\" fehlt").arg(german));
        return m_draft->InsertFromText(m_layer->GetName(), QString::fromUtf8(file.readAll()), false, 0, 0);
    }

    // The port of the element whose link point faces the direction (and carries the text, if one is given).
    static TLLinkPoint* port(TLShape* element, Cad::TLinkDirection direction, const QString& text = {}) {
        TLShapeList connectors;
        element->CollectShapesOfClass(connectors, &TLBaseConnector::staticMetaObject, true);
        for (TLShape* shape : connectors) {
            auto* connector = static_cast<TLBaseConnector*>(shape);
            TLLinkPoint* point = connector->GetLinkPoint();
            if (point && point->GetLinkDirection() == direction &&
                (text.isEmpty() || connector->GetConnectionText() == text))
                return point;
        }
        throw ELibToolError(QStringLiteral("Anschluss fehlt an %1").arg(element->GetName()));
    }

    // Moves the element so that its port lies at the target.
    static void placePort(TLShape* element, TLLinkPoint* point, TPoint target) {
        const TPoint at = point->GetPosition();
        element->MoveBy(target.x - at.x, target.y - at.y);
    }

    void pipe(TLLinkPoint* from, TLLinkPoint* to) {
        TLZELLinkLine::CreateBetween(m_layer, m_draft, from, to);
    }

    QByteArray save() {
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
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QImage picture() {
        m_document->resize(900, 700);
        m_document->Relayout();
        return m_document->grab().toImage();
    }

private:
    TDefaultSettings m_settings;
    const TManifest& m_manifest;
    std::unique_ptr<TLZelCAD> m_document;
    TLZelDraft* m_draft = nullptr;
    TLLayer* m_layer = nullptr;
};

} // namespace

QByteArray MakeSingleActingCylinderSample(const TManifest& manifest, QImage* picture) {
    TSampleBuilder sample(manifest);
    TLShape* cylinder = sample.drop(QStringLiteral("Einfachwirkender Zylinder, Federrückstellung"));
    TLShape* joint = sample.drop(QStringLiteral("T-Verbinder pneumatisch"));
    TLShape* gauge = sample.drop(QStringLiteral("Manometer"));
    TLShape* valve = sample.drop(QStringLiteral("3/2-Wegeventil, Drucktaster, Federrückstellung"));
    TLShape* source = sample.drop(QStringLiteral("Druckluftquelle"));

    // The cylinder on top, its line running straight down to the valve's working port 2; the gauge sits
    // beside that line on a branch of the T-connector; the source below the valve feeds port 1.
    TLLinkPoint* cylinderPort = TSampleBuilder::port(cylinder, Cad::ldBottom);
    TSampleBuilder::placePort(cylinder, cylinderPort, {110 * Mm, 60 * Mm});
    TLLinkPoint* jointTop = TSampleBuilder::port(joint, Cad::ldTop);
    TSampleBuilder::placePort(joint, jointTop, {110 * Mm, 75 * Mm});
    TLLinkPoint* jointRight = TSampleBuilder::port(joint, Cad::ldRight);
    TLLinkPoint* jointLeft = TSampleBuilder::port(joint, Cad::ldLeft);
    TLLinkPoint* gaugePort = TSampleBuilder::port(gauge, Cad::ldBottom);
    const TPoint right = jointRight->GetPosition();
    TSampleBuilder::placePort(gauge, gaugePort, {right.x + 20 * Mm, right.y - 10 * Mm});
    TLLinkPoint* valveWork = TSampleBuilder::port(valve, Cad::ldTop, QStringLiteral("2"));
    const TPoint left = jointLeft->GetPosition();
    TSampleBuilder::placePort(valve, valveWork, {left.x - 20 * Mm, left.y + 15 * Mm});
    TLLinkPoint* valveSupply = TSampleBuilder::port(valve, Cad::ldBottom, QStringLiteral("1"));
    TLLinkPoint* sourcePort = TSampleBuilder::port(source, Cad::ldTop);
    const TPoint supply = valveSupply->GetPosition();
    TSampleBuilder::placePort(source, sourcePort, {supply.x, supply.y + 20 * Mm});

    sample.pipe(jointTop, cylinderPort);
    sample.pipe(jointRight, gaugePort);
    sample.pipe(valveWork, jointLeft);
    sample.pipe(sourcePort, valveSupply);
    if (picture)
        *picture = sample.picture();
    return sample.save();
}
