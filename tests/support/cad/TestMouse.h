/*
 * Builds mouse events from widget coordinates and delivers them synchronously, so the widget has
 * handled each one when the call returns. The held button is remembered between calls, so a move
 * counts as dragging only after a press. The target widget is not owned and must outlive its use
 * here.
 */
#pragma once

// Sends Qt's mouse events to a widget as a user's mouse would produce them (left button unless told).

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

class TestMouse {
public:
    explicit TestMouse(QWidget* target) : m_target(target) {}

    void press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        // Set before sending, because Qt's press event already lists the new button among those
        // held. Assigning replaces the earlier state, so one button at most is held.
        m_buttons = button;
        send(QEvent::MouseButtonPress, p, button, mods);
    }
    void move(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send(QEvent::MouseMove, p, Qt::NoButton, mods);
    }
    void release(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
        // Cleared before sending, because Qt's release event no longer lists the released button
        // as held.
        m_buttons = Qt::NoButton;
        send(QEvent::MouseButtonRelease, p, button, mods);
    }
    void click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        press(p, mods);
        release(p, mods);
    }
    // Qt's order: press, release, then the second press as a double-click event, release.
    void doubleClick(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        click(p, mods);
        // The click above ended with no button held, so the second press has to set the state
        // itself.
        m_buttons = Qt::LeftButton;
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, mods);
        release(p, mods);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        press(from, mods);
        // One move straight to the end point; the widget sees no positions in between.
        move(to, mods);
        release(to, mods);
    }

private:
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
        // The event can live on the stack because sendEvent does not take ownership and returns
        // after delivery.
        QMouseEvent event(type, QPointF(p), QPointF(m_target->mapToGlobal(p)), button, m_buttons, mods);
        QCoreApplication::sendEvent(m_target, &event);
    }

    QWidget* m_target;
    Qt::MouseButtons m_buttons = Qt::NoButton;
};
