#include "tests/support/model/TestElements.h"

#include "cad/core/ClassList.h"

void RegisterTestElements() {
    TLClassList::RegisterModule("TestElements",
                                {&TLClass::Of<TLTestIOChannel>(), &TLClass::Of<TLTestManualElement>(),
                                 &TLClass::Of<TLTestConnector>(), &TLClass::Of<TLTestRecordableElement>()});
}

void TLTestIOChannel::SetPartNumber(const QString& value) {
    partNumbersSet.append(value);
    TLSimulatableElement::SetPartNumber(value);
}

void TLTestRecordableElement::ReportState(double value) {
    if (m_onStateChange)
        m_onStateChange(this, value);
}
