#pragma once

// The first text a program draws waits for the system's font configuration to be read (its files and the
// caches of every installed font). The start reads it on a thread of its own while it loads and builds the
// rest of the program, and the main window waits for it; Qt then finds it read.

#include <future>

// Starts reading the font configuration; the future is ready once it has been read.
std::future<void> ReadFontConfigurationAside();
