#pragma once

// Draws the entries of one library folder side by side on a sheet, each with its German name, so that a
// person can judge the symbols at a glance.

#include "tools/libtool/Manifest.h"

#include <QImage>

// The sheet of folder `folder` (its path in the manifest); a null image when it holds no entry.
QImage RenderFolderSheet(const TManifest& manifest, const QString& folder);
