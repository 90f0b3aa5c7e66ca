/*
 * Builds left-button mouse events and delivers them with sendEvent, so the widget's handlers have
 * finished before a call returns. Press, release, click, double click and drag all go through one
 * helper.
 */
#include "tools/screens/UserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// button is the one that changed and held the state after the event: a release passes NoButton as
// held, a move passes it as button.
void send(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void PressMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
    send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
}

void ReleaseMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
    send(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
}

void ClickMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
    PressMouse(widget, point, modifiers);
    ReleaseMouse(widget, point, modifiers);
}

void DoubleClickMouse(QWidget* widget, QPoint point) {
    ClickMouse(widget, point);
    send(widget, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    ReleaseMouse(widget, point);
}

void DragMouse(QWidget* widget, QPoint from, QPoint to) {
    constexpr int moves = 8;
    PressMouse(widget, from);
    // Multiplying before dividing makes the last step land on the target: 12 pixels give 12 * 8 /
    // 8 = 12.
    for (int i = 1; i <= moves; ++i)
        send(widget, QEvent::MouseMove, from + (to - from) * i / moves, Qt::NoButton, Qt::LeftButton,
             Qt::NoModifier);
    ReleaseMouse(widget, to);
}
