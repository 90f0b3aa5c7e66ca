// The exchange rules between pipes with their worked values: the standard exchange, the one-way exchange,
// the relaxation toward the mean and the mixing with an internal volume. Every rule keeps the amount, and
// only the pipe's remembered port counts the flow.

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

using namespace Cad;
using LevelExchange::TExchangeWay;

namespace {

// Pipes between pairs of ports: the near port of each pipe is the one an element works through; the far
// port is the pipe's other end, which the pipe does not remember (the near end is the start).
class LevelExchangeTest : public testing::Test {
protected:
    struct Pipe {
        TLConnector* nearPort;
        TLConnector* farPort;
        TLZELLinkLine* line;
    };

    Pipe pipeAt(double level) {
        const int y = static_cast<int>(pipes.size()) * 10 * kMillimetre;
        Pipe pipe{port(0, y, ldRight), port(20 * kMillimetre, y, ldLeft), nullptr};
        pipe.line = TLZELLinkLine::CreateBetween(layer, &draft, pipe.nearPort->GetLinkPoint(),
                                                 pipe.farPort->GetLinkPoint());
        pipe.line->ResetSimulationValues();
        pipe.nearPort->ResetSimulation();
        pipe.farPort->ResetSimulation();
        pipe.farPort->SetLevel(level);
        pipes.push_back(pipe);
        return pipe;
    }

    TLConnector* port(int x, int y, TLinkDirection direction) {
        auto* created = TLBase::Create<TLConnector>(layer, &draft, QString());
        created->SetElementType(etPneumatic);
        TLLinkPoint::CreateAt(created, &draft, x, y, direction);
        return created;
    }

    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
    std::vector<Pipe> pipes;
};

struct ExchangeCase {
    const char* name;
    TExchangeWay way;
    double a;
    double b;
    double expectedA;
    double expectedB;
};

void PrintTo(const ExchangeCase& row, std::ostream* out) {
    *out << row.name;
}

const ExchangeCase exchangeCases[] = {
    // d = 60 / 1.1: the difference becomes -49.09..., -9/11 of 60.
    {"HighToLow", TExchangeWay::BothWays, 70, 10, 70 - 60 / 1.1, 10 + 60 / 1.1},
    {"LowToHigh", TExchangeWay::BothWays, 10, 70, 10 + 60 / 1.1, 70 - 60 / 1.1},
    {"Equal", TExchangeWay::BothWays, 40, 40, 40, 40},
    {"OneWayForward", TExchangeWay::OnlyFromA, 70, 10, 70 - 60 / 1.1, 10 + 60 / 1.1},
    {"OneWayBackward", TExchangeWay::OnlyFromA, 10, 70, 10, 70},
    {"OneWayEqual", TExchangeWay::OnlyFromA, 40, 40, 40, 40},
    {"OneWayBarelyForward", TExchangeWay::OnlyFromA, 10.11, 10, 10.11 - 0.11 / 1.1, 10 + 0.11 / 1.1},
};

class StandardExchange : public LevelExchangeTest, public testing::WithParamInterface<ExchangeCase> {};

} // namespace

