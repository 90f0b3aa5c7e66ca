/*
 * Asks for the rectangle afresh on each call; without a provider or a primary screen it is null.
 */
#include "ui/ScreenRect.h"
#include "ui/UiServices.h"

#include <QGuiApplication>
#include <QScreen>

QRect ScreenRect() {
    if (const std::function<QRect()>& provider = UiServices().ScreenRect)
        return provider();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
