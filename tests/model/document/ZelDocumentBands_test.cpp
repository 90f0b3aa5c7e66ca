// The recorded diagram's bands travel with a circuit drawing: saved with the document, read back bound to
// their shapes by name, recording again after the load; a band that cannot be bound is dropped and the
// load goes on; freeing a recorded shape takes its band out of the diagram.

#include "DocumentTestEnvironment.h"

#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelLayer.h"
#include "tests/support/model/RecordableTestShape.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DocumentBands : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        RegisterRecordableTestShapes();
        ASSERT_TRUE(m_folder.isValid());
    }

    // A new document with a drawing layer holding the recordable shapes of the given names.
    TLZelCAD* documentWith(const QStringList& names) {
        TLZelCAD* document = newDocument();
        TLZelDraft* draft = document->GetZelDraft();
        TLLayer* layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        for (const QString& name : names)
            TLBase::Create<TLRecordableTestShape>(layer, draft, name);
        return document;
    }
    static TLZelDiagram& diagramOf(TLZelCAD* document) { return *document->GetZelDraft()->GetDiagram(); }
    static TLRecordableTestShape* shapeOf(TLZelCAD* document, const QString& name) {
        TLLayer* layer = document->GetZelDraft()->FindLayer(QStringLiteral("Drawing"));
        return qobject_cast<TLRecordableTestShape*>(layer->FindShapeByName(name));
    }
    // The file loaded into a new document after the source document was freed: shape names are unique in
    // the whole program, so the source would otherwise keep the names the file gives.
    TLZelCAD* loadedAfterFreeing(TLZelCAD* source, const QString& fileName) {
        std::erase_if(m_documents, [source](const auto& document) { return document.get() == source; });
        TLZelCAD* loaded = newDocument();
        loaded->LoadFromFile(fileName);
        return loaded;
    }
    QByteArray savedText(TLZelCAD* document, const QString& name = QStringLiteral("text.Zel2")) {
        const QString fileName = m_folder.filePath(name);
        document->SaveToFile(fileName);
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(DocumentBands, ABandIsSavedWithTheDrawingAndRecordsAgainAfterTheLoad) {
    TLZelCAD* source = documentWith({"Valve1", "Gauge1"});
    shapeOf(source, "Gauge1")->SetDigital(false);
    diagramOf(source).AddBand(shapeOf(source, "Valve1"), TColor(0x0000FF));
    diagramOf(source).AddBand(shapeOf(source, "Gauge1"), TColor(0x00FF00));
    const QByteArray written = savedText(source, QStringLiteral("bands.Zel2"));

    TLZelCAD* loaded = loadedAfterFreeing(source, m_folder.filePath(QStringLiteral("bands.Zel2")));
    TLZelDiagram& diagram = diagramOf(loaded);
    ASSERT_EQ(diagram.GetBandCount(), 2);
    EXPECT_EQ(diagram.GetBand(0)->GetShape(), shapeOf(loaded, "Valve1"));
    EXPECT_EQ(diagram.GetBand(1)->GetShape(), shapeOf(loaded, "Gauge1"));
    EXPECT_FALSE(diagram.GetBand(1)->IsDigital());
    EXPECT_EQ(savedText(loaded, QStringLiteral("bands.Zel2")), written);

    diagram.BeforeSimulationStep(nullptr, 20);
    shapeOf(loaded, "Valve1")->Report(1);
    EXPECT_EQ(diagram.GetBand(0)->GetPoints(), (std::vector<TLDiagramPoint>{{20, 1}}));
}

TEST_F(DocumentBands, UnboundBandsAreDroppedAndTheFirstBandOfAShapeKeepsRecording) {
    TLZelCAD* source = documentWith({"Valve1"});
    TLZelDraft* draft = source->GetZelDraft();
    TLBase::Create<TLRectangle>(draft->FindLayer(QStringLiteral("Drawing")), draft, QStringLiteral("Box1"));
    diagramOf(source).AddBand(shapeOf(source, "Valve1"), TColor(0x0000FF));
    QByteArray text = savedText(source);
    // Before the band of Valve1 one for the plain rectangle Box1; after it a second one for Valve1 and one
    // for a shape that does not exist.
    const QByteArray band =
        "    object TLZelDigitalBand\r\n      Color = clRed\r\n      #Shape = Valve1\r\n    end\r\n";
    const qsizetype firstBand = text.indexOf("    object TLZelDigitalBand");
    ASSERT_GE(firstBand, 0);
    text.insert(firstBand + band.size(), QByteArray(band).replace("Valve1", "Missing1"));
    text.insert(firstBand + band.size(), band);
    text.insert(firstBand, QByteArray(band).replace("Valve1", "Box1"));
    const QString fileName = m_folder.filePath(QStringLiteral("edited.Zel2"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    TLZelCAD* loaded = loadedAfterFreeing(source, fileName);
    TLZelDiagram& diagram = diagramOf(loaded);
    ASSERT_EQ(diagram.GetBandCount(), 1);
    EXPECT_EQ(diagram.GetBand(0)->GetShape(), shapeOf(loaded, "Valve1"));
    diagram.BeforeSimulationStep(nullptr, 30);
    shapeOf(loaded, "Valve1")->Report(1);
    EXPECT_EQ(diagram.GetBand(0)->GetPoints(), (std::vector<TLDiagramPoint>{{30, 1}}));
}

TEST_F(DocumentBands, FreeingARecordedShapeTakesItsBandOut) {
    TLZelCAD* document = documentWith({"Valve1", "Valve2"});
    diagramOf(document).AddBand(shapeOf(document, "Valve1"), TColor(0x0000FF));
    diagramOf(document).AddBand(shapeOf(document, "Valve2"), TColor(0x00FF00));

    shapeOf(document, "Valve1")->Free();
    ASSERT_EQ(diagramOf(document).GetBandCount(), 1);
    EXPECT_EQ(diagramOf(document).GetBand(0)->GetShape(), shapeOf(document, "Valve2"));
}

// The document wires its manager's events to the diagram: a prepared run starts afresh, and each step's
// time is the time of what the elements report in it.
TEST_F(DocumentBands, TheManagersEventsDriveTheRecording) {
    TLZelCAD* document = documentWith({"Valve1", "Gauge1"});
    shapeOf(document, "Gauge1")->SetDigital(false);
    TLZelDiagram& diagram = diagramOf(document);
    TLZelDiagramBand* valve = diagram.AddBand(shapeOf(document, "Valve1"), TColor(0x0000FF));
    TLZelDiagramBand* gauge = diagram.AddBand(shapeOf(document, "Gauge1"), TColor(0x00FF00));
    SimulationManagerSpy* manager = spyOf(document);
    ASSERT_TRUE(manager->OnPrepared);
    ASSERT_TRUE(manager->OnBeforeStep);
    valve->AddValue(nullptr, 1); // left from an earlier run

    manager->OnPrepared(manager);
    for (int time = 10; time <= 1000; time += 10) {
        manager->OnBeforeStep(manager, time);
        shapeOf(document, "Valve1")->Report(time >= 500 ? 1 : 0);
        shapeOf(document, "Gauge1")->Report(2.5);
    }
    EXPECT_EQ(valve->GetPoints(), (std::vector<TLDiagramPoint>{{10, 0}, {500, 1}}));
    EXPECT_EQ(gauge->GetPoints(), (std::vector<TLDiagramPoint>{{10, 2.5}, {1000, 2.5}}));
    EXPECT_EQ(diagram.GetNewestTime(), 1000);
}

// Only the elements that lie directly in the layer "Drawing" and can be recorded are offered.
TEST_F(DocumentBands, TheRecordableShapesAreTheRecordableDirectChildrenOfTheDrawing) {
    TLZelCAD* document = documentWith({"Valve1"});
    TLZelDraft* draft = document->GetZelDraft();
    TLLayer* drawing = draft->FindLayer(QStringLiteral("Drawing"));
    TLRectangle::CreateAt(drawing, draft, 0, 0, 1000000, 1000000);
    TLShape* group = TLBase::Create<TLGroupedShape>(drawing, draft, QString());
    TLBase::Create<TLRecordableTestShape>(group, draft, QStringLiteral("Nested1"));
    TLBase::Create<TLRecordableTestShape>(drawing, draft, QStringLiteral("Valve2"));
    EXPECT_EQ(diagramOf(document).GetStateDiagramShapes(),
              (TLShapeList{shapeOf(document, "Valve1"), shapeOf(document, "Valve2")}));
}