TEST_P(StandardExchange, MovesOneElevenTenthOfTheDifferenceAndKeepsTheSum) {
    const ExchangeCase& row = GetParam();
    const Pipe a = pipeAt(row.a);
    const Pipe b = pipeAt(row.b);
    LevelExchange::Exchange(*a.nearPort, *b.nearPort, row.way);
    EXPECT_NEAR(a.line->GetLevel(), row.expectedA, Tolerance);
    EXPECT_NEAR(b.line->GetLevel(), row.expectedB, Tolerance);
    EXPECT_NEAR(a.line->GetLevel() + b.line->GetLevel(), row.a + row.b, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Levels, StandardExchange, testing::ValuesIn(exchangeCases),
                         [](const testing::TestParamInfo<ExchangeCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST_F(LevelExchangeTest, TheWorkedValuesOfOneExchange) {
    const Pipe a = pipeAt(70);
    const Pipe b = pipeAt(10);
    LevelExchange::Exchange(*a.nearPort, *b.nearPort);
    EXPECT_NEAR(a.line->GetLevel(), 15.454545454545, 1e-9);
    EXPECT_NEAR(b.line->GetLevel(), 64.545454545454, 1e-9);
    EXPECT_NEAR(a.line->GetLevel() - b.line->GetLevel(), -49.090909090909, 1e-9);
}

TEST_F(LevelExchangeTest, RepeatedExchangesSwapSidesWithAShrinkingDifference) {
    const Pipe a = pipeAt(70);
    const Pipe b = pipeAt(10);
    double expectedDifference = 60;
    for (int step = 1; step <= 20; ++step) {
        LevelExchange::Exchange(*a.nearPort, *b.nearPort);
        expectedDifference *= -9.0 / 11.0;
        EXPECT_NEAR(a.line->GetLevel() - b.line->GetLevel(), expectedDifference, Tolerance) << step;
        EXPECT_NEAR(a.line->GetLevel() + b.line->GetLevel(), 80, Tolerance) << step;
    }
}

TEST_F(LevelExchangeTest, OnlyTheRememberedPortCountsTheFlow) {
    const Pipe a = pipeAt(70);
    const Pipe b = pipeAt(10);
    a.line->SetFlowSum(0);
    b.line->SetFlowSum(0);
    // Each pipe remembers its near port; the far ports of both are what the exchange writes here.
    LevelExchange::Exchange(*a.farPort, *b.farPort);
    EXPECT_EQ(a.line->GetFlowSum(), 0);
    EXPECT_EQ(b.line->GetFlowSum(), 0);
    const double aBefore = a.line->GetLevel();
    const double bBefore = b.line->GetLevel();
    LevelExchange::Exchange(*a.nearPort, *b.nearPort);
    EXPECT_NEAR(a.line->GetFlowSum(), a.line->GetLevel() - aBefore, Tolerance);
    EXPECT_NEAR(b.line->GetFlowSum(), b.line->GetLevel() - bBefore, Tolerance);
    EXPECT_NEAR(a.line->GetFlowSum() + b.line->GetFlowSum(), 0, Tolerance);
}

TEST_F(LevelExchangeTest, APortWithoutAPipeGivesNothingAndTakesNothing) {
    const Pipe a = pipeAt(70);
    TLConnector* open = port(50 * kMillimetre, 50 * kMillimetre, ldLeft);
    open->ResetSimulation();
    // The open port reads 0: the pipe loses 70 / 1.1 into nowhere, as the rule gives it; the manager
    // refuses to run with open ports, so this only must not fail.
    LevelExchange::Exchange(*a.nearPort, *open);
    EXPECT_NEAR(a.line->GetLevel(), 70 - 70 / 1.1, Tolerance);
    EXPECT_EQ(open->GetLevel(), 0);
}

TEST_F(LevelExchangeTest, RelaxationTowardTheMeanLeavesAnEleventhOfEachDeviation) {
    const Pipe a = pipeAt(70);
    const Pipe b = pipeAt(10);
    const Pipe c = pipeAt(10);
    LevelExchange::RelaxTowardMean({a.nearPort, b.nearPort, c.nearPort});
    // mean 30: 70 - 40 / 1.1 and 10 + 20 / 1.1
    EXPECT_NEAR(a.line->GetLevel(), 33.636363636363, 1e-9);
    EXPECT_NEAR(b.line->GetLevel(), 28.181818181818, 1e-9);
    EXPECT_NEAR(c.line->GetLevel(), 28.181818181818, 1e-9);
    EXPECT_NEAR(a.line->GetLevel() - 30, 40.0 / 11, Tolerance);
    EXPECT_NEAR(a.line->GetLevel() + b.line->GetLevel() + c.line->GetLevel(), 90, Tolerance);
    LevelExchange::RelaxTowardMean({});
}

TEST_F(LevelExchangeTest, MixingWithAVolumeKeepsTheAmount) {
    const struct {
        double level;
        double volume;
        double amount;
        double expectedLevel;
    } cases[] = {
        // 50 units at 7 bar into a pipe at 1 bar: p_mix = 360 / 60 = 6, d = 5 / 1.1.
        {10, 50, 350, 10 + 50 / 1.1},
        // The pipe fills the empty volume: p_mix = 70 / 30, d = (70 / 30 - 7) / 1.1.
        {70, 20, 0, 70 + 10 * (70.0 / 30 - 7) / 1.1},
        // Balanced: p_mix = 5 = L / 10.
        {50, 40, 200, 50},
    };
    for (const auto& c : cases) {
        const Pipe pipe = pipeAt(c.level);
        double amount = c.amount;
        LevelExchange::MixWithVolume(*pipe.nearPort, c.volume, amount);
        EXPECT_NEAR(pipe.line->GetLevel(), c.expectedLevel, Tolerance) << c.level;
        EXPECT_NEAR(pipe.line->GetLevel() + amount, c.level + c.amount, Tolerance) << c.level;
    }
}
