#pragma once

// A shipped sample drawing loaded as the program opens files and run step by step: its row of
// expectations.tsv, its elements by class and part number, mouse clicks on them and what their displays
// show.

#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"

#include "cad/shapes/Text.h"
#include "model/document/ZelDraft.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/Counter.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Cylinders.h"
#include "model/sim/SimulationManager.h"
#include "tools/libtool/SampleDrawing.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

inline QString samplePath(const QString& file) {
    return QStringLiteral(ZEL_SAMPLES_DIR "/") + file;
}

inline QByteArray readSample(const QString& file) {
    QFile sample(samplePath(file));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

// The rows of expectations.tsv below its heading, split into their columns.
inline QList<QStringList> expectationRows() {
    QFile table(QStringLiteral(ZEL_SAMPLE_EXPECTATIONS));
    QList<QStringList> rows;
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    table.readLine();
    while (!table.atEnd())
        rows.append(QString::fromUtf8(table.readLine()).trimmed().split(QLatin1Char('\t')));
    return rows;
}

// The row of expectations.tsv for a sample file.
inline QStringList expectations(const QString& file) {
    for (const QStringList& row : expectationRows()) {
        if (row.value(0) == file)
            return row;
    }
    return {};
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
    void mouse(TLShape* shape, bool press, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        const TRect bounds = shape->GetBoundsRect();
        const int x = draft->ModelToScreenX((bounds.left + bounds.right) / 2);
        const int y = draft->ModelToScreenY((bounds.top + bounds.bottom) / 2);
        if (press)
            draft->MouseDown(Qt::LeftButton, modifiers, x, y, false);
        else
            draft->MouseUp(Qt::LeftButton, modifiers, x, y);
    }
    // A click on the shape: pressed for a fifth of a simulated second (20 steps), then let go.
    void click(TLShape* shape, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        mouse(shape, true, modifiers);
        steps(20);
        mouse(shape, false, modifiers);
    }
    // The push button of the valve.
    static TLShape* button(TLShape* valve) {
        return valve ? valve->FindShape(&TLManualControlElement::staticMetaObject, -1) : nullptr;
    }
    // The valve's hand lever on the left or the right side.
    static TLShape* lever(TLShape* valve, bool left) {
        TLShapeList levers;
        valve->CollectShapesOfClass(levers, &TLManualControlElement::staticMetaObject, false);
        if (levers.size() != 2)
            return nullptr;
        const bool firstLeft = levers[0]->GetBoundsRect().left < levers[1]->GetBoundsRect().left;
        return levers[firstLeft == left ? 0 : 1];
    }
    // Steps until the condition holds: the step count, or -1 when it does not within the bound.
    template <class Condition> int stepsUntil(Condition condition, int bound) const {
        for (int step = 1; step <= bound; ++step) {
            steps(1);
            if (condition())
                return step;
        }
        return -1;
    }
    // The sample loaded as the program opens files, its row of expectations.tsv (file, steps, the valves
    // operated or watched, the cylinder) and the cylinder's stroke in percent as it reports it to the
    // diagram.
    QStringList load(const QString& file, double& stroke) {
        const QStringList row = expectations(file);
        EXPECT_EQ(row.size(), 4) << "no row for " << file.toStdString();
        document->LoadFromFile(samplePath(file));
        EXPECT_TRUE(document->IsSystemFile());
        if (auto* cylinder = element<TLCylinder>(row.value(3)))
            cylinder->SetOnStateChange([&stroke](TLBase*, double value) { stroke = value; });
        else
            ADD_FAILURE() << "no cylinder " << row.value(3).toStdString();
        return row;
    }
    // The valves the row names, in its order; empty when one is missing.
    QList<TLShape*> valves(const QStringList& row) const {
        QList<TLShape*> found;
        for (const QString& partNumber : row.value(2).split(QLatin1Char(','))) {
            TLShape* valve = element<TLSimulatableElement>(partNumber);
            if (!valve)
                return {};
            found.append(valve);
        }
        return found;
    }
    // The first text of the element's display (its TLDisplay or TLCount).
    static QString shown(TLShape* element) {
        TLShapeList displays;
        element->CollectShapesOfClass(displays, &TLDisplay::staticMetaObject, true);
        element->CollectShapesOfClass(displays, &TLCount::staticMetaObject, false);
        TLShapeList texts;
        if (!displays.isEmpty())
            displays.first()->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
        return texts.isEmpty() ? QString() : static_cast<TLText*>(texts.first())->GetText();
    }

    // The number the element shows before its unit ("6.0 bar"); NaN when it shows none.
    static double shownValue(TLShape* element, const QString& unit) {
        const QString text = shown(element);
        bool number = false;
        const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&number);
        return number && text.endsWith(QStringLiteral(" ") + unit) ? value : std::nan("");
    }
    static double shownBar(TLShape* element) { return shownValue(element, QStringLiteral("bar")); }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;

private:
    std::optional<CircuitBuilder::Managers> m_managers;
};

// The names of the shipped samples, as parameters of a test.
inline std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (const QString& name : SampleNames())
        names.push_back(name.toStdString());
    return names;
}
