#pragma once

// The sample drawings the program opens from its samples folder, made from the shipped library entries
// and piped through the program's own link lines, so a changed entry shows up in a stale sample.

#include "tools/libtool/Manifest.h"

#include <QByteArray>

class QImage;

// The bytes of sample 01, a single-acting cylinder driven directly by a 3/2-way push-button valve, as the
// program saves it: marked as a system file, with fixed dates so the file only changes with its contents.
// With picture given, the drawing is also drawn into it as the program shows it, for a person to judge.
QByteArray MakeSingleActingCylinderSample(const TManifest& manifest, QImage* picture = nullptr);
