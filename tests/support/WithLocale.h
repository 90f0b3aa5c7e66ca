#pragma once

#include <QLocale>

// Display texts and number formats follow the default locale; a test that depends on it sets it for its own
// scope with this guard, which puts the previous one back.
class WithLocale {
public:
    explicit WithLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~WithLocale() { QLocale::setDefault(m_previous); }
    WithLocale(const WithLocale&) = delete;
    WithLocale& operator=(const WithLocale&) = delete;

private:
    QLocale m_previous;
};
