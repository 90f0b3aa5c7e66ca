#pragma once

#include <QRect>
#include <functional>

// The screen rectangle that restored positions are kept in and the start picture is centred on; the
// primary screen's available geometry unless a test injects one (an empty function restores that).
using TScreenRectProvider = std::function<QRect()>;
void SetScreenRectProvider(TScreenRectProvider provider);
QRect ScreenRect();
