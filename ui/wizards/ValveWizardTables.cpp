/*
 * Holds the valve wizard's fixed data and the lookups over it. Connector layouts are keyed by
 * medium and number of connections, default switching positions by number of positions and
 * connections, and the actuator types are plain ordered lists. The lookups answer a combination
 * without an entry with an empty result instead of failing. The tables are constant, and the lists
 * are handed out as references to static data, so callers may keep them.
 */
#include "ui/wizards/ValveWizardTables.h"

#include "cad/routines/Units.h"

#include <array>
#include <map>
#include <utility>

namespace {

// Lets the table be written in whole millimetres: detail(4, 8, ...) becomes the offset (4000000,
// 8000000).
TConnectorDetail detail(int xMm, int yMm, const char* text, int reference, Cad::TLinkDirection direction) {
    return {xMm * kMillimetre, yMm * kMillimetre, QString::fromUtf8(text), reference, direction};
}

using Cad::ldBottom;
using Cad::ldTop;

// Keyed by {medium, connections}. Offsets count from the position's insertion point with y growing
// downwards, so -4 lies above it and 8 below. Text and reference are independent: in the hydraulic
// valve with 4 connections, "A" has reference 4 and "B" has 2.
const std::map<std::pair<int, int>, QList<TConnectorDetail>>& connectorTable() {
    static const std::map<std::pair<int, int>, QList<TConnectorDetail>> table{
        {{1, 2}, {detail(2, 8, "1", 1, ldBottom), detail(2, -4, "2", 2, ldTop)}},
        {{1, 3},
         {detail(0, 8, "1", 1, ldBottom), detail(0, -4, "2", 2, ldTop), detail(4, 8, "3", 3, ldBottom)}},
        {{1, 4},
         {detail(0, 8, "1", 1, ldBottom), detail(4, -4, "2", 2, ldTop), detail(4, 8, "3", 3, ldBottom),
          detail(0, -4, "4", 4, ldTop)}},
        {{1, 5},
         {detail(4, 8, "1", 1, ldBottom), detail(8, -4, "2", 2, ldTop), detail(8, 8, "3", 3, ldBottom),
          detail(0, -4, "4", 4, ldTop), detail(0, 8, "5", 5, ldBottom)}},
        {{2, 2}, {detail(2, 8, "P", 1, ldBottom), detail(2, -4, "A", 2, ldTop)}},
        {{2, 3},
         {detail(0, 8, "P", 1, ldBottom), detail(0, -4, "A", 2, ldTop), detail(4, 8, "T", 3, ldBottom)}},
        {{2, 4},
         {detail(0, 8, "P", 1, ldBottom), detail(0, -4, "A", 4, ldTop), detail(4, 8, "T", 3, ldBottom),
          detail(4, -4, "B", 2, ldTop)}},
        {{2, 6},
         {detail(4, 8, "", 1, ldBottom), detail(4, -4, "", 4, ldTop), detail(8, 8, "", 3, ldBottom),
          detail(8, -4, "", 2, ldTop), detail(0, 8, "", 5, ldBottom), detail(0, -4, "", 6, ldTop)}},
    };
    return table;
}

// The medium is not part of the key, so pneumatic and hydraulic valves share these rows.
struct DefaultPositions {
    int positions;
    int connections;
    std::array<const char*, 3> identifications; // left, middle, right
};

// The array size is written out, so a new row needs a new count.
constexpr std::array<DefaultPositions, 9> DefaultPositionTable{{
    {2, 2, {"2-Ventil-A", "", "2-Ventil-C"}},
    {2, 3, {"3-Ventil-A", "", "3-Ventil-C"}},
    {2, 4, {"4-Ventil-A", "", "4-Ventil-C"}},
    {2, 5, {"5-Ventil-D", "", "5-Ventil-B"}},
    {2, 6, {"6-Ventil-H", "", "6-Ventil-J"}},
    {3, 3, {"3-Ventil-A", "3-Ventil-E", "3-Ventil-C"}},
    {3, 4, {"4-Ventil-C", "4-Ventil-E", "4-Ventil-A"}},
    {3, 5, {"5-Ventil-C", "5-Ventil-H", "5-Ventil-A"}},
    {3, 6, {"6-Ventil-H", "6-Ventil-K", "6-Ventil-I"}},
}};

} // namespace

// The static empty list gives the returned reference something lasting to point to when the key is
// absent, as for {1, 6}.
const QList<TConnectorDetail>& ConnectorDetails(int medium, int connections) {
    static const QList<TConnectorDetail> none;
    const auto& table = connectorTable();
    const auto found = table.find({medium, connections});
    return found == table.end() ? none : found->second;
}

// The enum value is the index into identifications, so the order of TValvePosition must stay left,
// middle, right. For 4 connections the left default is "4-Ventil-A" with two positions but
// "4-Ventil-C" with three.
QString DefaultValvePartIdentification(int positions, int connections, TValvePosition position) {
    for (const DefaultPositions& row : DefaultPositionTable) {
        if (row.positions == positions && row.connections == connections)
            return QString::fromUtf8(row.identifications.at(static_cast<size_t>(position)));
    }
    return {};
}

const QList<Elements::TControlType>& LeftControlTypes() {
    static const QList<Elements::TControlType> types{Elements::ctManual, Elements::ctMechanic,
                                                     Elements::ctFluid, Elements::ctMagnetic};
    return types;
}

const QList<Elements::TControlType>& RightControlTypes() {
    // Starts with ctNone, which the left list lacks, so the same type sits one index later here:
    // ctFluid is 2 on the left and 3 on the right.
    static const QList<Elements::TControlType> types{
        Elements::ctNone, Elements::ctManual, Elements::ctMechanic, Elements::ctFluid, Elements::ctMagnetic};
    return types;
}
