// Painting a full layer: 2,000 mixed shapes (500 lines, 500 rectangles with two link points each, 500
// texts, 500 link lines between the rectangles) on an A3 sheet, drawn by a drawing surface at 100 % zoom
// and 96 dpi into an offscreen image, both passes as the surface paints a frame.
//
// The yardstick is a raw QPainter loop that draws the same primitives (the same pixel coordinates, pens,
// brushes, fonts and texts, in the same order) into the same kind of image, setting each pen, brush and font
// only when it changes. Both are timed side by side in every iteration; the counter "ratio" is the layer's
// time over the raw loop's (goal: at most 1.5), and "identical" is 1 when both paint the same pixels.

#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Colors.h"
#include "cad/routines/TextRoutines.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Draft.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <variant>
#include <vector>

namespace {

// 20 rows of 25 cells of 16 x 14 mm; each cell holds a rectangle with a link point on either side, a text
// under it and a line beside it; each rectangle's right point is joined to the next rectangle's left point.
void fillLayer(TLLayer* layer, ILDraft* draft) {
    constexpr int columns = 25;
    constexpr int rows = 20;
    QList<TLLinkPoint*> lefts;
    QList<TLLinkPoint*> rights;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = (10 + column * 16) * kMillimetre;
            const int y = (10 + row * 14) * kMillimetre;
            TLRectangle* box =
                TLRectangle::CreateAt(layer, draft, x, y, x + 8 * kMillimetre, y + 6 * kMillimetre);
            lefts.append(TLLinkPoint::CreateAt(box, draft, x, y + 3 * kMillimetre, Cad::ldLeft));
            rights.append(
                TLLinkPoint::CreateAt(box, draft, x + 8 * kMillimetre, y + 3 * kMillimetre, Cad::ldRight));
            TLText* text = TLText::CreateAt(layer, draft, x, y + 7 * kMillimetre);
            text->SetText(QStringLiteral("V%1").arg(row * columns + column));
            TLLine::CreateAt(layer, draft, x + 10 * kMillimetre, y, x + 14 * kMillimetre,
                             y + 10 * kMillimetre);
        }
    }
    for (qsizetype i = 0; i < rights.size(); ++i)
        layer->CreateLinkLine(rights.at(i), lefts.at((i + 1) % lefts.size()));
}

// --- The raw loop's primitives, in device pixels ---

struct RawText {
    QFont font;
    qreal scale;
    qreal ascent;
    QPoint origin;
    QString text;
};

struct RawPrimitive {
    QPen pen;
    QBrush brush;
    std::variant<QRect, QLine, QPolygon, std::pair<QPoint, int>, RawText> figure;
};

