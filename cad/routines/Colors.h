#pragma once

// Colour identifiers of the drawing text and the conversion of stored colours to QColor for painting.
// A colour is stored as the 32-bit value of the drawing files (TColor, cad/Types.h): 0x00BBGGRR for plain
// colours, 0xFF000000 + index for the system colours, clNone and clDefault.

#include "cad/core/Types.h"

#include <QColor>
#include <QString>
#include <optional>
#include <span>

struct ColorIdentifier {
    const char* name;
    uint32_t value;
};

// The identifier table in the writer's order of preference: the plain colours, the system colours, clNone,
// clDefault, then the aliases that are read but never written (clLtGray, clDkGray).
std::span<const ColorIdentifier> ColorIdentifiers();

// The identifier of a colour ("clRed"); empty when the table has none.
std::optional<QString> ColorToIdent(TColor color);
// The colour of an identifier (case ignored); empty when the table has none.
std::optional<TColor> IdentToColor(QStringView ident);

// The drawing-text form: the identifier, else '$' and 8 upper-case hex digits ("$00123456").
QString ColorToString(TColor color);
// The drawing-text form read back: a text beginning with "cl" (any case) is an identifier, anything else a
// number (decimal, or '$' and hex digits). Empty for an unknown identifier or a text that is no number.
std::optional<TColor> StringToColor(const QString& text);

// What a colour paints: pens and text paint clDefault as the window text colour, brushes as the window
// colour.
enum class ColorUse { Foreground, Background };

// The colour to paint with. System colours take the application palette's matching role; clNone gives a
// fully transparent colour (it paints nothing).
QColor ColorToQColor(TColor color, ColorUse use = ColorUse::Foreground);
