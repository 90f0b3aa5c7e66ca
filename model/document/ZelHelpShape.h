#pragma once

// TLZelHelpShape: the root of circuit shapes outside a drawing (undo snapshots, previews, dragged parts);
// it reads with the program's reader, so element-specific objects read back inside it.

#include "cad/core/HelpShape.h"

class TLZelHelpShape : public TLHelpShape {
    Q_OBJECT
public:
    TLZelHelpShape() = default;

    // The program's reader.
    TLReaderClass GetReaderClass() const override;
};
