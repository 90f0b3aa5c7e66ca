/*
 * ResetSimulation() sets the ready state from the ports found, and Simulate() relies on it before
 * taking ports by index, so a reset must come before the first step.
 */
#include "tests/support/model/TestFluidElements.h"

#include "cad/core/ClassList.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"

namespace {

// A second call in the same process registers nothing, so the registry reports no duplicate.
template <class T> void registerUnlessKnown() {
    if (!TLClassList::FindClass(QString::fromLatin1(T::staticMetaObject.className())))
        TLClassList::RegisterClass<T>();
}

} // namespace

void RegisterTestFluidElements() {
    registerUnlessKnown<TLTestExchanger>();
    registerUnlessKnown<TLTestLevelHolder>();
}

void TLTestExchanger::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    workedSteps = 0;
    // Simulate() uses ports 0 and 1; a third port is ignored.
    SetReady(GetConnectors().size() >= 2);
}

void TLTestExchanger::Simulate() {
    if (!IsReady())
        return;
    LevelExchange::Exchange(*GetConnectors().at(0), *GetConnectors().at(1));
    ++workedSteps;
}

void TLTestLevelHolder::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(!GetConnectors().isEmpty());
}

void TLTestLevelHolder::Simulate() {
    // Written again in each ready step, so a level that others changed is set back.
    if (IsReady())
        GetConnectors().first()->SetLevel(level);
}
