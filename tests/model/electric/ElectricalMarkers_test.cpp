// The electrical position markers: the figure they build, their places on the stroke, and the partner
// rule (one switch of the marker's kind; its part number as the label, "xxx" without one).

#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/Switches.h"
#include "model/fluid/Cylinders.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

namespace {

// Checks the markers that sit beside a cylinder and operate a position switch when the piston goes
// by. SetUp gives a plain element a body and a part number, which is enough for a marker to build
// its figure and find its place. One case uses a real TLCylinder with a piston instead, because
// CreateOnCylinder has to work out the direction and the corner from them. The last two cases join
// markers to switches, first for the partner and label rules, then for the way a tracked stroke
// reaches the switch.
class MarkerTest : public ElectricTest {
protected:
    // A cylinder stand-in whose body is the rectangle (10, 20)-(50, 30) mm.
    void SetUp() override {
        ElectricTest::SetUp();
        cylinder->SetBoundsRect({0, 0, 60 * kMillimetre, 40 * kMillimetre});
        label(cylinder, "1A");
        // The body is inset from the cylinder's own box of 60 x 40 mm, so a corner taken from the
        // wrong one of the two gives different numbers.
        element<TLRectangle>(cylinder)->SetBoundsRect(
            {10 * kMillimetre, 20 * kMillimetre, 50 * kMillimetre, 30 * kMillimetre});
    }

    template <class S> S* positionSwitch(const QString& partNumber) {
        auto* created = element<S>();
        label(created, partNumber);
        return created;
    }
    static TLText* labelOf(TLBaseMarker* marker) { return marker->GetLabel(); }

    // Created by a member initializer, which works because the base class, with its draft and
    // layer, is constructed first. The layer owns the element.
    TLSimulatableElement* cylinder = element<TLSimulatableElement>();
};

// Millimetres in model units; the cases use whole and half millimetres only.
TRect mmRect(double left, double top, double right, double bottom) {
    // The cast cuts off any fraction. Whole and half millimetres come out exact, for example 13.5
    // mm as 13500000 units, while other fractions could end one unit short.
    return {static_cast<int>(left * kMillimetre), static_cast<int>(top * kMillimetre),
            static_cast<int>(right * kMillimetre), static_cast<int>(bottom * kMillimetre)};
}

} // namespace

