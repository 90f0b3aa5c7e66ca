// Fluid ports: the keys each kind writes after the connector base and their defaults, values read back,
// the class names of old files, the valve port's number, the direction of a directed port turning with the
// shape, and the pipe a port binds at reset.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "model/fluid/Connector.h"
#include "tests/model/elements/ShapeTurns.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/TestFluidElements.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Gives the kinds one function signature, so that a plain function pointer can stand in the
// portKinds table. The port gets no parent, so the caller owns it and wraps it in TLOwned.
template <class T> TLShape* create(ILDraft* draft) {
    return TLBase::Create<T>(nullptr, draft, QString());
}

// The keys of the object's own lines (not those of its children), in writing order.
QStringList writtenKeys(TLShape* shape) {
    TLCadWriter writer;
    writer.WriteObject(shape);
    // Exactly two spaces must stand before the key. A child's line is indented deeper, so its
    // third character is a space and \w+ fails there; the "object" and "end" lines have no such
    // indent and drop out too.
    static const QRegularExpression ownLine(QStringLiteral("^  (\\w+) = "));
    QStringList keys;
    for (const QString& line : writer.GetText().split(QStringLiteral("\r\n")))
        if (const QRegularExpressionMatch match = ownLine.match(line); match.hasMatch())
            keys.append(match.captured(1));
    return keys;
}

QString writtenText(TLShape* shape) {
    TLCadWriter writer;
    writer.WriteObject(shape);
    return writer.GetText();
}

// The order counts as much as the names, since the test compares whole lists. A key added to the
// connector base has to be entered here at the place where it is written.
const QStringList connectorKeys = {
    QStringLiteral("Locked"),      QStringLiteral("Visible"),        QStringLiteral("BrushColor"),
    QStringLiteral("BrushStyle"),  QStringLiteral("PenColor"),       QStringLiteral("PenMode"),
    QStringLiteral("PenStyle"),    QStringLiteral("PenWidth"),       QStringLiteral("Identification"),
    QStringLiteral("ReferenceX"),  QStringLiteral("ReferenceY"),     QStringLiteral("Version"),
    QStringLiteral("ElementType"), QStringLiteral("ConnectionText"), QStringLiteral("ConnectIdent")};

// One row of the table that drives the PortKeys tests. The name also becomes part of the test's
// name, so it must be unique and consist of letters, digits or underscores.
struct PortKind {
    const char* name;
    TLShape* (*create)(ILDraft* draft);
    QStringList ownKeys;
    QStringList ownDefaults; // the lines of the own keys as a new port writes them
};

// GoogleTest finds this through argument-dependent lookup when it reports a parameter, so it has
// to stay in the namespace of PortKind.
void PrintTo(const PortKind& kind, std::ostream* out) {
    *out << kind.name;
}

const PortKind portKinds[] = {
    {"Connector", create<TLConnector>, {}, {}},
    {"PneumaticConnector", create<TLPneumaticConnector>, {}, {}},
    {"HydraulicConnector", create<TLHydraulicConnector>, {}, {}},
    {"ValveConnector",
     create<TLValveConnector>,
     {QStringLiteral("ReferenceConnection")},
     {QStringLiteral("ReferenceConnection = -1")}},
    {"SinkConnector",
     create<TLSinkConnector>,
     {QStringLiteral("ReferenceConnection")},
     {QStringLiteral("ReferenceConnection = -1")}},
    {"DirectedConnector",
     create<TLDirectedConnector>,
     {QStringLiteral("ActionDirection")},
     {QStringLiteral("ActionDirection = mdRight")}},
    {"CylinderConnector",
     create<TLCylinderConnector>,
     {QStringLiteral("ActionDirection")},
     {QStringLiteral("ActionDirection = mdRight")}},
};

class PortKeys : public testing::TestWithParam<PortKind> {
protected:
    FakeDraft draft;
};

} // namespace

