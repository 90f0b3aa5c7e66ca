#include "tools/libtool/symbols/EntryGenerators.h"

#include "tools/libtool/symbols/PneumaticSymbols.h"

namespace Symbols {

QString GenerateEntry(const QString& name, const QString& identification) {
    for (const auto& [generatorName, generator] : PneumaticGenerators()) {
        if (generatorName == name) {
            TSymbolBuilder symbols;
            generator(symbols, identification);
            return symbols.Text();
        }
    }
    return {};
}

QStringList GeneratorNames() {
    QStringList names;
    for (const auto& generator : PneumaticGenerators())
        names.append(generator.first);
    return names;
}

} // namespace Symbols
