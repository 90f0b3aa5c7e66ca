#pragma once

#include <QString>

// Both names reach the same existing file (same device and inode): another relative path, a link or a
// name differing in case on a case-insensitive file system. A vanished file matches nothing.
bool IsSameFile(const QString& name1, const QString& name2);

// An existing file that the user may not write: the system refuses writing it, or it grants writing to no
// one (a file made read-only on purpose, which the administrator could write all the same). A missing file
// is not protected.
bool IsWriteProtected(const QString& name);
