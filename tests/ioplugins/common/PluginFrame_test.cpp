#include "DeviceStandIn.h"
#include "PluginFiles.h"
#include "ioplugins/common/ShortString.h"
#include "model/hardware/HardwareManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>

namespace {

// Both plug-ins in a program folder of their own, with boxes 0 and 2 of each family present.
class PluginFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (DeviceStandIn* device : {&Libad4StandIn(), &UdiosapiStandIn()}) {
            device->Reset();
            device->SetPresent(0, true);
            device->SetPresent(2, true);
        }
        installPlugin(kvPluginFile(), folder.path(), QStringLiteral("ZEL_IO_KV.so"));
        installPlugin(qmPluginFile(), folder.path(), QStringLiteral("ZEL_IO_QM.so"));
    }

    QString PluginPath(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // The entry point of a plug-in that the manager has loaded (the handle taken here is given back at once;
    // the manager's keeps the library loaded).
    TGetIOInterface Entry(const char* name) const {
        // RTLD_NOLOAD gives a handle only if the library is in memory already and never loads it.
        // It still adds a reference, which the dlclose below has to give back.
        void* module = dlopen(QFile::encodeName(PluginPath(name)).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!module)
            return nullptr;
        auto entry = reinterpret_cast<TGetIOInterface>(dlsym(module, GetIOInterfaceExportName));
        dlclose(module);
        return entry;
    }

    // Asks the object for the I/O interface instead of casting the pointer, and gives null if the
    // object refuses. No release is needed, as the plug-in objects do not count references.
    static IIOInterface* AsIOInterface(IInterface* object) {
        void* intf = nullptr;
        return object->QueryInterface(IID_IIOInterface, &intf) == S_OK ? static_cast<IIOInterface*>(intf)
                                                                       : nullptr;
    }

    bool IsLoaded(const char* name) const {
        // A successful look-up adds a reference; without the dlclose the question itself would
        // keep the library in memory and the unloading checks would fail.
        void* module = dlopen(QFile::encodeName(PluginPath(name)).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (module)
            dlclose(module);
        return module != nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(PluginFrameTest, BothPluginsLoadThroughTheManager) {
    {
        // The inner block ends the manager's life before the checks that both libraries are gone.
        TLHardwareManager manager(folder.path());
        ASSERT_EQ(manager.GetDriverCount(), 2);
        EXPECT_EQ(manager.GetDriverName(0), QStringLiteral("KARVO"));
        EXPECT_EQ(manager.GetDriverName(1), QStringLiteral("LMUSB"));
        EXPECT_EQ(manager.GetUnitCount(0), 2);
        // Unit 1 of the first driver is box 2, because box 1 is not present and gets no unit.
        EXPECT_EQ(manager.GetUnitName(0, 1), QStringLiteral("mempiousb:2"));
        EXPECT_EQ(manager.GetUnitName(1, 0), QStringLiteral("iUSBDIO88;0"));
        EXPECT_TRUE(IsLoaded("ZEL_IO_KV.so"));
    }
    // Unloading really unloads.
    EXPECT_FALSE(IsLoaded("ZEL_IO_KV.so"));
    EXPECT_FALSE(IsLoaded("ZEL_IO_QM.so"));
}

TEST_F(PluginFrameTest, LoadingAPluginProbesNoDeviceUntilItsEntryIsCalled) {
    const std::pair<const char*, DeviceStandIn*> plugins[] = {{"ZEL_IO_KV.so", &Libad4StandIn()},
                                                              {"ZEL_IO_QM.so", &UdiosapiStandIn()}};
    for (const auto& [name, device] : plugins) {
        device->ClearCalls();
        // Opened here without a manager, so this handle is the only one and the dlclose below is
        // what unloads the library.
        void* module = dlopen(QFile::encodeName(PluginPath(name)).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        // Loading runs the static initialisers of the library; none of them may touch a device.
        EXPECT_TRUE(device->Calls().empty()) << name;
        auto entry = reinterpret_cast<TGetIOInterface>(dlsym(module, GetIOInterfaceExportName));
        ASSERT_NE(entry, nullptr) << name;
        IInterface* object = nullptr;
        entry(&object);
        EXPECT_NE(object, nullptr) << name;
        EXPECT_FALSE(device->Calls().empty()) << name << ": the first call probes the boxes";
        // After this the object pointer is dangling and must not be used.
        dlclose(module);
        EXPECT_FALSE(IsLoaded(name)) << name;
    }
}

TEST_F(PluginFrameTest, TheEntryYieldsTheSameObjectThatIgnoresReferenceCounting) {
    TLHardwareManager manager(folder.path());
    for (const char* name : {"ZEL_IO_KV.so", "ZEL_IO_QM.so"}) {
        const TGetIOInterface entry = Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        IInterface* first = nullptr;
        IInterface* second = nullptr;
        entry(&first);
        entry(&second);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);

        // Starts with a non-null value, so a query that writes nothing cannot pass for one that
        // worked.
        void* intf = &intf;
        EXPECT_EQ(first->QueryInterface(IID_IInterface, &intf), S_OK);
        EXPECT_EQ(intf, first);
        const TGUID unknown{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
        EXPECT_EQ(first->QueryInterface(unknown, &intf), E_NOINTERFACE);
        // A refused query has to set the pointer to null; it still held the object from the query
        // before.
        EXPECT_EQ(intf, nullptr);

        // Five rounds release ten times against five additions. A counting object would have been
        // destroyed; this one answers -1 each time and still reports its two units afterwards.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(first->_AddRef(), -1);
            EXPECT_EQ(first->_Release(), -1);
            EXPECT_EQ(first->_Release(), -1);
        }
        IIOInterface* io = AsIOInterface(first);
        ASSERT_NE(io, nullptr);
        EXPECT_EQ(io->GetUnitCount(), 2);
    }
}

TEST_F(PluginFrameTest, BadUnitIndexesGiveNeutralResults) {
    TLHardwareManager manager(folder.path());
    for (const char* name : {"ZEL_IO_KV.so", "ZEL_IO_QM.so"}) {
        IInterface* object = nullptr;
        Entry(name)(&object);
        IIOInterface* io = AsIOInterface(object);
        ASSERT_NE(io, nullptr) << name;
        Libad4StandIn().ClearCalls();
        UdiosapiStandIn().ClearCalls();
        // Covers both sides of the valid range 0 to 1 and the extremes of the type. With two
        // units, GetUnitCount gives 2, the first index that is too high.
        for (const int32_t index : {-1, io->GetUnitCount(), INT32_MAX, INT32_MIN}) {
            TIOBits inputs;
            // Filled with true, so the comparison shows that a bad index clears the array and does
            // not just leave it alone.
            inputs.fill(true);
            io->ReadInputs(index, inputs);
            EXPECT_EQ(inputs, TIOBits{}) << name << index;
            EXPECT_FALSE(io->ReadInput(index, 0));
            TShortString unitName = ShortStringFromBytes("stale");
            io->GetUnitName(index, unitName);
            EXPECT_EQ(ShortStringBytes(unitName), "");
            EXPECT_FALSE(io->OpenUnit(index));
            io->CloseUnit(index);
            io->WriteOutputs(index, {true, true, true, true, true, true, true, true});
            io->WriteOutput(index, 1, true);
        }
        EXPECT_TRUE(Libad4StandIn().Calls().empty()) << name;
        EXPECT_TRUE(UdiosapiStandIn().Calls().empty()) << name;
        // The line counts do not depend on the index: valid or not, the answer is 8.
        for (const int32_t index : {-1, 0, 1, io->GetUnitCount(), INT32_MAX}) {
            EXPECT_EQ(io->GetInputCount(index), 8);
            EXPECT_EQ(io->GetOutputCount(index), 8);
        }
    }
}

} // namespace
