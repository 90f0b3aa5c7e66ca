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

#include <cstddef>

class QWidget;

inline constexpr std::size_t StartMemoryBytes = std::size_t(6) << 20;

// Readies `bytes` of heap as above.
void ReadyStartMemory(std::size_t bytes);

// The C library's usual settings for large blocks and for handing memory back.
void UseUsualMemorySettings();

// UseUsualMemorySettings after the window's next paint.
void UseUsualMemorySettingsAfterFirstPaint(QWidget* window);
