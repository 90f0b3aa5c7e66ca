#pragma once

// Memory for the main window, made ready while the start waits for its plug-in.
//
// The first write to each page of fresh memory costs a page fault, and on virtual machines a fault costs
// ten microseconds and more: the main window writes some 4 MB of fresh heap before its first paint, a
// good part of the start. The start readies that much heap while its main thread has nothing else to
// do (it waits for the plug-in to load): the C library keeps freed heap memory and serves large blocks
// from the heap for the while, a block is written page by page and freed again, and what the main window
// allocates then lies on pages that are there. After the main window's first paint the library's usual
// settings hold again, and it hands the unused rest back to the system with its next release.
//
// The window's backing store, the image it paints into, is the largest block of all (a maximised window
// on a large screen: some 8 MB), and the window system makes it only when the window is first painted,
// which is after the window manager has placed the window. On X11, while the window manager does so, the
// start makes the backing store as large as the screen's free area and has its pages mapped: the X11
// backing store keeps its memory when it shrinks, so the maximised window's fits in what is mapped.

#include <cstddef>

class QWidget;

inline constexpr std::size_t StartMemoryBytes = std::size_t(6) << 20;

// Readies `bytes` of heap as above.
void ReadyStartMemory(std::size_t bytes);

// The C library's usual settings for large blocks and for handing memory back.
void UseUsualMemorySettings();

// UseUsualMemorySettings after the window's next paint.
void UseUsualMemorySettingsAfterFirstPaint(QWidget* window);

// Makes the backing store of the shown window as large as its screen's free area, unless it is so large
// already, and maps the pages of its image.
void ReadyBackingStore(QWidget* window);

// On X11, ReadyBackingStore for the window, which is being shown maximised, from the event loop unless the
// window has been painted by then.
void ReadyBackingStoreWhileMaximising(QWidget* window);
