/*
 * Creates a provider with a text child for its name and logs written values.
 */
#include "tests/support/model/TestVariableProvider.h"

#include "cad/shapes/Text.h"

TLTestVariableProvider* TLTestVariableProvider::CreateNamed(TLShape* owner, ILDraft* draft,
                                                            const QString& name) {
    auto* provider = TLBase::Create<TLTestVariableProvider>(owner, draft, QString());
    TLText::CreateAt(provider, draft, 0, 0)->SetText(name);
    return provider;
}

void TLTestVariableProvider::write(int newValue) {
    writes.append(newValue);
    // The write is already logged, so a read-only provider shows the attempt but keeps its value.
    if (!readOnly)
        value = newValue;
}
