/*
 * Enters the simulation shape classes in the class list as one module and then sets up the reading
 * of internal connections, both from a single function that takes no input and returns nothing.
 */
#include "model/elements/SimulationShapeClasses.h"

#include "cad/core/ClassList.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/Counter.h"
#include "model/elements/InternalConnection.h"
#include "model/elements/ReturnSpring.h"
#include "model/elements/ZelElement.h"
#include "model/elements/ZelGroupedShape.h"

void RegisterSimulationShapeClasses() {
    // The list names TLSimulatableElement itself, while its bases TLZelElement and
    // TLTypedZelElement stay out.
    TLClassList::RegisterModule("ZelSimulationShapes",
                                {&TLClass::Of<TLCount>(), &TLClass::Of<TLManualControlElement>(),
                                 &TLClass::Of<TLReturnSpring>(), &TLClass::Of<TLSimulatableElement>(),
                                 &TLClass::Of<TLSpringControlElement>(), &TLClass::Of<TLWeight>(),
                                 &TLClass::Of<TLDisplay>(), &TLClass::Of<TLZelGroupedShape>(),
                                 &TLClass::Of<TLFixedFormatText>(), &TLClass::Of<TLInternalConnection>(),
                                 &TLClass::Of<TLDisplayRect>()});
    RegisterInternalConnectionReading();
}
