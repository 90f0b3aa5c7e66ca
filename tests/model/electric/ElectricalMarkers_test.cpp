// The electrical position markers: the figure they build, their places on the stroke, and the partner
// rule (one switch of the marker's kind; its part number as the label, "xxx" without one).

#include "cad/shapes/Line.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/Switches.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

namespace {

constexpr int M = 1000000; // 1 mm

class MarkerTest : public ElectricTest {
protected:
    // A cylinder stand-in whose body is the rectangle (10, 20)-(50, 30) mm.
    void SetUp() override {
        ElectricTest::SetUp();
        cylinder->SetBoundsRect({0, 0, 60 * M, 40 * M});
        label(cylinder, "1A");
        element<TLRectangle>(cylinder)->SetBoundsRect({10 * M, 20 * M, 50 * M, 30 * M});
    }

    template <class S> S* positionSwitch(const QString& partNumber) {
        auto* created = element<S>();
        label(created, partNumber);
        return created;
    }
    static TLText* labelOf(TLBaseMarker* marker) { return marker->GetLabel(); }

    TLSimulatableElement* cylinder = element<TLSimulatableElement>();
};

} // namespace

TEST_F(MarkerTest, TheFigureIsBuiltAtTheOriginWithTheLabelAndTheLetter) {
    auto* marker = element<TLCylinderSwitchMarker>(cylinder);
    cylinder->SetPartNumberFramed(true);
    marker->UpdatePosition();
    ASSERT_EQ(marker->ChildCount(), 7);
    EXPECT_EQ(marker->GetBoundsRect(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(marker->GetChild(0)->GetBoundsRect(), (TRect{0, 4 * M, 6 * M, 10 * M}));
    EXPECT_TRUE(qobject_cast<TLLine*>(marker->GetChild(1)));
    TLText* text = labelOf(marker);
    EXPECT_EQ(text->GetText(), QStringLiteral("xxx"));
    EXPECT_TRUE(text->GetFramed()) << "framed as the cylinder's part number";
    EXPECT_EQ(text->GetLeft(), M / 2);
    auto* letter = qobject_cast<TLText*>(marker->GetChild(6));
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->GetText(), QStringLiteral("G"));
    EXPECT_EQ(letter->GetTextHeight(), 3 * M);

    auto* piston = element<TLPistonSwitchMarker>(cylinder);
    piston->UpdatePosition();
    EXPECT_EQ(piston->ChildCount(), 8) << "a line more along the rod";
    EXPECT_EQ(piston->GetBoundsRect(), (TRect{0, 0, 6 * M, 13 * M}));
}

TEST_F(MarkerTest, APistonMarkerAtHalfTheStrokeSitsOneMillimetreBeforeItsMiddle) {
    auto* marker = element<TLPistonSwitchMarker>(cylinder);
    marker->SetPosition(50);
    const int stroke = 40 * M;
    marker->PlaceOnStroke(Cad::mdRight, {100 * M, 50 * M}, stroke);
    EXPECT_EQ(marker->GetLeft(), 100 * M + stroke / 2 - M);
    EXPECT_EQ(marker->GetTop(), 50 * M - 12 * M);
}

TEST_F(MarkerTest, ACylinderMarkerRunsAlongTheBodyFromBeforeItsStartToItsEnd) {
    auto* marker = element<TLCylinderSwitchMarker>(cylinder);
    const TPoint corner = marker->GetBodyPoint(Cad::mdRight);
    EXPECT_EQ(corner, (TPoint{50 * M, 20 * M}));
    EXPECT_EQ(marker->GetBodyPoint(Cad::mdLeft), (TPoint{10 * M, 30 * M}));
    const struct {
        double position;
        int left;
    } cases[] = {{0, 50 * M - 40 * M - 6 * M}, {100, 50 * M}};
    for (const auto& c : cases) {
        marker->SetPosition(c.position);
        marker->PlaceOnStroke(Cad::mdRight, corner, 0);
        EXPECT_EQ(marker->GetLeft(), c.left) << c.position;
        EXPECT_EQ(marker->GetTop(), 20 * M - 10500000) << c.position;
    }
}

TEST_F(MarkerTest, AMarkerKeepsOneSwitchOfItsKindAndShowsItsPartNumber) {
    auto* marker = element<TLPistonSwitchMarker>(cylinder);
    marker->UpdatePosition();
    auto* first = positionSwitch<TLPistonPositionSwitch>("1S1");
    auto* second = positionSwitch<TLPistonPositionSwitch>("1S2");
    auto* wrongKind = positionSwitch<TLCylinderPositionSwitch>("1S3");
    wrongKind->AttachTo(marker);
    EXPECT_FALSE(marker->IsAttached()) << "a piston marker takes only piston position switches";
    first->AttachTo(marker);
    EXPECT_EQ(marker->GetPositionSwitch(), first);
    EXPECT_EQ(first->GetMarker(), marker);
    EXPECT_EQ(labelOf(marker)->GetText(), QStringLiteral("1S1"));
    marker->AttachTo(second);
    EXPECT_EQ(marker->GetPartners(), (QList<TLZelElement*>{second}));
    EXPECT_FALSE(first->IsAttached());
    EXPECT_EQ(labelOf(marker)->GetText(), QStringLiteral("1S2"));
    marker->UpdatePosition();
    EXPECT_EQ(labelOf(marker)->GetText(), QStringLiteral("1S2")) << "a rebuilt figure keeps the number";
    second->Detach();
    EXPECT_EQ(labelOf(marker)->GetText(), QStringLiteral("xxx"));
}

TEST_F(MarkerTest, ThePistonPassingTheMarkerOperatesItsSwitchForThatUpdate) {
    auto* marker = element<TLCylinderSwitchMarker>(cylinder);
    marker->SetPosition(50);
    auto* limit = positionSwitch<TLCylinderPositionSwitch>("1S1");
    state(limit, false, true);
    limit->AttachTo(marker);
    prepare({limit});
    const struct {
        double stroke;
        bool operated;
    } strokes[] = {{30, false}, {60, true}, {80, false}, {40, true}, {20, false}};
    for (const auto& s : strokes) {
        marker->TrackStroke(s.stroke);
        EXPECT_EQ(limit->GetOperated(), s.operated) << s.stroke;
        limit->Simulate();
        EXPECT_EQ(limit->GetActive(), s.operated) << s.stroke;
    }
}
