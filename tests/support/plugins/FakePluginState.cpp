/*
 * Keeps one table of setups by file name and one ordered list of recorded calls, both behind a
 * single mutex. A setup has to be stored before the plug-in copy of that name looks itself up.
 * Readers get copies, so nothing they hold points into the guarded state once the lock is
 * released.
 */
#include "FakePluginState.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

struct State {
    std::mutex lock;
    std::map<std::string, FakePluginSetup> setups;
    std::vector<std::string> calls;
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

std::string LibraryFileNameAt(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    const std::string path = info.dli_fname;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return path.substr(path.find_last_of('/') + 1);
}

void SetUpFakePlugin(const std::string& fileName, const FakePluginSetup& setup) {
    const std::lock_guard guard(state().lock);
    state().setups[fileName] = setup;
}

FakePluginSetup FakePluginSetupOf(const std::string& fileName) {
    const std::lock_guard guard(state().lock);
    const auto it = state().setups.find(fileName);
    return it == state().setups.end() ? FakePluginSetup{} : it->second;
}

void RecordFakePluginCall(const std::string& fileName, const std::string& call) {
    const std::lock_guard guard(state().lock);
    state().calls.push_back(fileName + ": " + call);
}

std::vector<std::string> FakePluginCalls() {
    const std::lock_guard guard(state().lock);
    return state().calls;
}

void ResetFakePlugins() {
    const std::lock_guard guard(state().lock);
    state().setups.clear();
    state().calls.clear();
}
