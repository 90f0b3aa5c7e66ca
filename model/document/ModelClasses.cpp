#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"

void RegisterModelClasses() {
    RegisterTitleBlockClasses();
}
