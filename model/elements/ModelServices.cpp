/*
 * Holds the single services object, created on the first call and shared by reference.
 */
#include "model/elements/ModelServices.h"

TModelServices& ModelServices() {
    static TModelServices services;
    return services;
}
