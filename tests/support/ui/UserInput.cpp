#include "tests/support/ui/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void TypeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        PressKey(widget, c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                 Qt::NoModifier, QString(c));
}

void Retype(QWidget* widget, const QString& text) {
    PressKey(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        PressKey(widget, Qt::Key_Delete);
    else
        TypeInto(widget, text);
}
