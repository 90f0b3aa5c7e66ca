// An internal connection binds the connectors whose reference numbers are its indices, is written with its
// two indices, and is read by the program's reader under the object that holds it, which takes it over.

#include "model/elements/ElementInterfaces.h"
#include "model/elements/InternalConnection.h"

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/elements/ElementReader.h"
#include "tests/support/model/TestValvePosition.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A connector known only by its reference number.
class NumberedConnector : public IReferenceConnector {
public:
    explicit NumberedConnector(int number) : m_number(number) {}
    ~NumberedConnector() override = default;

    int GetReferenceConnection() const override { return m_number; }
    // There is no real connector behind the number, so the binding has to work with the interface
    // and its number alone.
    TLBaseConnector* GetConnector() override { return nullptr; }
    void SetReferenceConnection(int value) override { m_number = value; }

private:
    int m_number;
};

// The two indices say what the connection asks for, and the bound numbers say what it must hold
// after every connector has been offered in the given order.
struct Binding {
    int fromIndex;
    int toIndex;
    std::vector<int> connectors; // reference numbers, in the order they are bound
    int boundFrom;               // the number bound as From; -1: none
    int boundTo;
};

void PrintTo(const Binding& binding, std::ostream* out) {
    *out << "from " << binding.fromIndex << " to " << binding.toIndex;
}

// In the pair 3 and 3, a single connector has to serve both ends. For 1 and 4 nothing matches and
// both ends stay empty. In the last case 0 is an ordinary number and not a mark for "unset", and
// offering a second connector numbered 0 must not disturb the result.
const Binding bindings[] = {
    {2, 5, {1, 2, 3, 5}, 2, 5}, {5, 2, {1, 2, 3, 5}, 5, 2}, {3, 3, {3}, 3, 3},
    {1, 4, {2, 3}, -1, -1},     {0, 7, {0, 7, 0}, 0, 7},
};

// An unbound end is given as -1, a number that no connector in the table has, so it cannot be
// mistaken for a bound one.
int numberOf(const IReferenceConnector* connector) {
    return connector ? connector->GetReferenceConnection() : -1;
}

class InternalConnectionBinding : public testing::TestWithParam<Binding> {};

} // namespace

TEST_P(InternalConnectionBinding, TakesTheConnectorsWithItsIndices) {
    const auto connection = CreateOwned<TLInternalConnection>(nullptr);
    connection->SetFromIndex(GetParam().fromIndex);
    connection->SetToIndex(GetParam().toIndex);
    // The vector is filled completely before the first address is handed out. Binding inside the
    // filling loop would leave the connection with dangling pointers as soon as the vector grew.
    std::vector<NumberedConnector> connectors;
    for (int number : GetParam().connectors)
        connectors.emplace_back(number);
    // Setting the indices alone binds nothing. The ends are filled only by BindConnector.
    EXPECT_EQ(connection->GetFrom(), nullptr);
    EXPECT_EQ(connection->GetTo(), nullptr);
    // The loop variable must be a reference, because the connection keeps the address beyond the
    // single pass.
    for (NumberedConnector& connector : connectors)
        connection->BindConnector(&connector);
    EXPECT_EQ(numberOf(connection->GetFrom()), GetParam().boundFrom);
    EXPECT_EQ(numberOf(connection->GetTo()), GetParam().boundTo);
}

INSTANTIATE_TEST_SUITE_P(Indices, InternalConnectionBinding, testing::ValuesIn(bindings),
                         [](const testing::TestParamInfo<Binding>& paramInfo) {
                             // The index at the end keeps names unique even if two cases share
                             // both indices. The first case becomes From2To5_0.
                             return "From" + std::to_string(paramInfo.param.fromIndex) + "To" +
                                    std::to_string(paramInfo.param.toIndex) + "_" +
                                    std::to_string(paramInfo.index);
                         });

TEST(InternalConnection, IsWrittenWithItsTwoIndices) {
    const auto connection = CreateOwned<TLInternalConnection>(nullptr);
    connection->SetFromIndex(3);
    connection->SetToIndex(1);
    TLCadWriter writer;
    writer.WriteObject(connection.get());
    // The connection has no name, so its first line gives the class alone, without the "name:"
    // part that named shapes have.
    EXPECT_EQ(writer.GetText(), "object TLInternalConnection\r\n"
                                "  FromIndex = 3\r\n"
                                "  ToIndex = 1\r\n"
                                "end\r\n");
}

namespace {

// The connection from 2 to 4 stands before the one from 1 to 3, so sorting by index on the way
// through would show. The text is both input and expected output, so it has to list every key the
// writer gives for the holder.
const QString positionText = QStringLiteral("object Position1: TLTestValvePosition\r\n"
                                            "  Locked = False\r\n"
                                            "  Visible = True\r\n"
                                            "  BrushColor = clWhite\r\n"
                                            "  BrushStyle = bsClear\r\n"
                                            "  PenColor = clBlack\r\n"
                                            "  PenMode = pmCopy\r\n"
                                            "  PenStyle = psSolid\r\n"
                                            "  PenWidth = 300000\r\n"
                                            "  object TLInternalConnection\r\n"
                                            "    FromIndex = 2\r\n"
                                            "    ToIndex = 4\r\n"
                                            "  end\r\n"
                                            "  object TLInternalConnection\r\n"
                                            "    FromIndex = 1\r\n"
                                            "    ToIndex = 3\r\n"
                                            "  end\r\n"
                                            "end\r\n");

} // namespace

TEST(InternalConnectionReading, IsCreatedUnderItsHolderAndWrittenBackAsRead) {
    // The holder's class must be registered first, as the reader looks it up by the name in the
    // text.
    RegisterTestValvePosition();
    const auto root = CreateOwned<TLHelpShape>();
    ZelReaderClass()(false)->ReadFromText(root.get(), positionText);
    ASSERT_EQ(root->ChildCount(), 1);
    auto* position = qobject_cast<TLTestValvePosition*>(root->GetChild(0));
    ASSERT_NE(position, nullptr);
    // The holder collects the connections in its own list, in the order of the text. Writing goes
    // through the holder, so the last comparison also shows that it gives them out again.
    ASSERT_EQ(position->connections.size(), 2u);
    const TLInternalConnection& first = *position->connections.front();
    EXPECT_EQ(first.GetOwner(), position);
    EXPECT_EQ(first.GetFromIndex(), 2);
    EXPECT_EQ(first.GetToIndex(), 4);
    TLCadWriter writer;
    writer.WriteObject(position);
    EXPECT_EQ(writer.GetText(), positionText);
}