TEST_P(PortKeys, FollowTheKeysOfTheConnectorBase) {
    const TLOwned<TLShape> port(GetParam().create(&draft));
    // Equality of the lists also fails on a surplus key or when a kind's own key is written among
    // those of the base. For the first three kinds ownKeys is empty and the base list alone must
    // come out.
    EXPECT_EQ(writtenKeys(port.get()), connectorKeys + GetParam().ownKeys);
}

TEST_P(PortKeys, WriteTheirDefaults) {
    const TLOwned<TLShape> port(GetParam().create(&draft));
    const QString text = writtenText(port.get());
    // The indent and the line end belong to the search text: without the line end,
    // "ReferenceConnection = -1" would also be found in "ReferenceConnection = -12". Kinds without
    // own keys have nothing to check here.
    for (const QString& line : GetParam().ownDefaults)
        EXPECT_TRUE(text.contains(QStringLiteral("  ") + line + QStringLiteral("\r\n")))
            << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PortKeys, testing::ValuesIn(portKinds),
                         [](const testing::TestParamInfo<PortKind>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// --- Reading ---

namespace {

class PortReading : public testing::Test {
protected:
    void SetUp() override { RegisterTestFluidElements(); }

    // Reads the text into the emptied root and returns the single shape found there, or null if
    // there is none or more than one. The shape is a child of root and the next call clears it, so
    // a test must finish with one result before it reads again.
    TLShape* read(const QString& text) {
        root->ClearChildren();
        root->GetReaderClass()(false)->ReadFromText(root.get(), text);
        return root->ChildCount() == 1 ? root->GetChild(0) : nullptr;
    }

    FakeDraft draft;
    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
};

} // namespace

TEST_F(PortReading, ValuesWrittenAreReadBack) {
    const TLOwned<TLValveConnector> valvePort = CreateOwned<TLValveConnector>(nullptr, &draft, QString());
    // 3 differs from the default of -1, so a key lost in writing or reading would show up. The
    // directed port below uses mdBottom against its default mdRight for the same reason.
    valvePort->SetReferenceConnection(3);
    // qobject_cast passes null through, so the one assertion below covers both a failed read and a
    // port of the wrong class.
    auto* valveRead = qobject_cast<TLValveConnector*>(read(writtenText(valvePort.get())));
    ASSERT_NE(valveRead, nullptr);
    EXPECT_EQ(valveRead->GetReferenceConnection(), 3);

    const TLOwned<TLDirectedConnector> directed =
        CreateOwned<TLDirectedConnector>(nullptr, &draft, QString());
    directed->SetActionDirection(mdBottom);
    auto* directedRead = qobject_cast<TLDirectedConnector*>(read(writtenText(directed.get())));
    ASSERT_NE(directedRead, nullptr);
    EXPECT_EQ(directedRead->GetActionDirection(), mdBottom);
}

// The first two rows are names that become another class on reading; the last two must stay as
// they are.
TEST_F(PortReading, OldClassNamesAreReadAsTheirSuccessors) {
    const struct {
        const char* writtenClass;
        const char* readClass;
    } cases[] = {
        {"TLConnector", "TLPneumaticConnector"},
        {"TLCylinderConnector", "TLDirectedConnector"},
        {"TLPneumaticConnector", "TLPneumaticConnector"},
        {"TLDirectedConnector", "TLDirectedConnector"},
    };
    for (const auto& c : cases) {
        // The text holds a single key, so that the check of ConnectIdent proves the values are
        // still read when the class has been exchanged.
        const TLShape* port = read(QStringLiteral("object P: %1\r\n  ConnectIdent = ciA\r\nend\r\n")
                                       .arg(QString::fromLatin1(c.writtenClass)));
        ASSERT_NE(port, nullptr) << c.writtenClass;
        // Compares the exact class name, because a cast would also accept a class derived from the
        // expected one.
        EXPECT_STREQ(port->metaObject()->className(), c.readClass);
        EXPECT_EQ(qobject_cast<const TLBaseConnector*>(port)->GetConnectIdent(), Elements::ciA);
    }
}

// --- The valve port's number ---

TEST(ValvePort, IsAReferenceConnectorThatNamesItself) {
    FakeDraft draft;
    const TLOwned<TLSinkConnector> port = CreateOwned<TLSinkConnector>(nullptr, &draft, QString());
    auto* reference = dynamic_cast<IReferenceConnector*>(port.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetReferenceConnection(), -1);
    // The number is written through the interface and read through the port, which shows that both
    // reach the same value.
    reference->SetReferenceConnection(1);
    EXPECT_EQ(port->GetReferenceConnection(), 1);
    EXPECT_EQ(reference->GetConnector(), port.get());
    // The counterpart: a port without a reference number must not offer the interface. The
    // temporary port lives until the end of this statement.
    EXPECT_FALSE(CreateOwned<TLPneumaticConnector>(nullptr, &draft, QString())
                     ->SupportsInterface<IReferenceConnector>());
}

// --- The direction of a directed port ---

namespace {

using DirectionTurn = SideTurn<TMoveDirection>;

// Left 0, top 1, right 2, bottom 3; turning left is counter-clockwise on the screen.
const DirectionTurn directionTurns[] = {
    {Turn::FlipHorizontal, mdLeft, mdRight}, {Turn::FlipHorizontal, mdRight, mdLeft},
    {Turn::FlipHorizontal, mdTop, mdTop},    {Turn::FlipHorizontal, mdBottom, mdBottom},
    {Turn::FlipVertical, mdTop, mdBottom},   {Turn::FlipVertical, mdBottom, mdTop},
    {Turn::FlipVertical, mdLeft, mdLeft},    {Turn::FlipVertical, mdRight, mdRight},
    {Turn::RotateLeft, mdLeft, mdBottom},    {Turn::RotateLeft, mdTop, mdLeft},
    {Turn::RotateLeft, mdRight, mdTop},      {Turn::RotateLeft, mdBottom, mdRight},
    {Turn::RotateRight, mdLeft, mdTop},      {Turn::RotateRight, mdTop, mdRight},
    {Turn::RotateRight, mdRight, mdBottom},  {Turn::RotateRight, mdBottom, mdLeft},
};

// Runs the sixteen rows of directionTurns, four turns by four directions, against a port whose
// direction is set before the turn.
class ActionDirectionTurn : public testing::TestWithParam<DirectionTurn> {
protected:
    void SetUp() override {
        // The rectangle lies off the origin and is not square, so a turn really changes the bounds
        // as well as the direction.
        port->SetBoundsRect({kMillimetre, kMillimetre, 4 * kMillimetre, 2 * kMillimetre});
        port->SetActionDirection(GetParam().before);
    }

    FakeDraft draft;
    const TLOwned<TLCylinderConnector> port = CreateOwned<TLCylinderConnector>(nullptr, &draft, QString());
};

} // namespace

TEST_P(ActionDirectionTurn, TurnsWithTheShape) {
    ApplyTurn(*port, GetParam().turn);
    EXPECT_EQ(port->GetActionDirection(), GetParam().after);
}

// Only the element is turned here. The port is its child, so the new direction shows that the turn
// is handed down to the children.
TEST_P(ActionDirectionTurn, TurnsWithTheElementThatOwnsThePort) {
    const TLOwned<TLZelElement> element = CreateOwned<TLZelElement>(nullptr, &draft, QString());
    element->SetBoundsRect({0, 0, 6 * kMillimetre, 3 * kMillimetre});
    auto* owned = TLBase::Create<TLDirectedConnector>(element.get(), &draft, QString());
    owned->SetActionDirection(GetParam().before);
    ApplyTurn(*element, GetParam().turn);
    EXPECT_EQ(owned->GetActionDirection(), GetParam().after);
}

// The lock must hold back the direction too. Four rows cannot show this because before and after
// are equal, such as mdTop under FlipHorizontal; the other twelve can.
TEST_P(ActionDirectionTurn, StaysWithALockedShape) {
    port->SetLocked(true);
    ApplyTurn(*port, GetParam().turn);
    EXPECT_EQ(port->GetActionDirection(), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(FlipsAndTurns, ActionDirectionTurn, testing::ValuesIn(directionTurns),
                         SideTurnName<TMoveDirection>);

// --- The pipe at the port ---

namespace {

class PortPipe : public testing::Test {
protected:
    // A pneumatic port at (x, 0) whose link point a line leaves in direction.
    TLConnector* port(int x, TLinkDirection direction) {
        auto* created = TLBase::Create<TLConnector>(layer, &draft, QString());
        created->SetElementType(etPneumatic);
        // This link point is the one that the tests take from GetLinkPoint to join two ports.
        TLLinkPoint::CreateAt(created, &draft, x, 0, direction);
        return created;
    }

    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    // Members are initialised in the order of declaration, so layer has to stay below layerOwner,
    // from which it takes its pointer.
    TLLayer* layer = layerOwner.get();
};

} // namespace

// Without a pipe there is nowhere to store a value: the writes of 70 and 3 vanish, and the level
// reads 0 rather than the 10 of a pipe after its reset.
TEST_F(PortPipe, APortWithoutAPipeReadsZeroAndIgnoresWrites) {
    TLConnector* open = port(0, ldRight);
    open->ResetSimulation();
    EXPECT_EQ(open->GetLine(), nullptr);
    open->SetLevel(70);
    open->SetAuxiliaryValue(3);
    EXPECT_EQ(open->GetLevel(), 0);
    EXPECT_EQ(open->GetPressure(), 0);
}

// The two ports are joined just as in the next test, but by the general line class. The reset must
// look at the kind of line, not merely at whether one is attached.
TEST_F(PortPipe, APlainLinkLineIsNoPipe) {
    TLConnector* a = port(0, ldRight);
    TLConnector* b = port(20 * kMillimetre, ldLeft);
    ASSERT_NE(TLLinkLine::CreateBetween(layer, &draft, a->GetLinkPoint(), b->GetLinkPoint()), nullptr);
    a->ResetSimulation();
    EXPECT_EQ(a->GetLine(), nullptr);
    EXPECT_EQ(a->GetLevel(), 0);
}

TEST_F(PortPipe, BothEndsOfAPipeReadAndWriteItsValues) {
    TLConnector* a = port(0, ldRight);
    TLConnector* b = port(20 * kMillimetre, ldLeft);
    TLZELLinkLine* pipe = TLZELLinkLine::CreateBetween(layer, &draft, a->GetLinkPoint(), b->GetLinkPoint());
    // Puts the pipe at its starting level, read as 10 below. The ports hold no level of their own;
    // their resets only bind them to the pipe.
    pipe->ResetSimulationValues();
    a->ResetSimulation();
    b->ResetSimulation();
    EXPECT_EQ(a->GetLine(), pipe);
    EXPECT_EQ(b->GetLine(), pipe);
    EXPECT_EQ(a->GetLevel(), 10);
    // Written at one end and read at the other, since the level lives in the shared pipe. Pressure
    // is a tenth of the level, so 65 reads as 6.5, and LevelFromPressure goes the other way, from
    // 7 to 70.
    b->SetLevel(65);
    EXPECT_EQ(a->GetLevel(), 65);
    EXPECT_EQ(a->GetPressure(), 6.5);
    a->SetAuxiliaryValue(0.25);
    EXPECT_EQ(pipe->GetAuxiliaryValue(), 0.25);
    EXPECT_EQ(TLConnector::LevelFromPressure(7), 70);
}

TEST_F(PortPipe, AResetWithoutThePipeDropsIt) {
    TLConnector* a = port(0, ldRight);
    TLConnector* b = port(20 * kMillimetre, ldLeft);
    TLZELLinkLine* pipe = TLZELLinkLine::CreateBetween(layer, &draft, a->GetLinkPoint(), b->GetLinkPoint());
    a->ResetSimulation();
    ASSERT_EQ(a->GetLine(), pipe);
    // The pipe is freed while the port is still bound to it. GetLine must turn null at once,
    // before another reset, and the reset that follows must find no new pipe.
    pipe->Free();
    EXPECT_EQ(a->GetLine(), nullptr); // not left dangling after the pipe is gone
    a->ResetSimulation();
    EXPECT_EQ(a->GetLine(), nullptr);
}
