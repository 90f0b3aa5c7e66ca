/*
 * Draws pictures of library symbols and of the simulation's line colours, and writes them to image
 * files. RunContentFigureCommand checks the arguments and reads the manifest if the command needs
 * it. Both the single figures and the chart pass each entry's drawing text through RenderSymbol,
 * which lays it out in a temporary help shape and crops the result to its ink; the chart then
 * places these images in a grid. The legend needs no manifest and asks the connection objects for
 * its colours. A null image stands for "nothing to draw" throughout, and saveImage refuses it.
 */
#include "tools/libtool/ContentFigures.h"

#include "cad/core/Errors.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Colors.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/sim/ConnectionObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int nmPerMm = 1000000;
// Room around the symbol's bounds while it is drawn (labels may reach beyond them), and the white margin
// left round its ink.
constexpr double drawingPadMm = 20;
constexpr double cropMarginMm = 2;
// The documents print a symbol up to about three times its drawn size (a relay coil of 11 mm across a
// fifth of the text width): at this resolution every symbol figure still prints at 300 ppi or more.
constexpr double figurePixelsPerMm = 26;

constexpr int chartWidth = 1600;
constexpr int chartMargin = 30;
constexpr int chartColumns = 5;
constexpr int chartCellHeight = 240;
constexpr int chartNameHeight = 66;
constexpr int chartTitleHeight = 70;
constexpr int chartHeadingHeight = 50;
// Larger than the figures: the chart is read at a glance, the figures are placed in documents.
constexpr double chartPixelsPerMm = 7;

