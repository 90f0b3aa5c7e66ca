#pragma once

// Feeds arbitrary bytes to the drawing-text reader the two ways a user can: as a shape text (pasted or
// dropped) read under a help shape, and as a whole drawing file loaded into the test editor. Whatever is
// read is written back, so the writer sees every shape the reader built. Shared by the fuzz targets and
// the test that replays the inputs the fuzzer once stumbled over.

#include <QByteArray>
#include <QString>

enum class FuzzInputKind { ShapeText, DrawingFile };

// The kind of a stored input: drawing files end in ".Zel2", everything else is a shape text.
FuzzInputKind FuzzInputKindOfFile(const QString& fileName);

// Reads the bytes as the kind says and writes the result back. A refused input (read error, bad file) is
// the expected answer to bad bytes and is swallowed; true when the read succeeded. Any other exception
// leaves this function: it is a fault.
bool ReadFuzzInput(FuzzInputKind kind, const QByteArray& bytes);
