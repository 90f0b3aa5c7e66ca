// The exports of the program's plug-in: everything behind the start picture.

#include "ui/ProgramModules.h"
#include "ui/ProgramShell.h"

extern "C" __attribute__((visibility("default"))) const char* ZelPlugInInterface() {
    return ProgramPlugInInterface;
}

// The plug-in's classes, dialogs and translation are registered once, with its first shell.
extern "C" __attribute__((visibility("default"))) TProgramShell* ZelCreateProgramShell() {
    static const bool registered = (RegisterProgramModules(), true);
    (void)registered;
    return CreateLinkedProgramShell().release();
}
