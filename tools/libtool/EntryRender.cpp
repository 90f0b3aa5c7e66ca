/*
 * Paints a folder's entries into a grid of fixed-size cells, four to a row. RenderFolderSheet
 * picks the folder's entries from the manifest, sizes the image by their number and reads each
 * entry's file; drawEntry then parses that text into a temporary shape, scales and places it in
 * its cell and writes the name below. An entry that fails to parse shows its error message
 * instead, so the others still appear.
 */
#include "tools/libtool/EntryRender.h"

#include "cad/core/Errors.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"

#include <QFile>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int cellWidth = 360;
constexpr int cellHeight = 200;
constexpr int columns = 4;
constexpr int nameHeight = 36;
constexpr double symbolScale = 2.0;
constexpr int labelAllowance = 50;

void drawEntry(QPainter& painter, const QRect& cell, const QString& text, const QString& name) {
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(cell.adjusted(4, cell.height() - nameHeight, -4, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     name);
    const TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    help->SetScale(symbolScale);
    try {
        InsertShapesFromText(help.get(), 0, 0, text);
    } catch (const EZelError& error) {
        painter.drawText(cell.adjusted(4, 4, -4, -nameHeight), Qt::TextWordWrap, error.message());
        return;
    }
    help->UpdateBounds();
    const TRect bounds = help->GetBoundsRect();
    const QRect area = cell.adjusted(10, 10, -10, -nameHeight);
    // A symbol too big for its cell at the common scale is shrunk to fit, never drawn into a neighbour;
    // the bounds do not hold the labels' glyphs in full, so a label's width is kept spare.
    const double fit =
        std::min(double(area.width() - labelAllowance) / help->LengthToPixelsX(bounds.right - bounds.left),
                 double(area.height()) / help->LengthToPixelsY(bounds.bottom - bounds.top));
    // The cell leaves 340 by 154 pixels for the symbol, of which 290 count for the width. A symbol
    // 580 pixels wide gives 290 / 580 = 0.5 and is drawn at scale 1; a small one gives more than 1
    // and keeps the common scale.
    if (fit < 1)
        help->SetScale(symbolScale * fit);
    const int width = help->LengthToPixelsX(bounds.right - bounds.left);
    const int height = help->LengthToPixelsY(bounds.bottom - bounds.top);
    painter.save();
    painter.setClipRect(cell);
    // Moves the top left corner of the bounds to its place: the symbol and the spare label width
    // are centred together, so the symbol itself sits 25 pixels left of the middle.
    painter.translate(area.center().x() - (width + labelAllowance) / 2 - help->ModelToScreenX(bounds.left),
                      area.center().y() - height / 2 - help->ModelToScreenY(bounds.top));
    help->Draw(painter, false);
    painter.restore();
}

} // namespace

QImage RenderFolderSheet(const TManifest& manifest, const QString& folder) {
    QList<const TManifestEntry*> entries;
    for (const TManifestEntry& entry : manifest.Entries()) {
        if (entry.folder == folder)
            entries.append(&entry);
    }
    if (entries.isEmpty())
        return {};
    // Rounds up: 5 entries give (5 + 3) / 4 = 2 rows.
    const int rows = int((entries.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < entries.size(); ++i) {
        QFile file(manifest.FilePath(*entries[i]));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        drawEntry(painter, cell, text, entries[i]->german);
    }
    return sheet;
}
