#pragma once

// Keys, typing and mouse drags sent to a widget as the user gives them, for tests of forms and dialogs.

#include <QString>
#include <Qt>

class QSplitter;
class QWidget;

// Presses and releases key on widget.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// Types text into widget key by key.
void TypeInto(QWidget* widget, const QString& text);
// Replaces the widget's text as the user does: select all, then type (or delete when text is empty).
void Retype(QWidget* widget, const QString& text);
// Drags the splitter's handle at index (1 is the first handle) by distance pixels along the splitter, with
// the left mouse button, as the user moves it.
void DragSplitterHandle(QSplitter* splitter, int index, int distance);
