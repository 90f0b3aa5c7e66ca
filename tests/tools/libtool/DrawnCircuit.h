#pragma once

// A circuit drawn in the test from the shipped library entries by the library tool's sample builder, saved
// and opened as the program opens files, then run step by step like a shipped sample.

#include "tests/tools/libtool/LibraryData.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/SampleBuilder.h"

#include "cad/links/LinkPoint.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

// An air supply line at lineY: a source below its left end at sourceX and a T-connector under each
// inlet but the last, which the line's right end feeds. The inlets are given from left to right.
inline void SupplyLine(TSampleBuilder& sample, double sourceX, double lineY,
                       const QList<TLLinkPoint*>& inlets) {
    TLShape* air = sample.Drop(Entry::PneumatikVersorgungDruckluftquelle, QStringLiteral("0Z1"));
    TLLinkPoint* line = TSampleBuilder::PlaceAt(air, Cad::ldTop, sourceX, lineY + 10);
    for (qsizetype i = 0; i + 1 < inlets.size(); ++i) {
        TLShape* joint = sample.Drop(Entry::PneumatikVerbindungenTVerbinder);
        TSampleBuilder::PlaceAt(joint, Cad::ldTop, TSampleBuilder::XOf(inlets[i]), lineY);
        sample.Pipe(line, TSampleBuilder::Port(joint, Cad::ldLeft));
        sample.Pipe(TSampleBuilder::Port(joint, Cad::ldTop), inlets[i]);
        line = TSampleBuilder::Port(joint, Cad::ldRight);
    }
    sample.Pipe(line, inlets.last());
}

// The roller of the valve linked to a new marker at the position (percent) of the cylinder's stroke.
inline void MarkRoller(TLShape* valve, TLShape* cylinder, double position) {
    auto* roller =
        static_cast<TLRollerControlElement*>(valve->FindShape(&TLRollerControlElement::staticMetaObject, -1));
    auto* drive = static_cast<TLCylinder*>(cylinder);
    roller->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive,
                                                    Elements::mtBoth, position, drive->GetDraft()));
}

class DrawnCircuit : public SampleRun {
protected:
    using TSample = TSampleBuilder;

    // The circuit the function lays out, saved and opened as a file of the program.
    void open(const std::function<void(TSample&)>& draw) {
        QByteArray bytes;
        {
            TSample sample(ShippedManifest());
            draw(sample);
            bytes = sample.Save();
        }
        const QString path = m_folder.filePath(QStringLiteral("Schaltung.Zel2"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        document->LoadFromFile(path);
    }

    // The stroke the cylinder reports to the diagram, in percent, kept in the variable.
    void watch(const QString& cylinderNumber, double& stroke) const {
        auto* cylinder = element<TLCylinder>(cylinderNumber);
        ASSERT_NE(cylinder, nullptr) << cylinderNumber.toStdString();
        cylinder->SetOnStateChange([&stroke](TLBase*, double value) { stroke = value; });
    }

    // The pressure-operated actuators of the valve.
    static QList<TLAutomaticControlElement*> pilots(TLShape* valve) {
        TLShapeList found;
        valve->CollectShapesOfClass(found, &TLAutomaticControlElement::staticMetaObject, true);
        QList<TLAutomaticControlElement*> actuators;
        for (TLShape* shape : found)
            actuators.append(static_cast<TLAutomaticControlElement*>(shape));
        return actuators;
    }

private:
    QTemporaryDir m_folder;
};
