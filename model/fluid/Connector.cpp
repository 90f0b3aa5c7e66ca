#include "model/fluid/Connector.h"
