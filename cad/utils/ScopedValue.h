#pragma once

// Gives a variable another value for as long as the scope lives and puts the earlier value back when the
// scope ends: a program-wide pointer bound to the object that owns its target, or a replaceable service
// that a test swaps for a fake without leaking it into the next test.

#include <type_traits>
#include <utility>

template <class T> class TScopedValue {
public:
    TScopedValue(T& place, std::type_identity_t<T> value) : m_place(place), m_previous(std::move(place)) {
        m_place = std::move(value);
    }
    ~TScopedValue() { m_place = std::move(m_previous); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& m_place;
    T m_previous;
};
