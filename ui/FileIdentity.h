#pragma once

#include <QString>

// Both names reach the same existing file (same device and inode): another relative path, a link or a
// name differing in case on a case-insensitive file system. A vanished file matches nothing.
bool IsSameFile(const QString& name1, const QString& name2);
