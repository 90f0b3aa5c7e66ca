#pragma once

// Conversions of the short strings that cross the plug-in boundary. The plug-ins work with the bytes as
// they are; the program converts them to and from its UTF-16 text through the Windows-1252 code page.

#include "IOInterface.h"

#include <string>
#include <string_view>

inline constexpr size_t ShortStringMaxLength = 255;

// The bytes as a short string, cut at 255.
TShortString ShortStringFromBytes(std::string_view bytes);
// The bytes that a short string holds (a view into it).
std::string_view ShortStringBytes(const TShortString& text);

// UTF-16 text as Windows-1252 bytes, cut at 255 characters; a character the code page lacks becomes '?'.
TShortString ShortStringFromUtf16(std::u16string_view text);
// The Windows-1252 bytes of a short string as UTF-16 text. The five bytes the code page leaves undefined
// stand for the control characters of the same number, as Windows converts them.
std::u16string ShortStringToUtf16(const TShortString& text);
