#pragma once

// The moment the start-up is measured to: the main window's first paint. Setting the environment variable
// ZEL_EXIT_AFTER_FIRST_PAINT makes the program end right after it, without tearing down or writing
// anything, so that a benchmark can time whole starts of the process.

#include <functional>

class QWidget;

// Calls action once, after the window's next paint (the first one, for a window not shown yet) has been
// completed, children included.
void CallAfterNextPaint(QWidget* window, std::function<void()> action);

// When ZEL_EXIT_AFTER_FIRST_PAINT is set, writes a line "label nanoseconds" to the standard output: the
// steady clock's time now, which a benchmark compares with its own (the start reports its picture painted).
void ReportTimeWhenAsked(const char* label);

// Ends the process right after the window's first paint when ZEL_EXIT_AFTER_FIRST_PAINT is set.
void ExitAfterFirstPaintWhenAsked(QWidget* window);

// Until the window's first paint, the raster engine's large fills share one thread of the global thread pool:
// starting a thread per core for the first few fills, and waking them all for each, costs the first paint
// more than the parallel filling saves. The pool's former size holds again after the paint, or when the
// window goes without one.
void FillWithOneThreadUntilFirstPaint(QWidget* window);
