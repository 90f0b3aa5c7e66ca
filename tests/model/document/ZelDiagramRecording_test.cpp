// The recorded diagram of a real circuit run by its document's own manager: a source feeds a 3/2 valve
// worked by a push button against a spring, and the valve drives a cylinder. The drawing
// (roundtrip/model/bands.Zel2) carries bands on the valve, the cylinder and the source; a run fills them
// through the manager's events, and saving writes the bands without their recorded points.

#include "DocumentTestEnvironment.h"

#include "model/document/ZelDiagram.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ModelServices.h"
#include "tests/support/TestData.h"
#include "tests/support/model/FakeTimerBackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordedRun : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_spies.reset(); // a real manager on a clock that only the test drives
        ModelServices().SimulationManagerFactory = [](TLZelCAD* target) {
            return std::make_unique<TLSimulationManager>(
                target, std::make_unique<FakeTimerBackend>(std::make_shared<FakeTimerRecord>()));
        };
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override {
        DocumentTest::TearDown();
        ModelServices().SimulationManagerFactory = {};
    }

    // The drawing of tests/data loaded into a new document.
    TLZelCAD* loadedDrawing() {
        TLZelCAD* document = newDocument();
        document->LoadFromFile(testDataDir() + QStringLiteral("/roundtrip/model/bands.Zel2"));
        return document;
    }
    static TLShape* drawn(TLZelCAD* document, const QString& name) {
        return document->GetZelDraft()->FindLayer(QStringLiteral("Drawing"))->FindShapeByName(name);
    }
    QByteArray savedText(TLZelCAD* document) {
        const QString fileName = m_folder.filePath(QStringLiteral("saved.Zel2"));
        document->SaveToFile(fileName);
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray withoutHeader(const QByteArray& text) {
        return text.mid(text.indexOf("object TLZelDraft"));
    }
    static std::vector<double> values(const TLZelDiagramBand* band) {
        std::vector<double> result;
        for (const TLDiagramPoint& point : band->GetPoints())
            result.push_back(point.value);
        return result;
    }

    QTemporaryDir m_folder;
};

TEST_F(RecordedRun, TheValveAndTheCylinderAreRecordedThroughTheManagersEvents) {
    TLZelCAD* document = loadedDrawing();
    TLZelDiagram& diagram = *document->GetZelDraft()->GetDiagram();
    ASSERT_EQ(diagram.GetBandCount(), 3);
    const TLZelDiagramBand* valve = diagram.GetBand(0);
    const TLZelDiagramBand* cylinder = diagram.GetBand(1);
    const TLZelDiagramBand* source = diagram.GetBand(2);
    EXPECT_EQ(valve->GetShape(), drawn(document, QStringLiteral("Valve1")));
    EXPECT_EQ(cylinder->GetShape(), drawn(document, QStringLiteral("Cylinder1")));
    EXPECT_EQ(source->GetShape(), drawn(document, QStringLiteral("Source1")));
    EXPECT_EQ(valve->GetColor(), TColor(0x0000FF));
    EXPECT_EQ(source->GetColor(), TColor(0x123456));
    EXPECT_TRUE(valve->IsDigital());
    EXPECT_FALSE(cylinder->IsDigital());
    TLShapeList buttons;
    drawn(document, QStringLiteral("Valve1"))
        ->CollectShapesOfClass(buttons, &TLManualControlElement::staticMetaObject, true);
    ASSERT_EQ(buttons.size(), 1);
    auto* button = static_cast<TLManualControlElement*>(buttons.first());
    TLSimulationManager* manager = document->GetManager();

    manager->SingleStep(); // at rest: the cylinder's chamber is vented
    ASSERT_TRUE(manager->IsActive());
    EXPECT_EQ(values(valve), std::vector<double>{0});
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    for (int i = 0; i < 10; ++i)
        manager->SingleStep();
    manager->Stop();

    EXPECT_EQ(values(valve), (std::vector<double>{0, 1}));
    ASSERT_GE(cylinder->GetPoints().size(), 2u);
    EXPECT_GT(cylinder->GetPoints().back().value, cylinder->GetPoints().front().value) << "the rod extends";
    ASSERT_FALSE(source->GetPoints().empty());
    EXPECT_EQ(source->GetPoints().back().time, diagram.GetNewestTime());
}

TEST_F(RecordedRun, SavingWritesTheBandsWithoutTheirRecordedPoints) {
    const QByteArray stored = readTestData(QStringLiteral("roundtrip/model/bands.Zel2"));
    TLZelCAD* document = loadedDrawing();
    document->GetManager()->SingleStep();
    document->GetManager()->Stop();
    const TLZelDiagram& diagram = *document->GetZelDraft()->GetDiagram();
    ASSERT_FALSE(diagram.GetBand(0)->GetPoints().empty());

    // The run changed the drawing, so the header takes the time and the author of the change.
    EXPECT_EQ(withoutHeader(savedText(document)), withoutHeader(stored));
    EXPECT_FALSE(diagram.GetBand(0)->GetPoints().empty()) << "saving leaves the recording as it is";
}

} // namespace
