#pragma once

// Registers the readable shape classes of the GRAFCET module in their fixed order (once).
void RegisterGrafcetClasses();
