#include "model/document/ZelHelpShape.h"
