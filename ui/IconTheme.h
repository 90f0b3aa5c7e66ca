#pragma once

// The program's icons come from the desktop's freedesktop icon theme (QIcon::fromTheme); where that theme
// lacks one, or no desktop names a theme, from Debian's breeze theme. The few tools that no theme draws
// (link point, manual link line, arc, part-number frame) have icons of our own in the resource folder
// ":/tools".

class QIcon;
class QString;

// Sets the themes up and registers our own icons; main() and the tests call it once after the application
// object exists.
void InstallIconTheme();

// A theme icon by its freedesktop name, or one of our own by its resource path (beginning with ':').
QIcon ToolIcon(const QString& name);