QPen figurePen(const TLDrawingShape& shape, ILDraft& draft) {
    const int width = std::max(1, draft.LengthToPixelsX(shape.GetPenWidth()));
    return QPen(ColorToQColor(shape.GetPenColor(), ColorUse::Foreground), width, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

QBrush figureBrush(const TLDrawingShape& shape) {
    return QBrush(ColorToQColor(shape.GetBrushColor(), ColorUse::Background),
                  ToQtBrushStyle(shape.GetBrushStyle()));
}

// The primitives that the layer's shapes stand for, in painting order (a shape, then its children). The
// figures of this layer use solid pens in pmCopy and no frames or arrow heads.
void collectPrimitives(TLShape* shape, ILDraft& draft, std::vector<RawPrimitive>& out) {
    if (auto* link = qobject_cast<TLLinkPoint*>(shape)) {
        const int width = std::max(1, draft.LengthToPixelsX(100000));
        const int radius = draft.LengthToPixelsX(600000);
        out.push_back({QPen(QColor(0, 0, 255), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
                       QBrush(Qt::NoBrush), std::pair{link->ToPixels(link->GetPosition()), radius}});
    } else if (auto* text = qobject_cast<TLText*>(shape)) {
        const TRotatedFont font = CreateRotatedFont(draft.LengthToPixelsY(text->GetTextHeight()), 0, 400,
                                                    text->GetFontName(), false, false, false);
        const qreal ascent = QFontMetricsF(font.font).ascent();
        out.push_back({QPen(ColorToQColor(text->GetTextColor(), ColorUse::Foreground)), QBrush(Qt::NoBrush),
                       RawText{font.font, font.scale, ascent, text->ToPixels(text->GetTextOrigin()),
                               text->GetDisplayText()}});
    } else if (auto* rectangle = qobject_cast<TLRectangle*>(shape)) {
        out.push_back({figurePen(*rectangle, draft), figureBrush(*rectangle),
                       TLDrawingShape::PaintRect(
                           rectangle->PixelBox(rectangle->NodePoint(0), rectangle->NodePoint(1)))});
    } else if (auto* linkLine = qobject_cast<TLLinkLine*>(shape)) {
        QPolygon polygon;
        for (const TLNode* node : linkLine->GetNodes())
            polygon.append(linkLine->ToPixels(node->GetPoint()));
        out.push_back({figurePen(*linkLine, draft), figureBrush(*linkLine), polygon});
    } else if (auto* line = qobject_cast<TLLine*>(shape)) {
        out.push_back({figurePen(*line, draft), figureBrush(*line),
                       QLine(line->ToPixels(line->NodePoint(0)), line->ToPixels(line->NodePoint(1)))});
    }
    for (int i = 0; i < shape->ChildCount(); ++i)
        collectPrimitives(shape->GetChild(i), draft, out);
}

// The best plain way to draw the primitives: state set only when it changes, texts scaled as the text
// routines scale them.
void paintRaw(QPainter& painter, const std::vector<RawPrimitive>& primitives) {
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const RawPrimitive& primitive : primitives) {
        if (painter.pen() != primitive.pen)
            painter.setPen(primitive.pen);
        if (painter.brush() != primitive.brush)
            painter.setBrush(primitive.brush);
        if (const auto* rect = std::get_if<QRect>(&primitive.figure)) {
            painter.drawRect(*rect);
        } else if (const auto* line = std::get_if<QLine>(&primitive.figure)) {
            painter.drawLine(*line);
        } else if (const auto* polygon = std::get_if<QPolygon>(&primitive.figure)) {
            painter.drawPolyline(*polygon);
        } else if (const auto* circle = std::get_if<std::pair<QPoint, int>>(&primitive.figure)) {
            painter.drawEllipse(circle->first, circle->second, circle->second);
        } else if (const auto* text = std::get_if<RawText>(&primitive.figure)) {
            if (painter.font() != text->font)
                painter.setFont(text->font);
            painter.setTransform(
                QTransform(text->scale, 0, 0, text->scale, text->origin.x(), text->origin.y()));
            painter.drawText(QPointF(0, text->ascent), text->text);
            painter.resetTransform();
        }
    }
}

void paintLayer(QPainter& painter, TLLayer* layer) {
    layer->Draw(painter, false);
    layer->Draw(painter, true);
}

template <class Paint> double timePaint(QImage& image, Paint paint) {
    const auto start = std::chrono::steady_clock::now();
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PaintLayer(benchmark::State& state) {
    TLDraft draft(nullptr, 96, 96);
    TLLayer* layer = TLBase::Create<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    fillLayer(layer, &draft);
    std::vector<RawPrimitive> primitives;
    collectPrimitives(layer, draft, primitives);
    QImage image(draft.LengthToPixelsX(420 * kMillimetre), draft.LengthToPixelsY(297 * kMillimetre),
                 QImage::Format_RGB32);
    QImage rawImage(image.size(), QImage::Format_RGB32);
    timePaint(image, [&](QPainter& painter) { paintLayer(painter, layer); });
    timePaint(rawImage, [&](QPainter& painter) { paintRaw(painter, primitives); });
    const bool identical = image == rawImage;

    double layerSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        const double layerTime = timePaint(image, [&](QPainter& painter) { paintLayer(painter, layer); });
        const double rawTime = timePaint(rawImage, [&](QPainter& painter) { paintRaw(painter, primitives); });
        layerSeconds += layerTime;
        rawSeconds += rawTime;
        state.SetIterationTime(layerTime);
    }
    state.counters["shapes"] = static_cast<double>(layer->ChildCount());
    state.counters["primitives"] = static_cast<double>(primitives.size());
    state.counters["raw_ms"] = rawSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["identical"] = identical ? 1 : 0;
    layer->Free();
}
BENCHMARK(BM_PaintLayer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
