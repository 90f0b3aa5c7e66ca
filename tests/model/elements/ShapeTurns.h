#pragma once

// The four ways a shape is flipped or turned in the editor, for tables of what turns along with it.

#include "cad/core/Shape.h"
#include "cad/routines/Enumerations.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

enum class Turn { FlipHorizontal, FlipVertical, RotateLeft, RotateRight };

// Flips about the axis through 0 or turns about (0, 0).
inline void ApplyTurn(TLShape& shape, Turn turn) {
    switch (turn) {
    case Turn::FlipHorizontal:
        shape.FlipHorizontal(0);
        break;
    case Turn::FlipVertical:
        shape.FlipVertical(0);
        break;
    case Turn::RotateLeft:
        shape.RotateLeft(0, 0);
        break;
    case Turn::RotateRight:
        shape.RotateRight(0, 0);
        break;
    }
}

// What a side-valued property (a direction or an anchor) is before and after one turn.
template <class Side> struct SideTurn {
    Turn turn;
    Side before;
    Side after;
};

inline std::string TurnName(Turn turn) {
    switch (turn) {
    case Turn::FlipHorizontal:
        return "FlipHorizontal";
    case Turn::FlipVertical:
        return "FlipVertical";
    case Turn::RotateLeft:
        return "RotateLeft";
    case Turn::RotateRight:
        return "RotateRight";
    }
    return {};
}

// A row prints as the turn and the sides before and after it.
template <class Side> void PrintTo(const SideTurn<Side>& row, std::ostream* out) {
    *out << TurnName(row.turn) << ' ' << EnumToStr(row.before).toStdString() << " -> "
         << EnumToStr(row.after).toStdString();
}

// The test name of a row: the turn and the side before it, e.g. "RotateLeft_mdTop".
template <class Side> std::string SideTurnName(const testing::TestParamInfo<SideTurn<Side>>& paramInfo) {
    return TurnName(paramInfo.param.turn) + "_" + EnumToStr(paramInfo.param.before).toStdString();
}
