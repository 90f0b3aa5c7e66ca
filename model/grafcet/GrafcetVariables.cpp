/*
 * Puts shapes and plain numbers behind one kind of variable and keeps the variables in a vector
 * sorted by name. Lookup and insertion share lowerBound, so both depend on the same case-blind
 * order. A name must therefore be set before the variable is added and keep its place in that
 * order while it is in the list.
 */
#include "model/grafcet/GrafcetVariables.h"

#include "model/elements/ElementInterfaces.h"

#include <QObject>
#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// TLGrafcetVariable

TLGrafcetVariable::TLGrafcetVariable(QObject* shape)
    : m_provider(dynamic_cast<IGrafcetVariableProvider*>(shape)) {
    // A null shape also ends here, as dynamic_cast of null gives null.
    if (!m_provider)
        return;
    m_shape = shape;
    m_name = m_provider->GetVarName();
}

bool TLGrafcetVariable::GetBoolValue() const {
    return m_provider ? m_provider->GetBoolValue() : m_value != 0;
}

int TLGrafcetVariable::GetIntValue() const {
    return m_provider ? m_provider->GetIntValue() : m_value;
}

void TLGrafcetVariable::SetBoolValue(bool value) {
    if (m_provider)
        m_provider->SetBoolValue(value);
    // Kept for bound variables too, where it records the last write while reads go on asking the
    // provider.
    m_value = value ? 1 : 0;
}

void TLGrafcetVariable::SetIntValue(int value) {
    if (m_provider)
        m_provider->SetIntValue(value);
    m_value = value;
}

// ---------------------------------------------------------------------------------------------------------
// TLGrafcetVariableList

int TLGrafcetVariableList::lowerBound(const QString& name) const {
    const auto found =
        std::lower_bound(m_variables.begin(), m_variables.end(), name,
                         [](const std::unique_ptr<TLGrafcetVariable>& variable, const QString& key) {
                             return variable->GetName().compare(key, Qt::CaseInsensitive) < 0;
                         });
    // With A and C in the list, b gives 1 and D gives 2, which is the count and no valid index.
    return static_cast<int>(found - m_variables.begin());
}

int TLGrafcetVariableList::IndexOf(const QString& name) const {
    const int index = lowerBound(name);
    if (index < GetCount() && m_variables[index]->GetName().compare(name, Qt::CaseInsensitive) == 0)
        return index;
    return -1;
}

int TLGrafcetVariableList::AddVariable(std::unique_ptr<TLGrafcetVariable> variable) {
    const QString name = variable->GetName();
    const int present = IndexOf(name);
    if (present >= 0) {
        if (m_ignoreDuplicates)
            return present;
        throw EGrafcetVariableError(name);
    }
    const int index = lowerBound(name);
    // Inserting at this index keeps the order. Only the owning pointers shift inside the vector,
    // so variable pointers handed out earlier stay valid.
    m_variables.insert(m_variables.begin() + index, std::move(variable));
    return index;
}

TLGrafcetVariable* TLGrafcetVariableList::Find(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : GetVariable(index);
}

TLGrafcetVariable* TLGrafcetVariableList::FindOrAdd(const QString& name) {
    if (TLGrafcetVariable* present = Find(name))
        return present;
    auto internal = std::make_unique<TLGrafcetVariable>();
    internal->SetName(name);
    return GetVariable(AddVariable(std::move(internal)));
}
