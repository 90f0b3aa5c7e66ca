#pragma once

// Fake plug-ins for the tests of the hardware manager. One library, zel_fake_io_plugin, is copied into a
// test's program folder under several names; each copy looks up by its own file name how it is to behave,
// and records what the program asks of it here, in a library that the test links, so the record outlives
// the copy's unload.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct FakePluginSetup {
    enum class Entry {
        Object,  // the entry yields an I/O object
        Nothing, // the entry yields nothing
        Refusal, // the entry yields an object that refuses IIOInterface
    };
    Entry entry = Entry::Object;
    // Windows-1252 bytes, as they cross the interface.
    std::string driverName = "FAKE";
    std::vector<std::string> units;
    // Units whose open fails.
    std::set<std::string> failingOpens;
    // The input byte every unit reads.
    uint8_t inputs = 0;
    // For the throwing plug-in: the entry point that throws ("GetIOInterface" or an operation of the
    // interface), after how many calls of it that went well, and whether it throws something that is no
    // standard exception.
    std::string throwingCall;
    int callsBeforeThrow = 0;
    bool throwsNonStandard = false;
};

// The file name (without folder) of the library that holds address.
std::string LibraryFileNameAt(const void* address);

void SetUpFakePlugin(const std::string& fileName, const FakePluginSetup& setup);
// The setup of a copy; the default setup when none was made.
FakePluginSetup FakePluginSetupOf(const std::string& fileName);
// Records "<file name>: <call>".
void RecordFakePluginCall(const std::string& fileName, const std::string& call);
std::vector<std::string> FakePluginCalls();
// Forgets every setup and the record.
void ResetFakePlugins();
