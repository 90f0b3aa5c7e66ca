// What every family of I/O object does alike, run over both families: the LIBAD4 boxes of ZEL_IO_KV and
// the UDIOSAPI boxes of ZEL_IO_QM. A family describes its driver name, unit names, handles, logic and the
// device calls its stand-in records; what only one family does stays in that family's own tests.

#include "IOObjectFixture.h"
#include "ioplugins/common/ShortString.h"
#include "ioplugins/kv/IOObject.h"
#include "ioplugins/qm/IOObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

std::string text(int value) {
    return std::to_string(value);
}

struct KvFamily {
    using Object = kv::TZelIOObject;
    static DeviceStandIn& Device() { return Libad4StandIn(); }
    static constexpr const char* DriverName = "KARVO";
    // The boxes work with inverted logic.
    static constexpr uint8_t Inversion = 255;
    // The result ad_open records for a box that is not present;
    // ScanProbesTheTenBoxesAndKeepsThoseFound needs it to predict the failed probes.
    static constexpr int MissingBoxOpen = -1;
    static std::string UnitName(int box) { return "mempiousb:" + text(box); }
    static int Handle(int box) { return 100 + box; }
    static std::string OpenCall(int box, int result) {
        return "ad_open(" + UnitName(box) + ")=" + text(result);
    }
    static std::string CloseCall(int box) { return "ad_close(" + text(Handle(box)) + ")=0"; }
    // Takes the byte as the device sees it, with the inversion already applied. All outputs off is
    // therefore 255 in this family, and a logical value has to be XORed with Inversion before it
    // is passed in.
    static std::string OutputCall(int box, uint8_t deviceByte) {
        return "ad_digital_out(" + text(Handle(box)) + ",2," + text(deviceByte) + ")=0";
    }
};

// Same members as KvFamily, so the typed tests compile against either. Logical and device bytes
// are equal here because XOR with 0 changes nothing.
struct QmFamily {
    using Object = qm::TZelIOObject;
    static DeviceStandIn& Device() { return UdiosapiStandIn(); }
    static constexpr const char* DriverName = "LMUSB";
    static constexpr uint8_t Inversion = 0;
    static constexpr int MissingBoxOpen = -155;
    static std::string UnitName(int box) { return "iUSBDIO88;" + text(box); }
    static int Handle(int box) { return 1000 + box; }
    // The library is given the full path, while the unit name leaves out the leading "LOCAL;USB;";
    // box 2 is opened as "LOCAL;USB;iUSBDIO88;2" but named "iUSBDIO88;2".
    static std::string OpenCall(int box, int result) {
        return "IOS_OPEN(LOCAL;USB;" + UnitName(box) + ")=" + text(result);
    }
    static std::string CloseCall(int box) { return "IOS_CLOSE(" + text(Handle(box)) + ")=0"; }
    static std::string OutputCall(int box, uint8_t deviceByte) {
        return "IOS_WRITEOUTPUT(" + text(Handle(box)) + ",0," + text(deviceByte) + ")=0";
    }
};

// The base class depends on the template parameter, so the tests have to reach its members through
// this->; a bare name would not be looked up there.
template <class Family> class IOObjectFamilyTest : public IOObjectFixture<typename Family::Object> {
protected:
    IOObjectFamilyTest() : IOObjectFixture<typename Family::Object>(Family::Device()) {}
};

using Families = testing::Types<KvFamily, QmFamily>;
TYPED_TEST_SUITE(IOObjectFamilyTest, Families);

TYPED_TEST(IOObjectFamilyTest, WithoutBoxesThereAreNoUnitsButADriverName) {
    this->Scan({});
    EXPECT_TRUE(this->m_object->IsLibraryLoaded());
    EXPECT_EQ(this->m_object->GetUnitCount(), 0);
    TShortString name{};
    this->m_object->GetDriverName(name);
    EXPECT_EQ(ShortStringBytes(name), TypeParam::DriverName);
}

