// The part numbers of a sample drawing stand clear: no element's label lies over a pipe, a wire or a chart
// line, over a line of any symbol (its own included) or over another label. The label's box is where its
// text is painted; a symbol's lines and the pipes are taken as the segments they draw, rectangles and
// ellipses by their outlines, so a label inside a large frame (a partial grafcet, the current-path frame)
// is not counted, but one across the frame's edge is.

#include "cad/routines/Units.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/SampleDrawing.h"

#include "cad/shapes/Arc.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/ZelElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Glyph boxes hold the font's ascent and descent: a line this close to a label's box is still clear of
// its ink.
constexpr int inkMargin = kMillimetre / 4;

struct TSegment {
    TPoint from;
    TPoint to;
    QString owner;
};

bool shownWithItsOwners(const TLShape* shape) {
    for (const TLShape* part = shape; part; part = part->GetOwner()) {
        if (!part->GetVisible())
            return false;
    }
    return true;
}

// Whether the segment passes through the rectangle (Liang-Barsky clipping).
bool crosses(const TSegment& segment, const TRect& box) {
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    double enter = 0;
    double leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(segment.from.x - box.left), double(box.right - segment.from.x),
                        double(segment.from.y - box.top), double(box.bottom - segment.from.y)};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0) {
            if (q[side] < 0)
                return false;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    return enter < leave;
}

// The outermost element the shape belongs to, by its entry name and part number.
QString describe(const TLShape* shape) {
    const TLSimulatableElement* outermost = nullptr;
    for (const TLShape* part = shape; part; part = part->GetOwner()) {
        if (const auto* element = qobject_cast<const TLSimulatableElement*>(part))
            outermost = element;
    }
    const QString kind = QString::fromLatin1(shape->metaObject()->className());
    return outermost ? outermost->GetIdentification() + QLatin1Char(' ') + outermost->GetPartNumber() +
                           QStringLiteral(" (") + kind + QLatin1Char(')')
                     : kind;
}

void addOutline(QList<TSegment>& segments, const QList<TPoint>& corners, bool closed, const QString& owner) {
    for (qsizetype i = 1; i < corners.size(); ++i)
        segments.append({corners[i - 1], corners[i], owner});
    if (closed && corners.size() > 2)
        segments.append({corners.last(), corners.first(), owner});
}

QList<TPoint> rectangleCorners(const TRect& box) {
    return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

QList<TPoint> ellipsePoints(const TRect& box) {
    QList<TPoint> points;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    for (int i = 0; i < 24; ++i) {
        const double angle = i * M_PI / 12;
        points.append({int(cx + std::cos(angle) * (box.right - box.left) / 2),
                       int(cy + std::sin(angle) * (box.bottom - box.top) / 2)});
    }
    return points;
}

// Every line the drawing shows, as segments: pipes, wires and chart lines, and the symbols' drawings; the
// glyphs of texts are left to the texts.
QList<TSegment> drawnSegments(const QList<TLShape*>& shapes) {
    QList<TSegment> segments;
    for (TLShape* shape : shapes) {
        // An element's own box only holds its parts; what it shows are its drawings.
        if (!shownWithItsOwners(shape) || shape->IsGrabHandle() || qobject_cast<TLSymbolTextLine*>(shape) ||
            qobject_cast<TLZelElement*>(shape))
            continue;
        const QString owner = describe(shape);
        if (const auto* line = qobject_cast<TLLine*>(shape)) {
            segments.append({line->NodePoint(0), line->NodePoint(1), owner});
        } else if (const auto* poly = qobject_cast<TLPolyShape*>(shape)) {
            QList<TPoint> nodes;
            for (int i = 0; i < poly->NodeCount(); ++i)
                nodes.append(poly->NodePoint(i));
            addOutline(segments, nodes, qobject_cast<const TLPolygone*>(shape) != nullptr, owner);
        } else if (qobject_cast<TLRectangle*>(shape) || qobject_cast<TLArc*>(shape)) {
            addOutline(segments, rectangleCorners(shape->GetBoundsRect()), true, owner);
        } else if (qobject_cast<TLEllipse*>(shape)) {
            addOutline(segments, ellipsePoints(shape->GetBoundsRect()), true, owner);
        }
    }
    return segments;
}

struct TLabel {
    TRect box;
    QString owner;
};

QList<TLabel> partNumberLabels(const QList<TLShape*>& shapes) {
    QList<TLabel> labels;
    for (TLShape* shape : shapes) {
        const auto* element = qobject_cast<TLSimulatableElement*>(shape);
        const TLText* label = element ? element->GetPartNumberLabel() : nullptr;
        if (!label || label->GetDisplayText().trimmed().isEmpty() || !shownWithItsOwners(label))
            continue;
        const TRect painted = label->PaintedBounds();
        labels.append({{painted.left + inkMargin, painted.top + inkMargin, painted.right - inkMargin,
                        painted.bottom - inkMargin},
                       describe(shape)});
    }
    return labels;
}

bool overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class SampleLabels : public SampleRun, public testing::WithParamInterface<std::string> {};

TEST_P(SampleLabels, StandClearOfPipesSymbolsAndEachOther) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    QList<TLShape*> shapes;
    for (TLLayer* layer : draft->GetLayers()) {
        if (layer->GetName() != QLatin1String(TLZelDraft::DrawingLayerName))
            continue;
        TLShapeList all;
        layer->CollectShapesOfClass(all, &TLShape::staticMetaObject, true);
        shapes += all;
    }
    const QList<TLabel> labels = partNumberLabels(shapes);
    ASSERT_FALSE(labels.isEmpty());
    const QList<TSegment> segments = drawnSegments(shapes);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const TLabel& label = labels[i];
        for (const TSegment& segment : segments) {
            EXPECT_FALSE(crosses(segment, label.box))
                << "label of " << label.owner.toStdString() << " over a line of "
                << segment.owner.toStdString() << " from (" << segment.from.x / double(kMillimetre) << ", "
                << segment.from.y / double(kMillimetre) << ") to (" << segment.to.x / double(kMillimetre)
                << ", " << segment.to.y / double(kMillimetre) << ") mm";
        }
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(overlap(label.box, labels[j].box))
                << "labels of " << label.owner.toStdString() << " and " << labels[j].owner.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLabels, testing::ValuesIn(sampleNames()),
                         [](const testing::TestParamInfo<std::string>& row) {
                             return "Sample" + row.param.substr(0, 2);
                         });

} // namespace
