#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelCad.h"

void RegisterModelClasses() {
    RegisterZelCadClasses();
    RegisterTitleBlockClasses();
}
