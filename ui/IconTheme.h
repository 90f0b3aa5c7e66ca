#pragma once

// The program's icons come from the desktop's freedesktop icon theme (QIcon::fromTheme); where that theme
// lacks one, or no desktop names a theme, from Debian's breeze theme. The few tools that no theme draws
// (link point, manual link line, arc, part-number frame) have icons of our own in the resource folder
// ":/tools". The program's own icon, which every window shows, is ProgramIconPath; installed, the desktop
// finds the same picture as the icon "zel".

class QIcon;
class QString;

inline constexpr const char* ProgramIconPath = ":/program/zel.svg";

// Sets the themes up, registers our own icons and makes the program icon every window's icon; main() and
// the tests call it once after the application object exists.
void InstallIconTheme();

// A theme icon by its freedesktop name, or one of our own by its resource path (beginning with ':').
QIcon ToolIcon(const QString& name);
