#pragma once

// The generators of the library entries that the symbol builder draws: each makes one entry's drawing
// text from its German name (the top element's identification). They are named in the manifest's source
// column ("gen:P05"). A few entries also carry the content ids of their picture and sectional drawing.

#include <QString>
#include <QStringList>

namespace Symbols {

// The drawing text of the entry made by generator `name` for the entry `identification`; empty when no
// generator has that name.
QString GenerateEntry(const QString& name, const QString& identification);
// Every generator's name.
QStringList GeneratorNames();

} // namespace Symbols
