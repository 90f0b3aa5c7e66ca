#pragma once

// Registers the readable classes of the modules a test program links, as the program does at start-up.
// The framework's test programs and the circuit model's each link their own definition.
void RegisterTestModules();

// Puts the process-wide services of the linked layers back as RegisterTestModules left them: run after
// every test, so that no service a test replaced reaches the next one.
void RestoreRegisteredServices();
