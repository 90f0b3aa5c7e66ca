// What only the UDIOSAPI boxes do; what every family does alike is tested in
// tests/ioplugins/common/IOObjectFamilies_test.cpp.

#include "IOObjectFixture.h"
#include "ioplugins/common/ShortString.h"
#include "ioplugins/qm/IOObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class QmIOObjectTest : public IOObjectFixture<qm::TZelIOObject> {
protected:
    QmIOObjectTest() : IOObjectFixture(UdiosapiStandIn()) {}
};

TEST_F(QmIOObjectTest, AUnitIsNamedWithoutTheLocationOfItsPath) {
    Scan({0, 2});
    ASSERT_EQ(m_object->GetUnitCount(), 2);
    EXPECT_EQ(m_object->UnitAt(1)->Name(), "iUSBDIO88;2");
    // The path is what the library is opened with; the name is the same string without
    // "LOCAL;USB;".
    EXPECT_EQ(m_object->UnitAt(1)->Path(), "LOCAL;USB;iUSBDIO88;2");
    EXPECT_EQ(m_object->IndexOfUnit(ShortStringFromBytes("iUSBDIO88;0")), 0);
    // Units are looked up by name only, so the full path of a box that exists finds nothing.
    EXPECT_EQ(m_object->IndexOfUnit(ShortStringFromBytes("LOCAL;USB;iUSBDIO88;0")), -1);
}

TEST_F(QmIOObjectTest, AProbeGivingHandleZeroFindsNoBox) {
    // Set before the scan, so it is the probe of box 0 that gets handle 0, although the box counts
    // as present.
    m_device.FailOpens(0, 0);
    Scan({0, 1});
    ASSERT_EQ(m_object->GetUnitCount(), 1);
    EXPECT_EQ(m_object->UnitAt(0)->Name(), "iUSBDIO88;1");
    const auto calls = m_device.Calls();
    EXPECT_EQ(calls.front(), "IOS_OPEN(LOCAL;USB;iUSBDIO88;0)=0");
    // Handle 0 is not a handle to give back, so the probe must not try to close it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "IOS_CLOSE(0)=-155"), 0);
}

TEST_F(QmIOObjectTest, OpenPollAndCloseMakeExactlyTheseDeviceCalls) {
    Scan({0, 2});
    m_device.ClearCalls();
    // Unit 1 is box 2, with handle 1002 in the calls below.
    OpenAndPoll(1, 2);

    // Not inverted: the logical byte 129 reaches the device as it is.
    m_object->WriteOutputs(1, {true, false, false, false, false, false, false, true});
    // The polling sends the byte, so the test waits for it before going on; closing too early
    // could leave 129 out of the list of calls.
    EXPECT_TRUE(m_device.WaitForOutput(2, 129, Limit));
    // 08 is bit 3 alone, and without inversion a set bit is an active line.
    m_device.SetInput(2, 0x08);
    AwaitPoll(2);
    EXPECT_TRUE(m_object->ReadInput(1, 3));
    EXPECT_FALSE(m_object->ReadInput(1, 2));
    EXPECT_EQ(Inputs(1), (TIOBits{false, false, false, true, false, false, false, false}));

    m_object->CloseUnit(1);
    // The first write clears the outputs before the polling starts; the polling then writes 0 until 129 is
    // pending, and closing writes 0 again.
    EXPECT_EQ(WithoutRepeats(m_device.Calls()), (std::vector<std::string>{
                                                    "IOS_OPEN(LOCAL;USB;iUSBDIO88;2)=1002",
                                                    "IOS_WRITEOUTPUT(1002,0,0)=0",
                                                    "IOS_WRITEOUTPUT(1002,0,129)=0",
                                                    "IOS_WRITEOUTPUT(1002,0,0)=0",
                                                    "IOS_CLOSE(1002)=0",
                                                }));
    // Every read, ReadInput's included, came from the one polling thread.
    EXPECT_EQ(m_device.ReaderThreads(2), 1);
    EXPECT_FALSE(m_object->UnitAt(1)->IsOpen());
    // The handle goes back to 0 on closing, the same value that counts as invalid when an open
    // returns it.
    EXPECT_EQ(m_object->UnitAt(1)->Handle(), 0);
}

