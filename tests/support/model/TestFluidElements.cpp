#include "tests/support/model/TestFluidElements.h"

#include "cad/core/ClassList.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"

namespace {

// Skipped once a module has registered the class, so the registry reports no duplicate.
template <class T> void registerUnlessKnown() {
    if (!TLClassList::FindClass(QString::fromLatin1(T::staticMetaObject.className())))
        TLClassList::RegisterClass<T>();
}

} // namespace

void RegisterTestFluidElements() {
    registerUnlessKnown<TLTestExchanger>();
    registerUnlessKnown<TLTestLevelHolder>();
    registerUnlessKnown<TLPneumaticConnector>();
    registerUnlessKnown<TLValveConnector>();
    registerUnlessKnown<TLSinkConnector>();
    registerUnlessKnown<TLDirectedConnector>();
    registerUnlessKnown<TLHydraulicConnector>();
}

void TLTestExchanger::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    workedSteps = 0;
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
    if (IsReady())
        GetConnectors().first()->SetLevel(level);
}