void report(const QString& message) {
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

QFont figureFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A file that cannot be opened gives an empty text, not an error, so the caller sees the failure
// only through what RenderSymbol makes of that text.
QString readText(const TManifest& manifest, const TManifestEntry& entry) {
    QFile file(manifest.FilePath(entry));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The smallest rectangle that holds every pixel of image that is not white.
QRect inkBounds(const QImage& image) {
    // The limits start inverted, so the first ink pixel sets all four. On a blank image right is
    // still -1 at the end, which gives the null rectangle.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the top byte, which holds no colour in a 32-bit RGB image. Only pure
            // white is background: the palest grey of an antialiased edge is still ink. The image
            // must have 32 bits per pixel, as each row is read as QRgb.
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The entries of the folders and their sub-folders, grouped by folder in manifest order.
QList<QPair<QString, QList<const TManifestEntry*>>> chartGroups(const TManifest& manifest,
                                                                const QStringList& folders) {
    // The slash keeps folders with a common beginning apart: "Elektrik" takes in "Elektrik/Relais"
    // but not "Elektrik2".
    const auto inChart = [&folders](const QString& path) {
        return std::any_of(folders.begin(), folders.end(), [&path](const QString& folder) {
            return path == folder || path.startsWith(folder + QLatin1Char('/'));
        });
    };
    // The groups hold pointers to the entries, not copies, so the manifest must outlive them.
    QList<QPair<QString, QList<const TManifestEntry*>>> groups;
    for (const TManifestFolder& folder : manifest.Folders()) {
        if (!inChart(folder.path))
            continue;
        QList<const TManifestEntry*> entries;
        for (const TManifestEntry& entry : manifest.Entries()) {
            if (entry.folder == folder.path)
                entries.append(&entry);
        }
        // A folder that only has sub-folders gets no group and so no empty heading; its
        // sub-folders are listed on their own.
        if (!entries.isEmpty())
            groups.append({folder.path, entries});
    }
    return groups;
}

void drawChartCell(QPainter& painter, const QRect& cell, const QImage& symbol, const QString& name) {
    painter.setPen(QColor(0xD0, 0xD0, 0xD0));
    // drawRect outlines one pixel beyond the given width and height; the reduced size keeps the
    // frame inside its cell.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    // A cell of 308 by 240 pixels leaves 308 - 16 = 292 by 240 - 8 - 66 = 166 for the symbol. Only
    // a larger symbol is scaled down; smaller ones keep their size, so they stay comparable with
    // each other.
    const QRect area = cell.adjusted(8, 8, -8, -chartNameHeight);
    // An entry whose symbol could not be drawn still gets its frame and name, so the gap shows in
    // the chart.
    if (!symbol.isNull()) {
        const QImage fitted = symbol.width() > area.width() || symbol.height() > area.height()
                                  ? symbol.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : symbol;
        painter.drawImage(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2,
                          fitted);
    }
    painter.setPen(Qt::black);
    painter.setFont(figureFont(14));
    painter.drawText(cell.adjusted(6, cell.height() - chartNameHeight, -6, -4),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
}

// "A", "A und B", "A, B und C".
QString spokenList(const QStringList& names) {
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + names.last();
}

// The colour passes through the line: its level is set, the object repaints it, and the pen colour
// is read back. The line keeps that level and colour until the next call.
QColor lineColorAt(TConnectionObject& object, TLZELLinkLine* line, double pressure) {
    line->SetLevel(nullptr, TLZELLinkLine::LevelFromPressure(pressure));
    object.UpdateLineColor();
    return ColorToQColor(line->GetPenColor());
}

bool saveImage(const QImage& image, const QString& path) {
    // Callers hand over render results unchecked, so a symbol that drew nothing is reported by
    // them like a file that cannot be written.
    if (image.isNull())
        return false;
    // Makes the target's folder when missing. The result is not looked at, because save() fails in
    // turn if the folder is not there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // BMP is written with 24 bits per pixel, the form every viewer of Windows bitmaps reads.
    const bool bitmap = path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    return (bitmap ? image.convertToFormat(QImage::Format_RGB888) : image).save(path);
}

// Stops at the first figure that fails; the files written before it stay in the folder.
int writeFigures(const TManifest& manifest, const QString& folder) {
    for (const TManifestEntry& entry : manifest.Entries()) {
        const QString code = SymbolCode(entry);
        if (code.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(QStringLiteral("symbol-%1.png").arg(code));
        if (!saveImage(RenderSymbol(readText(manifest, entry), figurePixelsPerMm), path)) {
            report(QStringLiteral("%1 kann nicht geschrieben werden").arg(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

QImage RenderSymbol(const QString& text, double pixelsPerMm) {
    const TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    // Measures the new shape's own resolution over 1000 mm, so that rounding to whole pixels
    // hardly counts. If that length came to 3780 pixels, one mm would be 3.78, and 26 pixels per
    // mm would need a scale of 26 / 3.78, about 6.88. In model units the length is 1,000,000,000,
    // which still fits a 32-bit int.
    const double pixelsPerMmAtOne = help->LengthToPixelsX(1000 * nmPerMm) / 1000.0;
    help->SetScale(pixelsPerMm / pixelsPerMmAtOne);
    try {
        InsertShapesFromText(help.get(), 0, 0, text);
    } catch (const EZelError&) {
        return {};
    }
    if (help->GetChildren().isEmpty())
        return {};
    help->UpdateBounds();
    const TRect bounds = help->GetBoundsRect();
    const int width = help->LengthToPixelsX(bounds.right - bounds.left);
    const int height = help->LengthToPixelsY(bounds.bottom - bounds.top);
    // At 26 pixels per mm the pad is 520 pixels and the crop margin 52; at the chart's 7 they are
    // 140 and 14.
    const int drawingPad = qRound(drawingPadMm * pixelsPerMm);
    const int cropMargin = qRound(cropMarginMm * pixelsPerMm);
    QImage canvas(width + 2 * drawingPad, height + 2 * drawingPad, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends the painter before the canvas is scanned and copied below.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Moves the top left corner of the bounds to (drawingPad, drawingPad), wherever the
        // drawing lies in its own coordinates.
        painter.translate(drawingPad - help->ModelToScreenX(bounds.left),
                          drawingPad - help->ModelToScreenY(bounds.top));
        help->Draw(painter, false);
    }
    // The crop follows the painted pixels and not the model's bounds, so a label reaching past the
    // bounds into the pad is kept.
    const QRect ink = inkBounds(canvas);
    if (ink.isNull())
        return {};
    return canvas.copy(ink.adjusted(-cropMargin, -cropMargin, cropMargin, cropMargin));
}

QString SymbolCode(const TManifestEntry& entry) {
    // The whole generator must be one of the four letters and two digits: "P05" is returned, while
    // "P5" and "P051" give an empty code.
    static const QRegularExpression rowCode(QStringLiteral("^[PHEG][0-9]{2}$"));
    const QString generator = entry.Generator();
    return rowCode.match(generator).hasMatch() ? generator : QString();
}

QImage RenderSymbolChart(const TManifest& manifest, const QStringList& folders) {
    const auto groups = chartGroups(manifest, folders);
    if (groups.isEmpty())
        return {};
    // Adds up the same steps that y takes below, and the two must change together. The row count
    // is rounded up: 7 entries need (7 + 4) / 5 = 2 rows, so a single folder of 7 gives 30 + 70 +
    // 50 + 480 + 30 = 660 pixels.
    int height = chartMargin + chartTitleHeight;
    for (const auto& group : groups)
        height += chartHeadingHeight +
                  int((group.second.size() + chartColumns - 1) / chartColumns) * chartCellHeight;
    height += chartMargin;
    QImage chart(chartWidth, height, QImage::Format_RGB32);
    chart.fill(Qt::white);
    QPainter painter(&chart);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(figureFont(30, true));
    const int inner = chartWidth - 2 * chartMargin;
    painter.drawText(QRect(chartMargin, chartMargin, inner, chartTitleHeight), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Symbolübersicht: %1").arg(spokenList(folders)));
    // (1600 - 60) / 5 = 308 pixels, without a remainder.
    const int cellWidth = inner / chartColumns;
    int y = chartMargin + chartTitleHeight;
    for (const auto& [path, entries] : groups) {
        painter.setPen(Qt::black);
        painter.setFont(figureFont(22, true));
        painter.drawText(QRect(chartMargin, y, inner, chartHeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString(path).replace(QLatin1Char('/'), QStringLiteral(" / ")));
        y += chartHeadingHeight;
        for (int i = 0; i < entries.size(); ++i) {
            // Fills row by row: entry 6 lands in column 1 of row 1, at x = 30 + 308 = 338 and 240
            // pixels below the group's first row.
            const QRect cell(chartMargin + (i % chartColumns) * cellWidth,
                             y + (i / chartColumns) * chartCellHeight, cellWidth, chartCellHeight);
            drawChartCell(painter, cell, RenderSymbol(readText(manifest, *entries[i]), chartPixelsPerMm),
                          entries[i]->german);
        }
        y += int((entries.size() + chartColumns - 1) / chartColumns) * chartCellHeight;
    }
    return chart;
}

QList<TLegendLine> SimulationLineColors() {
    const TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    auto* line = TLBase::Create<TLZELLinkLine>(help.get(), help.get(), QString());
    // The three objects share one line, so each colour has to be read back before the next one is
    // painted; lineColorAt does both in one call. Taking the colours from these objects keeps the
    // legend in step with what they paint.
    TPneumaticConnectionObject pneumatic(line);
    THydraulicConnectionObject hydraulic(line);
    TElectricConnectionObject electric(line);
    constexpr double workingPressure = 6;
    const QColor pneumaticColor = lineColorAt(pneumatic, line, workingPressure);
    const QColor hydraulicColor = lineColorAt(hydraulic, line, workingPressure);
    const QColor deadColor = lineColorAt(pneumatic, line, 1);
    // The live wire's colour is asked from its object directly, as it does not depend on a
    // pressure level.
    return {{pneumaticColor, QStringLiteral("Pneumatische Leitung unter Druck")},
            {hydraulicColor, QStringLiteral("Hydraulische Leitung unter Druck")},
            {ColorToQColor(electric.GetLineColor()), QStringLiteral("Elektrische Leitung unter Spannung")},
            {deadColor, QStringLiteral("Leitung ohne Druck oder Spannung")}};
}

QImage RenderLineColorLegend() {
    constexpr int width = 760;
    constexpr int rowHeight = 60;
    constexpr int top = 80;
    const QList<TLegendLine> lines = SimulationLineColors();
    // Four lines give 80 + 4 * 60 + 20 = 340 pixels of height.
    QImage legend(width, top + int(lines.size()) * rowHeight + 20, QImage::Format_RGB32);
    legend.fill(Qt::white);
    QPainter painter(&legend);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(figureFont(26, true));
    painter.drawText(QRect(30, 20, width - 60, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Leitungsfarben in der Simulation"));
    painter.setFont(figureFont(20));
    for (int i = 0; i < lines.size(); ++i) {
        // The middle of the row: 80 + 0 + 30 = 110 for the first. The label's box reaches 30
        // pixels above and below it, which centres the text on the sample.
        const int y = top + i * rowHeight + rowHeight / 2;
        // The flat cap ends the thick sample exactly at its end points; a square or round cap
        // would add 5 pixels on either side.
        painter.setPen(QPen(lines[i].color, 10, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(40, y, 240, y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(270, y - rowHeight / 2, width - 300, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i].label);
    }
    return legend;
}

// Must name the same commands as RunContentFigureCommand handles.
bool IsContentFigureCommand(const QString& command) {
    return command == QLatin1String("figures") || command == QLatin1String("chart") ||
           command == QLatin1String("legend");
}

// Expects a command that IsContentFigureCommand accepts: whatever is neither "legend" nor
// "figures" is treated as a chart from the manifest on.
int RunContentFigureCommand(const QString& command, const QString& manifestPath, const QString& out,
                            const QString& folders) {
    const bool needsManifest = command != QLatin1String("legend");
    if (out.isEmpty() || (needsManifest && manifestPath.isEmpty()) ||
        (command == QLatin1String("chart") && folders.isEmpty())) {
        report(
            QStringLiteral("Aufruf: zel-libtool figures --manifest <Liste> --out <Ordner>|chart --manifest "
                           "<Liste> --folders \"<Ordner>;<Ordner>\" --out <Bild>|legend --out <Bild>"));
        return 2;
    }
    if (command == QLatin1String("legend")) {
        if (saveImage(RenderLineColorLegend(), out))
            return 0;
        report(QStringLiteral("%1 kann nicht geschrieben werden").arg(out));
        return 1;
    }
    try {
        const TManifest manifest = TManifest::Read(manifestPath);
        if (command == QLatin1String("figures"))
            return writeFigures(manifest, out);
        // Empty parts are dropped, so "Elektrik;;GRAFCET;" names two folders.
        const QStringList chartFolders = folders.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QImage chart = RenderSymbolChart(manifest, chartFolders);
        // Tested before saving, since saveImage would also answer false for a null chart and the
        // message would then blame the output file.
        if (chart.isNull()) {
            report(QStringLiteral("Die Ordner %1 enthalten keinen Eintrag").arg(folders));
            return 1;
        }
        if (saveImage(chart, out))
            return 0;
        report(QStringLiteral("%1 kann nicht geschrieben werden").arg(out));
        return 1;
    } catch (const EZelError& error) {
        report(error.message());
        return 1;
    }
}
