// The drawing text of 10,000 rectangles, each with two user-data lines: writing it, and reading it back
// into shapes (parse and build). Beside them the same content written as XML and parsed with
// QXmlStreamReader (tokens and values only, no shapes), so the ratio of the text format to a standard
// parser shows. Goals: reading and building costs at most 0.6 times the XML parse, both timed side by side
// in each iteration (counter "ratio" of BM_ReadShapeTextAgainstXml); write under 30 ms.

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"

#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int shapeCount = 10000;

// A help shape holding the rectangles (names kept as given, as in a read drawing).
TLHelpShape* createRectangles() {
    auto* root = TLBase::Create<TLHelpShape>();
    for (int i = 0; i < shapeCount; ++i) {
        const int x = (i % 100) * 4 * kMillimetre;
        const int y = (i / 100) * 3 * kMillimetre;
        TLRectangle* box = TLRectangle::CreateAt(root, root, x, y, x + 3 * kMillimetre, y + 2 * kMillimetre);
        box->SetName(QStringLiteral("LRectangle%1").arg(i + 1));
        box->GetUserData()->Add(QStringLiteral("Part=%1V1").arg(i + 1));
        box->GetUserData()->Add(QStringLiteral("Note=Ventil %1").arg(i));
    }
    return root;
}

QString writeShapes(TLShape& root) {
    TLCadWriter writer;
    for (TLShape* shape : root.GetChildren())
        writer.WriteObject(shape);
    return writer.GetText();
}

const QString& shapeText() {
    static const QString text = [] {
        TLHelpShape* root = createRectangles();
        QString written = writeShapes(*root);
        root->Free();
        return written;
    }();
    return text;
}

// The same shapes as XML: one element per object, one per property, the nodes and the user-data lines.
const QString& xmlText() {
    static const QString text = [] {
        TLHelpShape* root = createRectangles();
        QString xml;
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument();
        writer.writeStartElement("drawing");
        for (TLShape* shape : root->GetChildren()) {
            auto* box = static_cast<TLRectangle*>(shape);
            writer.writeStartElement("object");
            writer.writeAttribute("name", box->GetName());
            writer.writeAttribute("class", "TLRectangle");
            const std::pair<const char*, QString> properties[] = {
                {"Locked", "False"},       {"Visible", "True"},
                {"BrushColor", "clWhite"}, {"BrushStyle", "bsClear"},
                {"PenColor", "clBlack"},   {"PenMode", "pmCopy"},
                {"PenStyle", "psSolid"},   {"PenWidth", QString::number(box->GetPenWidth())}};
            for (const auto& [name, value] : properties)
                writer.writeTextElement(name, value);
            for (const TLNode* node : box->GetNodes()) {
                writer.writeStartElement("node");
                writer.writeAttribute("X", QString::number(node->GetX()));
                writer.writeAttribute("Y", QString::number(node->GetY()));
                writer.writeEndElement();
            }
            writer.writeStartElement("userdata");
            for (const QString& line : box->GetUserData()->GetLines())
                writer.writeTextElement("line", line);
            writer.writeEndElement();
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
        root->Free();
        return xml;
    }();
    return text;
}

void ensureApplication() {
    static int argc = 1;
    static char name[] = "ShapeText_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void BM_WriteShapeText(benchmark::State& state) {
    ensureApplication();
    TLHelpShape* root = createRectangles();
    for (auto _ : state) {
        QString text = writeShapes(*root);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(shapeText().toUtf8().size());
    root->Free();
}
BENCHMARK(BM_WriteShapeText)->Unit(benchmark::kMillisecond);

// Reads the text into a fresh help shape.
TLHelpShape* readShapes(const QString& text) {
    auto* root = TLBase::Create<TLHelpShape>();
    root->GetReaderClass()(false)->ReadFromText(root, text);
    return root;
}

// Parses the XML and touches every value; false when it is not the whole drawing.
bool parseXml(const QString& xml) {
    QXmlStreamReader reader(xml);
    int objects = 0;
    QString value;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("object"))
                ++objects;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                value = attribute.value().toString();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            value = reader.text().toString();
        }
    }
    benchmark::DoNotOptimize(value);
    return objects == shapeCount && !reader.hasError();
}

void BM_ReadShapeText(benchmark::State& state) {
    ensureApplication();
    const QString& text = shapeText();
    for (auto _ : state) {
        auto* root = TLBase::Create<TLHelpShape>();
        root->GetReaderClass()(false)->ReadFromText(root, text);
        state.PauseTiming();
        if (root->ChildCount() != shapeCount)
            state.SkipWithError("not every shape was read");
        root->Free();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadShapeText)->Unit(benchmark::kMillisecond);

void BM_ParseXmlText(benchmark::State& state) {
    ensureApplication();
    const QString& xml = xmlText();
    for (auto _ : state) {
        if (!parseXml(xml))
            state.SkipWithError("XML not parsed");
    }
    state.counters["bytes"] = double(xml.toUtf8().size());
}
BENCHMARK(BM_ParseXmlText)->Unit(benchmark::kMillisecond);

template <class Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading with building the shapes against the XML parse of the same content, both in each iteration, so
// a busy machine slows both alike; "ratio" is reading time over parsing time. Freeing the read shapes is
// off the clock, as in BM_ReadShapeText.
void BM_ReadShapeTextAgainstXml(benchmark::State& state) {
    ensureApplication();
    const QString& text = shapeText();
    const QString& xml = xmlText();
    double reading = 0;
    double parsing = 0;
    for (auto _ : state) {
        bool parsed = false;
        TLHelpShape* root = nullptr;
        const double xmlSeconds = secondsOf([&] { parsed = parseXml(xml); });
        const double readSeconds = secondsOf([&] { root = readShapes(text); });
        if (!parsed || root->ChildCount() != shapeCount)
            state.SkipWithError("not everything was read");
        root->Free();
        parsing += xmlSeconds;
        reading += readSeconds;
        state.SetIterationTime(xmlSeconds + readSeconds);
    }
    state.counters["read_ms"] = 1000 * reading / double(state.iterations());
    state.counters["xml_ms"] = 1000 * parsing / double(state.iterations());
    state.counters["ratio"] = reading / parsing;
}
BENCHMARK(BM_ReadShapeTextAgainstXml)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace
