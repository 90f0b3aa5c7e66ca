/*
 * Holds the one services object, built on the first call.
 */
#include "cad/widgets/CadServices.h"

TCadServices& CadServices() {
    static TCadServices services;
    return services;
}
