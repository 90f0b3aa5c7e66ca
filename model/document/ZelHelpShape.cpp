/*
 * Gives shapes read under this root the element-specific reader class.
 */
#include "model/document/ZelHelpShape.h"

#include "model/elements/ElementReader.h"

TLReaderClass TLZelHelpShape::GetReaderClass() const {
    return ZelReaderClass();
}
