#include "IOObjectFixture.h"
#include "ioplugins/common/ShortString.h"
#include "ioplugins/kv/IOObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KvIOObjectTest : public IOObjectFixture<kv::TZelIOObject> {
protected:
    KvIOObjectTest() : IOObjectFixture(Libad4StandIn()) {}
};

TEST_F(KvIOObjectTest, WithoutBoxesThereAreNoUnitsButADriverName) {
    Scan({});
    EXPECT_TRUE(m_object->IsLibraryLoaded());
    EXPECT_EQ(m_object->GetUnitCount(), 0);
    TShortString name{};
    m_object->GetDriverName(name);
    EXPECT_EQ(ShortStringBytes(name), "KARVO");
}

TEST_F(KvIOObjectTest, ScanProbesTheTenBoxesAndKeepsThoseFound) {
    Scan({0, 2});
    std::vector<std::string> expected;
    for (int n = 0; n < 10; ++n) {
        const std::string name = "mempiousb:" + std::to_string(n);
        if (n == 0 || n == 2) {
            expected.push_back("ad_open(" + name + ")=" + std::to_string(100 + n));
            expected.push_back("ad_close(" + std::to_string(100 + n) + ")=0");
        } else {
            expected.push_back("ad_open(" + name + ")=-1");
        }
    }
    EXPECT_EQ(m_device.Calls(), expected);

    ASSERT_EQ(m_object->GetUnitCount(), 2);
    TShortString name{};
    m_object->GetUnitName(1, name);
    EXPECT_EQ(ShortStringBytes(name), "mempiousb:2");
    EXPECT_EQ(IndexOf("mempiousb:0"), 0);
    EXPECT_EQ(IndexOf("mempiousb:2"), 1);
    EXPECT_EQ(IndexOf("MEMPIOUSB:2"), -1);
    EXPECT_EQ(IndexOf("mempiousb:1"), -1);
    EXPECT_EQ(m_object->UnitAt(1)->ErrorCode(), ErrorNone);
}

TEST_F(KvIOObjectTest, OpenPollAndCloseMakeExactlyTheseDeviceCalls) {
    Scan({0, 2});
    m_device.ClearCalls();
    OpenAndPoll(1, 2);

    // Outputs 0 and 7: the logical byte 129 reaches the device inverted.
    m_object->WriteOutputs(1, {true, false, false, false, false, false, false, true});
    EXPECT_TRUE(m_device.WaitForOutput(2, 126, Limit));
    EXPECT_EQ(m_object->UnitAt(1)->Output(), 126);

    // Input line 3 active: the device reads it low.
    m_device.SetInput(2, 0xF7);
    AwaitPoll(2);
    EXPECT_TRUE(m_object->ReadInput(1, 3));
    EXPECT_FALSE(m_object->ReadInput(1, 2));
    EXPECT_EQ(Inputs(1), (TIOBits{false, false, false, true, false, false, false, false}));

    m_object->CloseUnit(1);
    EXPECT_EQ(WithoutRepeats(m_device.Calls()), (std::vector<std::string>{
                                                    "ad_open(mempiousb:2)=102",
                                                    "ad_set_line_direction(102,1,255)=0",
                                                    "ad_set_line_direction(102,2,0)=0",
                                                    "ad_digital_out(102,2,255)=0",
                                                    "ad_digital_out(102,2,126)=0",
                                                    "ad_digital_out(102,2,255)=0",
                                                    "ad_close(102)=0",
                                                }));
    EXPECT_EQ(m_device.ReaderThreads(2), 1);
    EXPECT_FALSE(m_object->UnitAt(1)->IsOpen());
    EXPECT_EQ(m_object->UnitAt(1)->ErrorCode(), ErrorNone);
    EXPECT_EQ(Inputs(1), TIOBits{});
}

TEST_F(KvIOObjectTest, SingleOutputBitsKeepTheOthers) {
    Scan({0});
    OpenAndPoll(0, 0);
    m_object->WriteOutputs(0, {true, false, false, false, false, false, false, true});
    m_object->WriteOutput(0, 2, true); // logical 133
    EXPECT_TRUE(m_device.WaitForOutput(0, 122, Limit));
    m_object->WriteOutput(0, 7, false); // logical 5
    EXPECT_TRUE(m_device.WaitForOutput(0, 250, Limit));
    m_object->CloseUnit(0);
}

TEST_F(KvIOObjectTest, BitIndexOutsideTheByteIsNeutral) {
    Scan({0});
    OpenAndPoll(0, 0);
    m_device.SetInput(0, 0x00); // every input line active
    AwaitPoll(0);
    for (int bit : {-1, 8, 1000}) {
        EXPECT_FALSE(m_object->ReadInput(0, bit)) << bit;
        m_object->WriteOutput(0, bit, true);
        EXPECT_EQ(m_object->UnitAt(0)->Output(), 255) << bit;
        EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), ErrorNone) << bit;
    }
    EXPECT_TRUE(m_object->ReadInput(0, 7));
    m_object->CloseUnit(0);
}