TEST_F(MarkerTest, TheFigureIsBuiltAtTheOriginWithTheLabelAndTheLetter) {
    auto* marker = element<TLCylinderSwitchMarker>(cylinder);
    cylinder->SetPartNumberFramed(true);
    marker->UpdatePosition();
    // Fatal on a mismatch, since the lines below take children by index, up to the letter at index
    // 6.
    ASSERT_EQ(marker->ChildCount(), 7);
    // The marker's own box stays empty although its children take up room, so its extent has to be
    // read from a child.
    EXPECT_EQ(marker->GetBoundsRect(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(marker->GetChild(0)->GetBoundsRect(),
              (TRect{0, 4 * kMillimetre, 6 * kMillimetre, 10 * kMillimetre}));
    EXPECT_TRUE(qobject_cast<TLLine*>(marker->GetChild(1)));
    TLText* text = labelOf(marker);
    EXPECT_EQ(text->GetText(), QStringLiteral("xxx"));
    EXPECT_TRUE(text->GetFramed()) << "framed as the cylinder's part number";
    EXPECT_EQ(text->GetLeft(), kMillimetre / 2);
    auto* letter = qobject_cast<TLText*>(marker->GetChild(6));
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->GetText(), QStringLiteral("G"));
    EXPECT_EQ(letter->GetTextHeight(), 3 * kMillimetre);

    auto* piston = element<TLPistonSwitchMarker>(cylinder);
    piston->UpdatePosition();
    EXPECT_EQ(piston->ChildCount(), 8) << "a line more along the rod";
    EXPECT_EQ(piston->GetBoundsRect(), (TRect{0, 0, 6 * kMillimetre, 13 * kMillimetre}));
}

TEST_F(MarkerTest, APistonMarkerAtHalfTheStrokeSitsOneMillimetreBeforeItsMiddle) {
    auto* marker = element<TLPistonSwitchMarker>(cylinder);
    marker->SetPosition(50);
    const int stroke = 40 * kMillimetre;
    // Position is a percentage of the stroke. With 50 and a stroke of 40 mm the left edge lands at
    // 100 + 20 - 1 = 119 mm, and the top at 50 - 12 = 38 mm.
    marker->PlaceOnStroke(Cad::mdRight, {100 * kMillimetre, 50 * kMillimetre}, stroke);
    EXPECT_EQ(marker->GetLeft(), 100 * kMillimetre + stroke / 2 - kMillimetre);
    EXPECT_EQ(marker->GetTop(), 50 * kMillimetre - 12 * kMillimetre);
}

TEST_F(MarkerTest, ACylinderMarkerRunsAlongTheBodyFromBeforeItsStartToItsEnd) {
    auto* marker = element<TLCylinderSwitchMarker>(cylinder);
    const TPoint corner = marker->GetBodyPoint(Cad::mdRight);
    EXPECT_EQ(corner, (TPoint{50 * kMillimetre, 20 * kMillimetre}));
    EXPECT_EQ(marker->GetBodyPoint(Cad::mdLeft), (TPoint{10 * kMillimetre, 30 * kMillimetre}));
    // The way is the body's 40 mm plus the 6 mm of the marker's box. Position 0 gives 50 - 46 = 4
    // mm, where the box ends exactly at the body's start of 10 mm, and position 100 gives 50 mm,
    // where it begins at the body's end.
    const struct {
        double position;
        int left;
    } cases[] = {{0, 50 * kMillimetre - 40 * kMillimetre - 6 * kMillimetre}, {100, 50 * kMillimetre}};
    for (const auto& c : cases) {
        marker->SetPosition(c.position);
        // The stroke passed is 0 and the marker still travels 46 mm, so a cylinder marker takes
        // its way from the body and not from this argument.
        marker->PlaceOnStroke(Cad::mdRight, corner, 0);
        EXPECT_EQ(marker->GetLeft(), c.left) << c.position;
        EXPECT_EQ(marker->GetTop(), 20 * kMillimetre - 10500000) << c.position;
    }
}

// A real cylinder: the body (10, 20)-(50, 30) mm lying, or (20, 10)-(30, 50) mm standing, and a piston whose
// rod reaches far out of it, so that measuring from the rod instead of the body shows. The marker's box,
// (0, 4)-(6, 10) mm from its origin before the turn, shows where it went.
TEST_F(MarkerTest, ACylinderMarkerIsMadeFromTheBodyCornerOnTheRodSide) {
    const TRect lying = mmRect(10, 20, 50, 30);
    const TRect standing = mmRect(20, 10, 30, 50);
    // Upwards at position 0, worked through: the way is 10 + 6 = 16 mm, so the origin is (20 - 16,
    // 10 - 10.5) = (4, -0.5) mm and the box (4, 3.5)-(10, 9.5) mm. Turned left about (20, 10) mm
    // it becomes (13.5, 20)-(19.5, 26) mm.
    const struct {
        Cad::TMoveDirection direction;
        TRect body;
        TRect piston;
        double position;
        TPoint corner;
        TRect box;
    } cases[] = {
        // Origin (50 + 46 x position / 100 - 46, 20 - 10.5) mm.
        {Cad::mdRight,
         lying,
         mmRect(20, 23, 70, 27),
         0,
         {50 * kMillimetre, 20 * kMillimetre},
         mmRect(4, 13.5, 10, 19.5)},
        {Cad::mdRight,
         lying,
         mmRect(20, 23, 70, 27),
         100,
         {50 * kMillimetre, 20 * kMillimetre},
         mmRect(50, 13.5, 56, 19.5)},
        {Cad::mdRight,
         lying,
         mmRect(20, 23, 70, 27),
         50,
         {50 * kMillimetre, 20 * kMillimetre},
         mmRect(27, 13.5, 33, 19.5)},
        // Placed as to the right from the corner (10, 30) mm, then half a turn about it.
        {Cad::mdLeft,
         lying,
         mmRect(-10, 23, 40, 27),
         0,
         {10 * kMillimetre, 30 * kMillimetre},
         mmRect(50, 30.5, 56, 36.5)},
        {Cad::mdLeft,
         lying,
         mmRect(-10, 23, 40, 27),
         100,
         {10 * kMillimetre, 30 * kMillimetre},
         mmRect(4, 30.5, 10, 36.5)},
        // W is the body's width (10 mm) whatever the direction; a quarter turn left about (20, 10) mm.
        {Cad::mdTop,
         standing,
         mmRect(23, -10, 27, 40),
         0,
         {20 * kMillimetre, 10 * kMillimetre},
         mmRect(13.5, 20, 19.5, 26)},
        {Cad::mdTop,
         standing,
         mmRect(23, -10, 27, 40),
         100,
         {20 * kMillimetre, 10 * kMillimetre},
         mmRect(13.5, 4, 19.5, 10)},
        // A quarter turn right about (30, 50) mm.
        {Cad::mdBottom,
         standing,
         mmRect(23, 20, 27, 70),
         0,
         {30 * kMillimetre, 50 * kMillimetre},
         mmRect(30.5, 34, 36.5, 40)},
        {Cad::mdBottom,
         standing,
         mmRect(23, 20, 27, 70),
         100,
         {30 * kMillimetre, 50 * kMillimetre},
         mmRect(30.5, 50, 36.5, 56)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", position " << c.position);
        auto* drive = element<TLCylinder>();
        element<TLRectangle>(drive)->SetBoundsRect(c.body);
        auto* piston = element<TLPiston>(drive);
        piston->SetBoundsRect(c.piston);
        piston->SetMoveDirection(c.direction);
        // Called once the body and the piston are both in place, so that the cylinder's box takes
        // in both before the marker is made.
        drive->UpdateBounds();
        TLBaseMarker* marker = TLBaseMarker::CreateOnCylinder(TLClass::Of<TLCylinderSwitchMarker>(), drive,
                                                              Elements::mtBoth, c.position, &draft);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetRodEndPoint(), c.corner);
        // The box is compared through child 0, so this first makes sure that the turn has left the
        // rectangle there.
        ASSERT_TRUE(qobject_cast<TLRectangle*>(marker->GetChild(0)));
        EXPECT_EQ(marker->GetChild(0)->GetBoundsRect(), c.box);
    }
}

TEST_F(MarkerTest, AMarkerKeepsOneSwitchOfItsKindAndShowsItsPartNumber) {
    auto* marker = element<TLPistonSwitchMarker>(cylinder);
    // Builds the figure first, since the part numbers checked below are shown in its label.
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
    // Attaching works from the marker's side as well. The new switch replaces the old one, which
    // must lose its own link too, or it would still count as attached.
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
    // The marker stands at 50. It lies between 30 and 60 and again between 80 and 40, so those two
    // steps operate the switch, in either direction. From 60 to 80 and from 40 to 20 it is not
    // passed, and the switch drops out again.
    const struct {
        double stroke;
        bool operated;
    } strokes[] = {{30, false}, {60, true}, {80, false}, {40, true}, {20, false}};
    for (const auto& s : strokes) {
        marker->TrackStroke(s.stroke);
        EXPECT_EQ(limit->GetOperated(), s.operated) << s.stroke;
        // TrackStroke only sets the operated flag. The switch takes it over as its active state in
        // Simulate, so this step has to follow each stroke.
        limit->Simulate();
        EXPECT_EQ(limit->GetActive(), s.operated) << s.stroke;
    }
}
