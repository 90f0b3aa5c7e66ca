// What only the LIBAD4 boxes do; what every family does alike is tested in
// tests/ioplugins/common/IOObjectFamilies_test.cpp.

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

TEST_F(KvIOObjectTest, OpenPollAndCloseMakeExactlyTheseDeviceCalls) {
    Scan({0, 2});
    // Drops the calls of the probe, so the exact list below starts with the open.
    m_device.ClearCalls();
    OpenAndPoll(1, 2);

    // Outputs 0 and 7: the logical byte 129 reaches the device inverted.
    m_object->WriteOutputs(1, {true, false, false, false, false, false, false, true});
    // 129 ^ 255 = 126. Waiting for it ensures that the polling has sent the byte before the unit
    // is closed; otherwise it could be missing from the list.
    EXPECT_TRUE(m_device.WaitForOutput(2, 126, Limit));
    EXPECT_EQ(m_object->UnitAt(1)->Output(), 126);

    // Input line 3 active: the device reads it low.
    m_device.SetInput(2, 0xF7);
    AwaitPoll(2);
    EXPECT_TRUE(m_object->ReadInput(1, 3));
    EXPECT_FALSE(m_object->ReadInput(1, 2));
    EXPECT_EQ(Inputs(1), (TIOBits{false, false, false, true, false, false, false, false}));

    m_object->CloseUnit(1);
    // The order is part of the check: both directions are set before the first output, 255 turns
    // all outputs off before 126 is sent, and closing sends 255 again before the handle goes.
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

TEST_F(KvIOObjectTest, AFailedOpenStartsNothing) {
    Scan({0, 2});
    m_device.ClearCalls();
    // Set after the scan, so the probe has found the box and only the later open fails.
    m_device.FailOpens(2, -155);
    EXPECT_FALSE(m_object->OpenUnit(1));
    // The unit reports its own code -103; the library's -155 is not passed on.
    EXPECT_EQ(m_object->UnitAt(1)->ErrorCode(), -103);
    EXPECT_STREQ(m_object->UnitAt(1)->ErrorText(), "Fehler beim öffnen des Gerätes aufgetreten");
    EXPECT_FALSE(m_object->UnitAt(1)->IsOpen());
    // The failed open is the only call: no direction, no output and no close follow it.
    EXPECT_EQ(m_device.Calls(), std::vector<std::string>{"ad_open(mempiousb:2)=-155"});
    EXPECT_EQ(m_device.Reads(2), 0);

    // A failed open leaves the unit usable, and the next attempt succeeds without a rescan.
    m_device.OpenNormally(2);
    OpenAndPoll(1, 2);
    m_object->CloseUnit(1);
}

TEST_F(KvIOObjectTest, AFailedReadCountsAsAllInputsInactive) {
    Scan({0});
    OpenAndPoll(0, 0);
    // All lines low means all inputs active in inverted logic. Starting from there makes the drop
    // to inactive visible once the reads fail.
    m_device.SetInput(0, 0x00);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), (TIOBits{true, true, true, true, true, true, true, true}));
    m_device.FailReads(0, -1);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), TIOBits{});
    m_object->CloseUnit(0);
}

TEST(KvErrorTextTest, EveryCodeHasItsText) {
    // -155 is listed as unknown because the texts cover only 0 and the unit's own codes -101 to
    // -103.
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
