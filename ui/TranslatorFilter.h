#pragma once

// The filter that the localisation asks before it translates a property of an object: nothing on the three
// data modules, nothing of hosts that are neither forms nor data modules, no numbers, and not the main
// window's caption, which the window builds at run time.

#include <QMetaProperty>

class QObject;

// Answers exclude, or true when the property must keep its value.
bool TranslatorFilter(const QObject* host, const QObject* object, const QMetaProperty& property,
                      bool exclude);
