/*
 * Registers three test classes as one module, and notes a part number before handing it to the
 * base class, so repeated values are kept too.
 */
#include "tests/support/model/TestElements.h"

#include "cad/core/ClassList.h"

void RegisterTestElements() {
    TLClassList::RegisterModule("TestElements",
                                {&TLClass::Of<TLTestIOChannel>(), &TLClass::Of<TLTestManualElement>(),
                                 &TLClass::Of<TLTestConnector>()});
}

void TLTestIOChannel::SetPartNumber(const QString& value) {
    partNumbersSet.append(value);
    TLSimulatableElement::SetPartNumber(value);
}
