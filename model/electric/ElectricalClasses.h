#pragma once

// Registers the electrical element classes with the class registry, in their fixed order.
void RegisterElectricalClasses();
