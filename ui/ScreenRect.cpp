#include "ui/ScreenRect.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TScreenRectProvider& screenRectProvider() {
    static TScreenRectProvider provider;
    return provider;
}

} // namespace

void SetScreenRectProvider(TScreenRectProvider provider) {
    screenRectProvider() = std::move(provider);
}

QRect ScreenRect() {
    if (screenRectProvider())
        return screenRectProvider()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