TYPED_TEST(IOObjectFamilyTest, ScanProbesTheTenBoxesAndKeepsThoseFound) {
    this->Scan({0, 2});
    std::vector<std::string> expected;
    // A box that answers is closed again before the next number is tried, so the order matters:
    // ten opens, with a close directly after those of boxes 0 and 2, twelve calls in all.
    for (int box = 0; box < 10; ++box) {
        const bool present = box == 0 || box == 2;
        expected.push_back(
            TypeParam::OpenCall(box, present ? TypeParam::Handle(box) : TypeParam::MissingBoxOpen));
        if (present)
            expected.push_back(TypeParam::CloseCall(box));
    }
    EXPECT_EQ(this->m_device.Calls(), expected);

    // Units are numbered by the order in which they were found, not by box number: unit 0 is box 0
    // and unit 1 is box 2.
    ASSERT_EQ(this->m_object->GetUnitCount(), 2);
    TShortString name{};
    this->m_object->GetUnitName(1, name);
    EXPECT_EQ(ShortStringBytes(name), TypeParam::UnitName(2));
    std::string upperCase = TypeParam::UnitName(2);
    std::transform(upperCase.begin(), upperCase.end(), upperCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(this->IndexOf(TypeParam::UnitName(0).c_str()), 0);
    EXPECT_EQ(this->IndexOf(TypeParam::UnitName(2).c_str()), 1);
    EXPECT_EQ(this->IndexOf(upperCase.c_str()), -1) << "names are compared byte for byte";
    // Box 1 was probed but not found, so its name leads to no unit.
    EXPECT_EQ(this->IndexOf(TypeParam::UnitName(1).c_str()), -1);
    // The failed probes of the other boxes leave no error behind on a unit that was found.
    EXPECT_EQ(this->m_object->UnitAt(1)->ErrorCode(), ErrorNone);
}

TYPED_TEST(IOObjectFamilyTest, SingleOutputBitsKeepTheOthers) {
    this->Scan({0});
    this->OpenAndPoll(0, 0);
    // Bits 0 and 7 give the logical byte 129, the starting point for the three single-bit writes
    // below.
    this->m_object->WriteOutputs(0, {true, false, false, false, false, false, false, true});
    this->m_object->WriteOutput(0, 2, true); // logical 133
    // 129 with bit 2 added is 133. An inverting box receives 133 ^ 255 = 122, the other one 133
    // itself. The write reaches the device through the polling, hence the wait with a limit.
    EXPECT_TRUE(this->m_device.WaitForOutput(0, 133 ^ TypeParam::Inversion, this->Limit));
    this->m_object->WriteOutput(0, 7, false); // logical 5
    // Clearing bit 7 takes 128 away from 133 and leaves 5; bits 0 and 2 must survive.
    EXPECT_TRUE(this->m_device.WaitForOutput(0, 5 ^ TypeParam::Inversion, this->Limit));
    this->m_object->WriteOutput(0, 0, false); // logical 4
    EXPECT_TRUE(this->m_device.WaitForOutput(0, 4 ^ TypeParam::Inversion, this->Limit));
    this->m_object->CloseUnit(0);
}

TYPED_TEST(IOObjectFamilyTest, BitIndexOutsideTheByteIsNeutral) {
    this->Scan({0});
    this->OpenAndPoll(0, 0);
    // With all eight lines active, a false result for a bad bit index can only come from the range
    // check and not from an inactive line.
    this->m_device.SetInput(0, 0xFF ^ TypeParam::Inversion); // every input line active
    this->AwaitPoll(0);
    // -1 and 8 lie directly outside the valid range 0 to 7; 1000 is far beyond it.
    for (int bit : {-1, 8, 1000}) {
        EXPECT_FALSE(this->m_object->ReadInput(0, bit)) << bit;
        this->m_object->WriteOutput(0, bit, true);
        // Output() holds the device byte, so Inversion means that all outputs are still off. A bad
        // index changes neither the byte nor the error code.
        EXPECT_EQ(this->m_object->UnitAt(0)->Output(), TypeParam::Inversion) << bit;
        EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorNone) << bit;
    }
    // The lowest and highest valid bits still read as active, which shows that the range check
    // does not cut off too much.
    EXPECT_TRUE(this->m_object->ReadInput(0, 0));
    EXPECT_TRUE(this->m_object->ReadInput(0, 7));
    this->m_object->CloseUnit(0);
    // On a closed unit even a bad bit index reports ErrorNotOpen, whereas the same kind of index
    // on an open unit leaves the code at ErrorNone.
    EXPECT_FALSE(this->m_object->ReadInput(0, 9));
    EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorNotOpen);
}