TEST_F(KvIOObjectTest, OpeningTwiceFailsAndKeepsOneThread) {
    Scan({0});
    OpenAndPoll(0, 0);
    EXPECT_FALSE(m_object->OpenUnit(0));
    EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), -101);
    EXPECT_STREQ(m_object->UnitAt(0)->ErrorText(), "Gerät bereits geöffnet");
    AwaitPoll(0);
    EXPECT_EQ(m_device.ReaderThreads(0), 1);
    const auto calls = m_device.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ad_open(mempiousb:0)=100"), 2); // probe and open
    m_object->CloseUnit(0);
}

TEST_F(KvIOObjectTest, OperationsOnAClosedUnitOnlySetTheErrorCode) {
    Scan({0});
    m_device.ClearCalls();
    m_object->CloseUnit(0);
    EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), -102);
    EXPECT_STREQ(m_object->UnitAt(0)->ErrorText(), "Gerät ist nicht geöffnet");
    m_object->UnitAt(0)->SetError(ErrorNone);
    EXPECT_FALSE(m_object->ReadInput(0, 1));
    EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), -102);
    m_object->WriteOutputs(0, {true, true, true, true, true, true, true, true});
    EXPECT_EQ(m_object->UnitAt(0)->Output(), 255);
    EXPECT_EQ(Inputs(0), TIOBits{});
    EXPECT_TRUE(m_device.Calls().empty());
}

TEST_F(KvIOObjectTest, AFailedOpenStartsNothing) {
    Scan({0, 2});
    m_device.ClearCalls();
    m_device.FailOpens(2, -155);
    EXPECT_FALSE(m_object->OpenUnit(1));
    EXPECT_EQ(m_object->UnitAt(1)->ErrorCode(), -103);
    EXPECT_STREQ(m_object->UnitAt(1)->ErrorText(), "Fehler beim öffnen des Gerätes aufgetreten");
    EXPECT_FALSE(m_object->UnitAt(1)->IsOpen());
    EXPECT_EQ(m_device.Calls(), std::vector<std::string>{"ad_open(mempiousb:2)=-155"});
    EXPECT_EQ(m_device.Reads(2), 0);

    m_device.OpenNormally(2);
    OpenAndPoll(1, 2);
    m_object->CloseUnit(1);
}

TEST_F(KvIOObjectTest, AFailedReadCountsAsAllInputsInactive) {
    Scan({0});
    OpenAndPoll(0, 0);
    m_device.SetInput(0, 0x00);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), (TIOBits{true, true, true, true, true, true, true, true}));
    m_device.FailReads(0, -1);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), TIOBits{});
    m_object->CloseUnit(0);
}

TEST_F(KvIOObjectTest, RescanDropsTheOldUnits) {
    Scan({0, 2});
    OpenAndPoll(1, 2);
    m_device.SetPresent(0, false);
    m_device.SetPresent(2, false);
    m_device.SetPresent(1, true);
    m_device.ClearCalls();
    m_object->Rescan();
    // The open unit was turned off and closed before the library went.
    const auto calls = WithoutRepeats(m_device.Calls());
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ad_digital_out(102,2,255)=0");
    EXPECT_EQ(calls[1], "ad_close(102)=0");
    ASSERT_EQ(m_object->GetUnitCount(), 1);
    EXPECT_EQ(m_object->UnitAt(0)->Name(), "mempiousb:1");
    m_object->Rescan();
    EXPECT_EQ(m_object->GetUnitCount(), 1);
}

TEST_F(KvIOObjectTest, FreeingTheObjectClosesOpenUnits) {
    Scan({3});
    OpenAndPoll(0, 3);
    m_device.ClearCalls();
    m_object.reset();
    const auto calls = WithoutRepeats(m_device.Calls());
    EXPECT_EQ(calls, (std::vector<std::string>{"ad_digital_out(103,2,255)=0", "ad_close(103)=0"}));
}

TEST(KvErrorTextTest, EveryCodeHasItsText) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Keine Fehler"},
        {-101, "Gerät bereits geöffnet"},
        {-102, "Gerät ist nicht geöffnet"},
        {-103, "Fehler beim öffnen des Gerätes aufgetreten"},
        {-104, "Unbekannter Fehler"},
        {-155, "Unbekannter Fehler"},
        {1, "Unbekannter Fehler"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_STREQ(kv::UnitErrorText(code), text) << code;
}

} // namespace
