#pragma once

// Registers the readable classes of the circuit model with the class list, module by module, after the
// framework's (RegisterCadClasses, RegisterCadWidgetClasses). Each module's list registers once.
void RegisterModelClasses();
