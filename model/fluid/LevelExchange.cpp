/*
 * Computes each transfer from the levels as they stand before the first write, then applies
 * changes that cancel out, so the total amount is kept.
 */
#include "model/fluid/LevelExchange.h"

#include "model/fluid/Connector.h"

namespace LevelExchange {

void Exchange(TLConnector& a, TLConnector& b, TExchangeWay way) {
    if (way == TExchangeWay::OnlyFromA && a.GetPressure() <= b.GetPressure())
        return;
    const double d = (a.GetLevel() - b.GetLevel()) / Divisor;
    a.SetLevel(a.GetLevel() - d);
    b.SetLevel(b.GetLevel() + d);
}

void RelaxTowardMean(const QList<TLConnector*>& ports) {
    if (ports.isEmpty())
        return;
    double sum = 0;
    for (const TLConnector* port : ports)
        sum += port->GetLevel();
    const double mean = sum / ports.size();
    for (TLConnector* port : ports)
        port->SetLevel(port->GetLevel() - (port->GetLevel() - mean) / Divisor);
}

void MixWithVolume(TLConnector& port, double volume, double& amount) {
    const double level = port.GetLevel();
    // With level 20, volume 10 and amount 0 the mixed pressure is 1 against the pipe's 2, so about
    // 9.09 units move from the pipe into the volume.
    const double mixedPressure = (level + amount) / (volume + 10);
    const double d = (mixedPressure - level / 10) / Divisor;
    port.SetLevel(level + 10 * d);
    amount -= 10 * d;
}

} // namespace LevelExchange
