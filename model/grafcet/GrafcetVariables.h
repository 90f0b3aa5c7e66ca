#pragma once

// The variables of a GRAFCET chart run. A TLGrafcetVariable either reads and writes a shape that offers
// itself as a variable (IGrafcetVariableProvider: steps, partial grafcets, switches, loads, I/O channels,
// variable displays) or, unbound, holds its own number (an internal variable that exists only because a
// condition or an action names it). TLGrafcetVariableList holds all variables of one run, sorted by name
// without regard to case, and refuses a second variable of a name.

#include "cad/core/Errors.h"

#include <QString>
#include <memory>
#include <vector>

class QObject;
class IGrafcetVariableProvider;

// A second variable of a name; the message is the name alone.
class EGrafcetVariableError : public EZelError {
public:
    explicit EGrafcetVariableError(const QString& name) : EZelError(name) {}
};

class TLGrafcetVariable {
public:
    // Bound to shape when it offers itself as a variable, taking the provider's name; else unbound with an
    // empty name (the creator names it). The value starts at 0.
    explicit TLGrafcetVariable(QObject* shape = nullptr);
    TLGrafcetVariable(const TLGrafcetVariable&) = delete;
    TLGrafcetVariable& operator=(const TLGrafcetVariable&) = delete;

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The providing shape; empty for an internal variable.
    QObject* GetShape() const { return m_shape; }
    bool IsBound() const { return m_provider != nullptr; }
    // The number last written through the variable (an internal variable's value).
    int GetValue() const { return m_value; }

    // Bound: the provider's; unbound: value <> 0 and the value.
    bool GetBoolValue() const;
    int GetIntValue() const;
    // Bound: the provider first (which may ignore it); then the own value, 1 or 0 for a Boolean.
    void SetBoolValue(bool value);
    void SetIntValue(int value);

    // How many continuous actions hold the variable true now: an action that lets go writes false only
    // when no other one still holds it, so a variable set by two actions does not drop for a step.
    void Hold() { ++m_holders; }
    void Release() { m_holders = m_holders > 0 ? m_holders - 1 : 0; }
    bool IsHeld() const { return m_holders > 0; }

private:
    QString m_name;
    QObject* m_shape = nullptr;
    int m_holders = 0;
    IGrafcetVariableProvider* m_provider = nullptr;
    int m_value = 0;
};

class TLGrafcetVariableList {
public:
    // ignoreDuplicates: a second variable of a name is dropped quietly instead of raising (the lists of the
    // editor dialogs, which only offer names).
    explicit TLGrafcetVariableList(bool ignoreDuplicates = false) : m_ignoreDuplicates(ignoreDuplicates) {}
    TLGrafcetVariableList(const TLGrafcetVariableList&) = delete;
    TLGrafcetVariableList& operator=(const TLGrafcetVariableList&) = delete;

    // Takes variable over and returns its index. A name present already (case ignored) frees variable and
    // raises EGrafcetVariableError with the name, or, when duplicates are ignored, gives the index of the
    // variable present.
    int AddVariable(std::unique_ptr<TLGrafcetVariable> variable);
    // The index of name (case ignored); -1 when absent.
    int IndexOf(const QString& name) const;
    TLGrafcetVariable* GetVariable(int index) const { return m_variables.at(index).get(); }
    // The variable of name (case ignored); empty when absent.
    TLGrafcetVariable* Find(const QString& name) const;
    // The variable of name; an internal variable of that name with value 0 is added when it is absent.
    TLGrafcetVariable* FindOrAdd(const QString& name);
    int GetCount() const { return static_cast<int>(m_variables.size()); }
    // Frees every variable.
    void Clear() { m_variables.clear(); }

private:
    // The first index whose name does not sort before name.
    int lowerBound(const QString& name) const;

    std::vector<std::unique_ptr<TLGrafcetVariable>> m_variables;
    bool m_ignoreDuplicates;
};
