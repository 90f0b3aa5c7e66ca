#pragma once

// The cursor of the hand tool while the paper is dragged; other views that pan by dragging show it too.

#include <Qt>

Qt::CursorShape PanningCursor();
