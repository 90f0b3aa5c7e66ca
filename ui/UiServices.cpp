/*
 * Holds the one services object, built on the first call.
 */
#include "ui/UiServices.h"

TUiServices& UiServices() {
    static TUiServices services;
    return services;
}
