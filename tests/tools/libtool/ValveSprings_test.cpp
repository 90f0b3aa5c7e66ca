// Every spring of a shipped directional valve is drawn against the outer side of the switching position
// it pushes, whatever other actuators share its side.

#include "tests/tools/libtool/LibraryData.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/shapes/PolyShape.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Valves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// The German names of the shipped directional valves that have a spring.
std::vector<std::string> valveEntries() {
    std::vector<std::string> names;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        // The class is matched by exact name and the spring by a search of the entry's text, so
        // nothing has to be read into shapes just to list the cases.
        const bool valve =
            entry.firstClass == QStringLiteral("TLValve") || entry.firstClass == QStringLiteral("TLHyValve");
        if (valve && ShippedEntryBytes(entry).contains(": TLSpringControlElement"))
            names.push_back(entry.german.toStdString());
    }
    return names;
}

class ShippedValveSpring : public testing::TestWithParam<std::string> {};

TEST_P(ShippedValveSpring, TouchesTheSwitchingPositionItPushes) {
    const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
    root->GetReaderClass()(false)->ReadFromText(
        root.get(), QString::fromUtf8(ShippedEntryBytes(::ShippedEntry(GetParam()))));
    // The valve is taken as child 0, so exactly one child must have been read.
    ASSERT_EQ(root->ChildCount(), 1);
    TLShape* valve = root->GetChild(0);
    // The limits start inverted, so the first position replaces both. Without any position they
    // would stay at the extremes and the comparison below would fail.
    int boxesLeft = INT_MAX;
    int boxesRight = INT_MIN;
    QList<TLSpringControlElement*> springs;
    for (TLShape* child : valve->GetChildren()) {
        if (qobject_cast<TLValvePart*>(child)) {
            boxesLeft = std::min(boxesLeft, child->GetBoundsRect().left);
            boxesRight = std::max(boxesRight, child->GetBoundsRect().right);
        }
        if (auto* spring = qobject_cast<TLSpringControlElement*>(child))
            springs.append(spring);
    }
    ASSERT_FALSE(springs.isEmpty());
    for (TLSpringControlElement* spring : springs) {
        // A null result passes through static_cast unchanged, so the assertion below still catches
        // a spring without a polyline.
        const auto* zigzag = static_cast<TLPolyLine*>(spring->FindShape(&TLPolyLine::staticMetaObject, 1));
        ASSERT_NE(zigzag, nullptr);
        int left = INT_MAX;
        int right = INT_MIN;
        for (int i = 0; i < zigzag->NodeCount(); ++i) {
            left = std::min(left, zigzag->NodePoint(i).x);
            right = std::max(right, zigzag->NodePoint(i).x);
        }
        // A spring that pushes right stands left of the positions, so its right end must equal
        // their left edge; the other case is mirrored. With positions from 1000 to 3000, a
        // right-pushing spring ending at 900 is reported as 100 nm short, and one ending at 1100
        // as -100, an overlap.
        const bool pushesRight = spring->GetMoveDirection() == Cad::mdRight;
        EXPECT_EQ(pushesRight ? right : left, pushesRight ? boxesLeft : boxesRight)
            << "the spring ends " << (pushesRight ? boxesLeft - right : left - boxesRight) << " nm short";
    }
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedValveSpring, testing::ValuesIn(valveEntries()), EntryCaseName);

} // namespace
