#pragma once

// Renders an SVG picture to a JPEG, PNG, BMP or RGB32 file (by the file's extension) on a white background,
// at the given width in pixels (0: the picture's own size) with its height in proportion; JPEG at quality
// 90; RGB32 holds the pixels alone, four bytes each (0xffRRGGBB in the machine's order), row after row.
// The file is written whole or not at all. Raises EContentToolError.

#include <QString>

void RenderSvgPicture(const QString& svg, const QString& out, int width = 0);
