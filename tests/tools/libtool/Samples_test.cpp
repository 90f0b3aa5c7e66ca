// The sample drawings: each committed file is what zel-libtool makes from the shipped library now, and a
// sample loaded as the program opens files runs as its row in expectations.tsv says. Sample 01: at rest
// the cylinder stays retracted; a click on the push button extends it fully with the supply pressure on
// the gauge, and letting go retracts it.

#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/tools/libtool/LibraryData.h"

#include "cad/shapes/Text.h"
#include "model/document/ZelDraft.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/sim/SimulationManager.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

QString samplePath(const QString& file) {
    return QStringLiteral(ZEL_SAMPLES_DIR "/") + file;
}

QByteArray readSample(const QString& file) {
    QFile sample(samplePath(file));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

// The row of expectations.tsv for a sample file, split into its columns.
QStringList expectations(const QString& file) {
    QFile table(samplePath(QStringLiteral("expectations.tsv")));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!table.atEnd()) {
        const QStringList columns = QString::fromUtf8(table.readLine()).trimmed().split(QLatin1Char('\t'));
        if (columns.value(0) == file)
            return columns;
    }
    return {};
}

// The tool runs as its own process, as the committed file was made: the shapes' numbered names count
// every shape the process has made before.
TEST(Samples, SingleActingCylinderIsWhatTheToolMakesNow) {
    const QByteArray committed = readSample(QStringLiteral("01-einfachwirkender-zylinder.Zel2"));
    ASSERT_FALSE(committed.isEmpty());
    QTemporaryDir folder;
    const QString made = folder.filePath(QStringLiteral("sample.Zel2"));
    QProcess tool;
    tool.start(QStringLiteral(ZEL_LIBTOOL),
               {QStringLiteral("sample"), QStringLiteral("--manifest"), QStringLiteral(ZEL_LIBRARY_MANIFEST),
                QStringLiteral("--out"), made});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == committed)
        << "stale: run zel-libtool sample --manifest data/library/manifest.tsv --out "
           "data/samples/01-einfachwirkender-zylinder.Zel2";
}

class SampleRun : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_spies.reset();
        m_managers.emplace();
        document = newDocument();
        document->resize(1200, 900);
        document->Relayout();
        draft = document->GetZelDraft();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        m_managers.reset();
    }

    // The element of the class with the part number; with none given, the only one of the class.
    template <class Element> Element* element(const QString& partNumber = {}) const {
        TLShapeList shapes;
        for (TLLayer* layer : draft->GetLayers())
            layer->CollectShapesOfClass(shapes, &Element::staticMetaObject, true);
        if (partNumber.isEmpty())
            return shapes.size() == 1 ? static_cast<Element*>(shapes.first()) : nullptr;
        for (TLShape* shape : shapes) {
            if (auto* found = static_cast<Element*>(shape); found->GetPartNumber() == partNumber)
                return found;
        }
        return nullptr;
    }
    void steps(int count) const {
        for (int i = 0; i < count; ++i)
            document->GetManager()->ExecuteStep();
    }
    // A left click on the middle of the shape on the screen, pressed or let go.
    void mouse(TLShape* shape, bool press) const {
        const TRect bounds = shape->GetBoundsRect();
        const int x = draft->ModelToScreenX((bounds.left + bounds.right) / 2);
        const int y = draft->ModelToScreenY((bounds.top + bounds.bottom) / 2);
        if (press)
            draft->MouseDown(Qt::LeftButton, Qt::NoModifier, x, y, false);
        else
            draft->MouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
    }
    // The text of the gauge's display.
    static QString shown(TLPressureGauge* gauge) {
        TLShapeList displays;
        gauge->CollectShapesOfClass(displays, &TLDisplay::staticMetaObject, true);
        TLShapeList texts;
        if (!displays.isEmpty())
            displays.first()->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
        return texts.isEmpty() ? QString() : static_cast<TLText*>(texts.first())->GetText();
    }

    // The number the gauge shows in bar ("6.0 bar"); NaN when it shows none.
    static double shownBar(TLPressureGauge* gauge) {
        const QString text = shown(gauge);
        bool number = false;
        const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&number);
        return number && text.endsWith(QStringLiteral(" bar")) ? value : std::nan("");
    }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;

private:
    std::optional<CircuitBuilder::Managers> m_managers;
};

TEST_F(SampleRun, SingleActingCylinderExtendsWhileThePushButtonIsHeld) {
    const QString file = QStringLiteral("01-einfachwirkender-zylinder.Zel2");
    const QStringList row = expectations(file);
    ASSERT_EQ(row.size(), 4) << "no row for " << file.toStdString();
    const int count = row[1].toInt();
    document->LoadFromFile(samplePath(file));
    EXPECT_TRUE(document->IsSystemFile());
    auto* valve = element<TLSimulatableElement>(row[2]);
    auto* cylinder = element<TLCylinder>(row[3]);
    auto* gauge = element<TLPressureGauge>();
    ASSERT_TRUE(valve && cylinder && gauge);
    const auto* source = element<TLSource>();
    ASSERT_NE(source, nullptr);
    const double supply = source->GetPressure();
    TLShapeList buttons;
    valve->CollectShapesOfClass(buttons, &TLManualControlElement::staticMetaObject, true);
    ASSERT_EQ(buttons.size(), 1);

    // The stroke in percent as the cylinder reports it to the diagram.
    double stroke = 0;
    cylinder->SetOnStateChange([&](TLBase*, double value) { stroke = value; });

    document->StartSimulation();
    steps(count);
    EXPECT_EQ(stroke, 0);
    mouse(buttons.first(), true);
    steps(count);
    EXPECT_EQ(stroke, 100);
    EXPECT_NEAR(shownBar(gauge), supply, 0.05) << shown(gauge).toStdString();
    mouse(buttons.first(), false);
    steps(count);
    EXPECT_EQ(stroke, 0);
    EXPECT_NEAR(shownBar(gauge), 0, 0.05) << shown(gauge).toStdString();
    document->StopSimulation();
}

} // namespace
