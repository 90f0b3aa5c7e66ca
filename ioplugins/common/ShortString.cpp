/*
 * Converts between length-prefixed short strings, raw bytes and UTF-16 text. Encoding and decoding
 * share one table for 0x80 to 0x9F, and all other bytes map to the character of the same number.
 */
#include "ShortString.h"

#include <algorithm>

namespace {

// The characters of the bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1. The undefined bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own number.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t decodeByte(uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
}

uint8_t encodeCharacter(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<uint8_t>(ch);
    // The position in the table gives the byte: 0x20AC is at index 0 and becomes 0x80, 0x0178 at
    // index 31 becomes 0x9F. An unpaired surrogate is not found and ends as '?'.
    const auto* found = std::find(std::begin(windows1252High), std::end(windows1252High), ch);
    return found != std::end(windows1252High) ? static_cast<uint8_t>(0x80 + (found - windows1252High)) : '?';
}

bool isHighSurrogate(char16_t ch) {
    return ch >= 0xD800 && ch < 0xDC00;
}

bool isLowSurrogate(char16_t ch) {
    return ch >= 0xDC00 && ch < 0xE000;
}

} // namespace

TShortString ShortStringFromBytes(std::string_view bytes) {
    TShortString result{};
    // The cut keeps the length within its single byte; the rest of the array stays zero.
    const size_t length = std::min(bytes.size(), ShortStringMaxLength);
    result[0] = static_cast<uint8_t>(length);
    std::copy_n(bytes.begin(), length, result.begin() + 1);
    return result;
}

std::string_view ShortStringBytes(const TShortString& text) {
    return std::string_view(reinterpret_cast<const char*>(text.data() + 1), text[0]);
}

TShortString ShortStringFromUtf16(std::u16string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size() && bytes.size() < ShortStringMaxLength; ++i) {
        // A character outside the basic plane takes two UTF-16 units and becomes one '?'.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(encodeCharacter(text[i])));
    }
    return ShortStringFromBytes(bytes);
}

std::u16string ShortStringToUtf16(const TShortString& text) {
    std::u16string result;
    result.reserve(text[0]);
    // The counter is wider than the length byte, so the loop also ends at length 255, where an
    // 8-bit counter would wrap to 0.
    for (size_t i = 1; i <= text[0]; ++i)
        result.push_back(decodeByte(text[i]));
    return result;
}
