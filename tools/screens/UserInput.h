#pragma once

// The mouse as the user works it on a widget: the events go through the application to the widget at a
// point in its own pixels, so the widget's own handlers decide what the press does.

#include <QPoint>
#include <Qt>

class QWidget;

void PressMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void ReleaseMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void ClickMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click, and a second press that the platform reports as a double click.
void DoubleClickMouse(QWidget* widget, QPoint point);
// Presses at from, moves to to in a few steps with the button held and lets go there.
void DragMouse(QWidget* widget, QPoint from, QPoint to);
