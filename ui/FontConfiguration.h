#pragma once

// The first text a program draws waits for the system's font configuration to be read (its files and the
// caches of every installed font), the slowest part of a start picture. The program file reads it on a
// thread of its own while the application connects to the display; Qt then finds it read.

#include <future>

// Starts reading the font configuration; the future is ready once it has been read.
std::future<void> ReadFontConfigurationAside();
