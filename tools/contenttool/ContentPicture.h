#pragma once

// Renders an SVG picture to a JPEG, PNG or BMP file (by the file's extension) on a white background, at
// the given width in pixels (0: the picture's own size) with its height in proportion; JPEG at quality 90.
// The file is written whole or not at all. Raises EContentToolError.

#include <QString>

void RenderSvgPicture(const QString& svg, const QString& out, int width = 0);
