#pragma once

// Basic value types of the drawing model: points and rectangles in model units (nanometres), the
// 32-bit colour value as drawing files store it, and the model's rounding rule.

#include <QMetaType>
#include <cmath>
#include <cstdint>

// A point in model units (or in pixels where a routine says so).
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle whose right and bottom edges lie outside it, as drawing files store rectangles:
// width = right - left.
// Point tests of the model include all four edges; only pixel rectangles for painting reach one
// pixel further where a routine says so.
struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    constexpr TPoint topLeft() const { return {left, top}; }
    constexpr TPoint bottomRight() const { return {right, bottom}; }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A 32-bit colour value as drawing files store it: 0x00BBGGRR for plain colours, 0xFF000000 + index for
// the system colours, and the two special values clNone and clDefault. It is stored and written as it
// stands and becomes a QColor only for painting.
struct TColor {
    uint32_t value = 0;

    constexpr TColor() = default;
    constexpr explicit TColor(uint32_t v) : value(v) {}

    friend constexpr bool operator==(const TColor&, const TColor&) = default;
};
Q_DECLARE_METATYPE(TColor)

inline constexpr TColor clNone{0x1FFFFFFFu};
inline constexpr TColor clDefault{0x20000000u};
inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};

// The drawing model's rounding: halves go to the even neighbour (banker's rounding). Every "round" of the
// drawing model uses it.
// A value beyond 64 bits saturates and NaN gives 0, so no input can make the conversion undefined.
inline int64_t roundHalfEven(long double value) {
    const long double rounded = std::nearbyintl(value); // default FP mode rounds to nearest, ties to even
    constexpr long double twoTo63 = 9223372036854775808.0L;
    if (std::isnan(rounded))
        return 0;
    if (rounded >= twoTo63)
        return INT64_MAX;
    if (rounded < -twoTo63)
        return INT64_MIN;
    return static_cast<int64_t>(rounded);
}

// A 64-bit intermediate brought back into 32 bits: beyond the range it saturates.
inline int32_t saturateToInt32(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}
