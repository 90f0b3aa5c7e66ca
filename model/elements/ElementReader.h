#pragma once

#include "cad/core/ReaderClass.h"

// The reader class of the program's drawings: the framework's reader extended by the circuit objects.
TLReaderClass ZelReaderClass();
