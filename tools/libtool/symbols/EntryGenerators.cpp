#include "tools/libtool/symbols/EntryGenerators.h"

#include "tools/libtool/symbols/ElectricSymbols.h"
#include "tools/libtool/symbols/GrafcetSymbols.h"
#include "tools/libtool/symbols/HydraulicSymbols.h"
#include "tools/libtool/symbols/JunctionSymbols.h"
#include "tools/libtool/symbols/PneumaticSymbols.h"
#include "tools/libtool/symbols/WizardParts.h"

namespace Symbols {

namespace {

QList<const TGeneratorTable*> tables() {
    return {&PneumaticGenerators(), &HydraulicGenerators(),  &JunctionGenerators(),
            &ElectricGenerators(),  &WizardPartGenerators(), &GrafcetGenerators()};
}

} // namespace

QString GenerateEntry(const QString& name, const QString& identification) {
    for (const TGeneratorTable* table : tables()) {
        for (const auto& [generatorName, generator] : *table) {
            if (generatorName == name) {
                TSymbolBuilder symbols;
                generator(symbols, identification);
                return symbols.Text();
            }
        }
    }
    return {};
}

QStringList GeneratorNames() {
    QStringList names;
    for (const TGeneratorTable* table : tables()) {
        for (const auto& generator : *table)
            names.append(generator.first);
    }
    return names;
}

} // namespace Symbols
