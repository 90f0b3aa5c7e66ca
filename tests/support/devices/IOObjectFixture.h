#pragma once

// The common fixture of the I/O-object tests: a stand-in device reset for each test, an I/O object of the
// family under test that scans the boxes made present, and bounded waits for its polling thread.

#include "DeviceStandIn.h"
#include "ioplugins/common/ShortString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>

template <class TObject> class IOObjectFixture : public testing::Test {
protected:
    static constexpr auto Limit = std::chrono::seconds(10);

    explicit IOObjectFixture(DeviceStandIn& standIn) : m_device(standIn) {}

    void SetUp() override { m_device.Reset(); }
    void TearDown() override {
        m_object.reset();
        EXPECT_EQ(m_device.CallsOnClosedHandles(), 0);
    }

    // Makes the given boxes present and lets a new object find them.
    void Scan(std::initializer_list<int> boxes) {
        for (int box : boxes)
            m_device.SetPresent(box, true);
        m_object = std::make_unique<TObject>();
        m_object->Rescan();
    }

    // Opens the unit and waits until its thread has polled twice, so its first write is done.
    void OpenAndPoll(int index, int box) {
        ASSERT_TRUE(m_object->OpenUnit(index));
        AwaitPoll(box);
    }

    // Waits until the thread has read the inputs anew after this call.
    void AwaitPoll(int box) { ASSERT_TRUE(m_device.WaitForReads(box, m_device.Reads(box) + 2, Limit)); }

    TIOBits Inputs(int index) {
        TIOBits inputs;
        inputs.fill(true);
        m_object->ReadInputs(index, inputs);
        return inputs;
    }

    int IndexOf(const char* name) { return m_object->IndexOfUnit(ShortStringFromBytes(name)); }

    DeviceStandIn& m_device;
    std::unique_ptr<TObject> m_object;
};
