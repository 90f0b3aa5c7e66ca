#pragma once

// The program behind its start picture. The program file itself holds only what the start picture needs
// (the single-instance lock and server, the splash window); everything else (settings, hardware manager,
// databases, windows) lives in the plug-in "ZEL_Program.so", which the start loads once the picture has
// been painted, so that the picture waits for none of the libraries the rest needs. A test links the same
// shell into its own program instead (CreateLinkedProgramShell).

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class TInstanceServer;
class TSplashForm;

// The start's steps after the splash window, in the order of ProgramStart. The freeing steps do nothing
// for a part that was not created.
class TProgramShell {
public:
    virtual ~TProgramShell() = default;
    // Takes over the splash window and the instance server that the start made before its picture showed:
    // boxes hide the splash window first, later starts reach the main window. programFolder: where the
    // plug-ins, the content database and the system library lie (the program's own folder when empty).
    virtual void Attach(TSplashForm* splash, TInstanceServer* server, const QStringList& arguments,
                        const QString& programFolder) = 0;
    virtual void CreateSettings() = 0;
    virtual void InitializeApplication() = 0;
    virtual void CreateHardwareManager() = 0;
    virtual void CreateDataModulesAndMainWindow() = 0;
    virtual void FreeHardwareManager() = 0;
    // Lets go of the splash window and the instance server before they are freed.
    virtual void Detach() = 0;
    virtual void FreeWindowsAndDataModules() = 0;
    virtual void FreeSettings() = 0;
    virtual void ReportStartFailure(const std::exception& error) = 0;
};

// The shell linked into the calling program, whose modules are registered already.
std::unique_ptr<TProgramShell> CreateLinkedProgramShell();

// What the plug-in exports: the interface identity and the entry that registers the plug-in's modules and
// makes the shell, which the caller owns.
inline constexpr char ProgramPlugInFile[] = "ZEL_Program.so";
inline constexpr char ProgramPlugInInterface[] = "ZEL.ProgramShell/1";
inline constexpr char ProgramPlugInCreateExport[] = "ZelCreateProgramShell";
using TCreateProgramShell = TProgramShell* (*)();
