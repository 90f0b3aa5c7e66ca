/*
 * Holds the installed dialogs pointer in a function-local static, null until set, without owning
 * the object.
 */
#include "model/document/ConversionDialogs.h"

namespace {

IConversionDialogs*& installedDialogs() {
    static IConversionDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

IConversionDialogs* ConversionDialogs() {
    return installedDialogs();
}

void SetConversionDialogs(IConversionDialogs* dialogs) {
    installedDialogs() = dialogs;
}
