#include "model/document/ModelClasses.h"

void RegisterModelClasses() {}
