#pragma once

// Registers the shape classes of the pneumatic and the hydraulic module, so drawings can name them.
void RegisterFluidClasses();
