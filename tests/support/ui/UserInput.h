#pragma once

// Keys and typing sent to a widget as the user gives them, for tests of forms and dialogs.

#include <QString>
#include <Qt>

class QWidget;

// Presses and releases key on widget.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// Types text into widget key by key.
void TypeInto(QWidget* widget, const QString& text);
// Replaces the widget's text as the user does: select all, then type (or delete when text is empty).
void Retype(QWidget* widget, const QString& text);
