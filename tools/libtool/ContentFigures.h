#pragma once

// The pictures of the teaching content that zel-libtool draws from the library with the program's own
// classes: each generated symbol alone (for the documents), symbol overviews of library folders and the
// legend of the line colours the simulation paints. The same input gives the same bytes every run.
//
//   zel-libtool figures --manifest data/library/manifest.tsv --out <folder>
//   zel-libtool chart --manifest data/library/manifest.tsv --folders "Elektrik;GRAFCET" --out <x.png>
//   zel-libtool legend --out <x.bmp>

#include "tools/libtool/Manifest.h"

#include <QImage>
#include <QStringList>

// The symbol of a drawing text alone on white at pixelsPerMm, cropped to its ink with a margin; a null
// image when the text does not read or draws nothing.
QImage RenderSymbol(const QString& text, double pixelsPerMm);

// The library's row code of an entry ("P05", "H01", "E12", "G03") when its generator has one; empty for
// the wizard parts and junctions, which have no row of their own.
QString SymbolCode(const TManifestEntry& entry);

// A grid of every entry in the folders (paths) and their sub-folders, each symbol with its German name
// under it, under a heading per folder; 1600 pixels wide. A null image when no entry lies in them.
QImage RenderSymbolChart(const TManifest& manifest, const QStringList& folders);

// A colour of the legend and its German meaning.
struct TLegendLine {
    QColor color;
    QString label;
};
// The colours a line takes in a run, as the connection objects paint it: a pneumatic and a hydraulic
// line under pressure, a live wire, a line without pressure or voltage.
QList<TLegendLine> SimulationLineColors();
// The legend: a thick sample of each line colour with its label.
QImage RenderLineColorLegend();

// Whether zel-libtool's command is one of the above.
bool IsContentFigureCommand(const QString& command);
// Runs figures, chart or legend; the answer is the exit code (2 for missing arguments).
int RunContentFigureCommand(const QString& command, const QString& manifestPath, const QString& out,
                            const QString& folders);
