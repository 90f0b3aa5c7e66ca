#pragma once

// A test element that a GRAFCET chart reads and writes as a variable: its name is its part number (set
// through the label like any element's), its value a number of its own. A read-only provider ignores
// writes, as steps, partial grafcets and switches do.

#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QList>

class TLTestVariableProvider : public TLSimulatableElement, public IGrafcetVariableProvider {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // An element with a part-number label showing name, in owner.
    static TLTestVariableProvider* CreateNamed(TLShape* owner, ILDraft* draft, const QString& name);

    bool GetBoolValue() const override { return value != 0; }
    int GetIntValue() const override { return value; }
    QString GetPreName() const override { return prefix; }
    QString GetVarName() const override { return prefix + GetPartNumber(); }
    void SetBoolValue(bool newValue) override { write(newValue ? 1 : 0); }
    void SetIntValue(int newValue) override { write(newValue); }

    int value = 0;
    bool readOnly = false;
    QString prefix;
    // Every value written, in order, ignored ones included.
    QList<int> writes;

private:
    void write(int newValue);
};
