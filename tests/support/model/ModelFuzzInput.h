#pragma once

// Feeds arbitrary bytes to the circuit model's readers of outside input: a whole circuit drawing loaded into
// a document (and written back), and the program's settings file read into a new document (and written back).
// Shared by the fuzz targets and the test that replays the inputs the fuzzer once stumbled over.

#include <QByteArray>
#include <QString>

enum class ModelFuzzInputKind { Drawing, Settings };

// The kind of a stored input: settings files end in ".ini", everything else is a drawing.
ModelFuzzInputKind ModelFuzzInputKindOfFile(const QString& fileName);

// Reads the bytes as the kind says and writes the result back. A refused drawing (read error, bad file) is
// the expected answer to bad bytes and is swallowed; true when the read succeeded. Any other exception
// leaves this function: it is a fault.
bool ReadModelFuzzInput(ModelFuzzInputKind kind, const QByteArray& bytes);