TEST_F(QmIOObjectTest, AFailedOpenKeepsTheLibrarysCode) {
    Scan({0, 2});
    m_device.ClearCalls();
    // Set after the scan: the box was found by the probe and is missing only when it is opened.
    m_device.FailOpens(2, -155);
    EXPECT_FALSE(m_object->OpenUnit(1));
    // The library's negative result becomes the unit's error code unchanged, so the text can name
    // the actual cause.
    EXPECT_EQ(m_object->UnitAt(1)->ErrorCode(), -155);
    EXPECT_STREQ(m_object->UnitAt(1)->ErrorText(), "Gerät nicht gefunden");
    // Neither an output nor a close follows, as there is no handle to use.
    EXPECT_EQ(m_device.Calls(), std::vector<std::string>{"IOS_OPEN(LOCAL;USB;iUSBDIO88;2)=-155"});
}

TEST_F(QmIOObjectTest, AnOpenGivingHandleZeroFailsAndStartsNoThread) {
    Scan({0});
    m_device.ClearCalls();
    // The probe has already succeeded with a proper handle, so this affects only the OpenUnit
    // below.
    m_device.FailOpens(0, 0);
    EXPECT_FALSE(m_object->OpenUnit(0));
    // 0 is not a negative error code of the library, so the unit has to recognise it as a failure
    // itself and set a code of its own.
    EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), qm::ErrorInvalidHandle);
    EXPECT_STREQ(m_object->UnitAt(0)->ErrorText(), "Ungültiger Gerätehandle");
    EXPECT_FALSE(m_object->UnitAt(0)->IsOpen());
    // Nothing polls, and closing finds nothing to close.
    m_object->CloseUnit(0);
    // Closing replaces the invalid-handle code with -102, since the unit never counted as open.
    EXPECT_EQ(m_object->UnitAt(0)->ErrorCode(), -102);
    EXPECT_EQ(m_device.Calls(), std::vector<std::string>{"IOS_OPEN(LOCAL;USB;iUSBDIO88;0)=0"});
    // No read at all means that no polling thread was started for the failed open.
    EXPECT_EQ(m_device.Reads(0), 0);
}

TEST_F(QmIOObjectTest, AFailedReadKeepsTheLastInputByte) {
    Scan({0});
    OpenAndPoll(0, 0);
    m_device.SetInput(0, 0x0F);
    AwaitPoll(0);
    m_device.FailReads(0, -104);
    m_device.SetInput(0, 0xF0);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), (TIOBits{true, true, true, true, false, false, false, false}));
    // A result of 0 lets the reads succeed again, and the next poll brings in F0, which had been
    // waiting at the device.
    m_device.FailReads(0, 0);
    AwaitPoll(0);
    EXPECT_EQ(Inputs(0), (TIOBits{false, false, false, false, true, true, true, true}));
    m_object->CloseUnit(0);
}

TEST(QmErrorTextTest, EveryCodeHasItsText) {
    // The last three rows lie outside the known codes: -105 directly after -104, -1 between 0 and
    // -101, and a positive number. All of them get the general text.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Keine Fehler"},
        {-101, "Gerät bereits geöffnet"},
        {-102, "Gerät ist nicht geöffnet"},
        {-103, "Fehler beim öffnen des Gerätes aufgetreten"},
        {-104, "Schreib-/Lesefehler"},
        {-150, "falsche Parameteranzahl"},
        {-151, "Unbekannter Ort für das Gerät"},
        {-152, "Schnittstelle / Treiber unbekannt"},
        {-153, "Gerätetyp unbekannt"},
        {-154, "Fehlerhafte interne Gerätename"},
        {-155, "Gerät nicht gefunden"},
        {-156, "Ungültige Geräteindex"},
        {-157, "Ungültiger Gerätehandle"},
        {-158, "Zu viele Geräte angemeldet"},
        {-200, "Fehlerhafte / falsche Portnummer"},
        {-201, "Anzahl Ports fehlerhaft"},
        {-202, "Bereichsüberschreitung beim Wert"},
        {-210, "Leseoperation abgebrochen"},
        {-211, "Schreiboperation abgebrochen"},
        {-250, "Interner Fehler"},
        {-999, "Operation wird nicht unterstützt"},
        {-105, "Unbekannter Fehler"},
        {-1, "Unbekannter Fehler"},
        {7, "Unbekannter Fehler"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_STREQ(qm::UnitErrorText(code), text) << code;
}

} // namespace
