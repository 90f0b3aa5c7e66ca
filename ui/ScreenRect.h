#pragma once

#include <QRect>

// The screen rectangle that restored positions are kept in and the start picture is centred on; the
// primary screen's available geometry unless a test injects one (UiServices().ScreenRect).
QRect ScreenRect();
