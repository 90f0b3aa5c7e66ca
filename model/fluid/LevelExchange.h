#pragma once

// The rules by which fluid elements move medium between the pipes at their ports in one step. A pipe's
// level is 10 x its absolute pressure in bar and at the same time its amount of medium (a pipe counts as a
// volume of 10). Every rule keeps the sum of the amounts; the levels change in place, through the ports, so
// that the flow of a pipe is counted by its remembered port.

#include <QList>

class TLConnector;

namespace LevelExchange {

// One exchange leaves -9/11 of a difference between two pipes (1 - 2 / 1.1), and 1/11 of a port's
// deviation from the mean: a pair of pipes swaps sides with a shrinking difference from step to step.
inline constexpr double Divisor = 1.1;

enum class TExchangeWay {
    BothWays, // medium passes from the higher to the lower level
    OnlyFromA // medium passes only while A's pressure exceeds B's (check valves)
};

// d := (A - B) / 1.1; A := A - d; B := B + d.
void Exchange(TLConnector& a, TLConnector& b, TExchangeWay way = TExchangeWay::BothWays);
// Every port's level := level - (level - mean) / 1.1, the mean taken before the first change.
void RelaxTowardMean(const QList<TLConnector*>& ports);
// Mixes an internal volume (in level units; amount = pressure x volume) with the pipe at port: the mixed
// pressure (L + amount) / (volume + 10), d := (mixed - L / 10) / 1.1, the pipe gains 10 x d and the amount
// loses it.
void MixWithVolume(TLConnector& port, double volume, double& amount);

} // namespace LevelExchange
