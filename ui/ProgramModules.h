#pragma once

// What the program sets up once its application object exists and before any window: the readable
// classes of every layer, the dialogs, wizards and viewers the lower layers reach through their
// registries, the font substitutes, the icons, the German translation and the routing of exceptions to
// message boxes. The program and the tools that drive its windows share it, so they start alike.
void RegisterProgramModules();

// Starts in German with Qt's German translation, so that standard buttons read "Ja", "Nein", "Abbrechen",
// and installs the filter that the translation asks before it changes a property.
void InstallQtTranslation();
