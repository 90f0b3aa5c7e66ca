#include "model/elements/ElementReader.h"

#include "cad/drawingtext/CadReader.h"

// The framework's reader stands in until the document module brings the program's own.
TLReaderClass ZelReaderClass() {
    return readerClassOf<TLCadReader>();
}
