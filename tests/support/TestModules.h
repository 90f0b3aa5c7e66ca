#pragma once

// Registers the readable classes of the modules a test program links, as the program does at start-up.
// The framework's test programs and the circuit model's each link their own definition.
void RegisterTestModules();
