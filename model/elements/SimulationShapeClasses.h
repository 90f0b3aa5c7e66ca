#pragma once

// Registers the readable shape classes of the simulation shapes module in their fixed order (once). The
// element bases and the connector base are not registered: a text never creates them.
void RegisterSimulationShapeClasses();
