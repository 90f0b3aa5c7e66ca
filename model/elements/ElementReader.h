#pragma once

// The reader with which the program's shapes read inserted text. The elements name it as their reader
// class without knowing the document module, which defines it.

#include "cad/core/ReaderClass.h"

TLReaderClass ZelReaderClass();
