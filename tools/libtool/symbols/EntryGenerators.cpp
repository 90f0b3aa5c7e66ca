/*
 * Turns a generator name into the drawing text of a library entry. The name is looked up through
 * the tables of all symbol families, and the generator found draws into a fresh builder. Picture
 * ids are then set on the drawn element before the builder's text is returned.
 */
#include "tools/libtool/symbols/EntryGenerators.h"

#include "tools/libtool/symbols/ElectricSymbols.h"
#include "tools/libtool/symbols/GrafcetSymbols.h"
#include "tools/libtool/symbols/HydraulicSymbols.h"
#include "tools/libtool/symbols/JunctionSymbols.h"
#include "tools/libtool/symbols/PneumaticSymbols.h"
#include "tools/libtool/symbols/WizardParts.h"

#include "model/document/ZelHelpShape.h"
#include "model/elements/ZelElement.h"

namespace Symbols {

namespace {

// The pictures of the teaching content that an entry's element dialog shows on its pages "Foto" and
// "Schnitt": content ids of the content database (data/content/manifest.tsv).
struct TEntryPictures {
    const char* generator;
    int pictureId;
    int sectionalDrawingId;
};

// An id of -1 is handed to the element like any other: "P05" sets picture -1 and sectional drawing
// 10.
constexpr TEntryPictures entryPictures[] = {
    {"P05", -1, 10}, {"P10", -1, 11}, {"P25", -1, 12}, {"P26", 14, 13}, {"H01", 15, -1}};

void addPictures(const QString& generator, TSymbolBuilder& symbols) {
    for (const TEntryPictures& pictures : entryPictures) {
        if (generator != QLatin1String(pictures.generator))
            continue;
        // Only the first top element gets the ids; an empty drawing yields null here and is left
        // unchanged.
        auto* element = qobject_cast<TLSimulatableElement*>(symbols.Root()->GetChildren().value(0));
        if (!element)
            return;
        element->SetPictureID(pictures.pictureId);
        element->SetSectionalDrawingID(pictures.sectionalDrawingId);
    }
}

// The order matters: if two tables shared a name, GenerateEntry would use the earlier one, while
// GeneratorNames would list both.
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
                // Must precede Text(), or the returned text could not carry the ids.
                addPictures(name, symbols);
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
