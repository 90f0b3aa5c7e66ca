#pragma once

// The sample drawings the program opens from its samples folder, made from the shipped library entries
// and piped through the program's own link lines, so a changed entry shows up in a stale sample.

#include "tools/libtool/Manifest.h"

#include <QByteArray>
#include <QStringList>

class QImage;
class TSampleBuilder;

// A sample: its file name without ".Zel2" and the function that draws it.
struct TSampleRecipe {
    const char* name;
    void (*draw)(TSampleBuilder&);
};

// The samples' names, which are their file names without ".Zel2", in order.
QStringList SampleNames();

// The bytes of the named sample as the program saves it; with picture given, the drawing is also drawn
// into it as the program shows it, for a person to judge. An unknown name throws ELibToolError.
QByteArray MakeSample(const TManifest& manifest, const QString& name, QImage* picture = nullptr);
