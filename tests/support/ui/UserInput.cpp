/*
 * Turns keys, text and splitter drags into Qt events and sends them straight to the target widget,
 * whichever widget has the focus. sendEvent is synchronous, so the effects can be checked as soon
 * as a function returns. Retype and TypeInto both end in PressKey; the drag goes through
 * sendMouse.
 */
#include "tests/support/ui/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QWidget>

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void TypeInto(QWidget* widget, const QString& text) {
    // Qt's key codes for ASCII letters are those of the capitals, so "a" is sent as 65 (Key_A).
    // Other characters, such as "ä", go as Key_unknown and are carried by the event's text alone.
    for (const QChar c : text)
        PressKey(widget, c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                 Qt::NoModifier, QString(c));
}

void Retype(QWidget* widget, const QString& text) {
    PressKey(widget, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing would leave the selected text in place, so empty text needs the Delete key.
    if (text.isEmpty())
        PressKey(widget, Qt::Key_Delete);
    else
        TypeInto(widget, text);
}

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    // buttons is the state after the event, which is why the release passes NoButton although the
    // left button caused it.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void DragSplitterHandle(QSplitter* splitter, int index, int distance) {
    QWidget* handle = splitter->handle(index);
    // from and to are in the handle's own coordinates, as sendMouse expects.
    const QPoint from = handle->rect().center();
    const QPoint to =
        from + (splitter->orientation() == Qt::Horizontal ? QPoint(distance, 0) : QPoint(0, distance));
    sendMouse(handle, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, to, Qt::NoButton);
}