TYPED_TEST(IOObjectFamilyTest, OpeningTwiceFailsAndKeepsOneThread) {
    this->Scan({0});
    this->OpenAndPoll(0, 0);
    EXPECT_FALSE(this->m_object->OpenUnit(0));
    EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorAlreadyOpen);
    EXPECT_STREQ(this->m_object->UnitAt(0)->ErrorText(), "Gerät bereits geöffnet");
    // A further poll has to arrive after the refused open, so the first opening goes on working
    // undisturbed.
    this->AwaitPoll(0);
    EXPECT_EQ(this->m_device.ReaderThreads(0), 1);
    const auto calls = this->m_device.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), TypeParam::OpenCall(0, TypeParam::Handle(0))), 2)
        << "the probe and the one open";
    this->m_object->CloseUnit(0);
    // The first call closes the unit; the second finds it closed already and sets ErrorNotOpen.
    this->m_object->CloseUnit(0);
    EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorNotOpen);
    EXPECT_STREQ(this->m_object->UnitAt(0)->ErrorText(), "Gerät ist nicht geöffnet");
}

TYPED_TEST(IOObjectFamilyTest, OperationsOnAClosedUnitOnlySetTheErrorCode) {
    this->Scan({0});
    // Removes the calls of the probe, so that the empty list at the end speaks only for the
    // operations below.
    this->m_device.ClearCalls();
    this->m_object->CloseUnit(0);
    EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorNotOpen);
    EXPECT_STREQ(this->m_object->UnitAt(0)->ErrorText(), "Gerät ist nicht geöffnet");
    // Clears the code left by CloseUnit; otherwise the next check would pass even if ReadInput set
    // nothing.
    this->m_object->UnitAt(0)->SetError(ErrorNone);
    EXPECT_FALSE(this->m_object->ReadInput(0, 1));
    EXPECT_EQ(this->m_object->UnitAt(0)->ErrorCode(), ErrorNotOpen);
    this->m_object->WriteOutputs(0, {true, true, true, true, true, true, true, true});
    // The write is dropped and not kept for a later open: the stored device byte still stands for
    // all outputs off.
    EXPECT_EQ(this->m_object->UnitAt(0)->Output(), TypeParam::Inversion) << "all lines inactive";
    EXPECT_EQ(this->Inputs(0), TIOBits{});
    EXPECT_TRUE(this->m_device.Calls().empty());
}

TYPED_TEST(IOObjectFamilyTest, RescanDropsTheOldUnits) {
    this->Scan({0, 2});
    // Unit 1 is box 2, so the calls expected from the rescan name box 2.
    this->OpenAndPoll(1, 2);
    // The boxes change while a unit is open: 0 and 2 go and 1 appears. The open unit has to be
    // shut down through its existing handle all the same.
    this->m_device.SetPresent(0, false);
    this->m_device.SetPresent(2, false);
    this->m_device.SetPresent(1, true);
    this->m_device.ClearCalls();
    this->m_object->Rescan();
    // The open unit was turned off and closed before the library went.
    const auto calls = WithoutRepeats(this->m_device.Calls());
    // Guards the two index accesses below. The probes of the new scan follow these calls and are
    // not checked here.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], TypeParam::OutputCall(2, TypeParam::Inversion));
    EXPECT_EQ(calls[1], TypeParam::CloseCall(2));
    ASSERT_EQ(this->m_object->GetUnitCount(), 1);
    EXPECT_EQ(this->m_object->UnitAt(0)->Name(), TypeParam::UnitName(1));
    // A second rescan replaces the list and does not append to it, so box 1 is still counted once.
    this->m_object->Rescan();
    EXPECT_EQ(this->m_object->GetUnitCount(), 1);
}

TYPED_TEST(IOObjectFamilyTest, FreeingTheObjectClosesOpenUnits) {
    // Box 3 is the only one found and becomes unit 0, which keeps unit index and box number apart
    // in the checks below.
    this->Scan({3});
    this->OpenAndPoll(0, 3);
    this->m_object->WriteOutputs(0, {true, true, true, true, true, true, true, true});
    // The outputs must have reached the device before the object goes; otherwise turning them off
    // would prove nothing.
    ASSERT_TRUE(this->m_device.WaitForOutput(3, 0xFF ^ TypeParam::Inversion, this->Limit));
    this->m_device.ClearCalls();
    this->m_object.reset();
    // The polling may still have sent the lit outputs again before the freeing turned them off.
    std::vector<std::string> calls = WithoutRepeats(this->m_device.Calls());
    if (!calls.empty() && calls.front() == TypeParam::OutputCall(3, 0xFF ^ TypeParam::Inversion))
        calls.erase(calls.begin());
    EXPECT_EQ(calls, (std::vector<std::string>{TypeParam::OutputCall(3, TypeParam::Inversion),
                                               TypeParam::CloseCall(3)}));
}

} // namespace
