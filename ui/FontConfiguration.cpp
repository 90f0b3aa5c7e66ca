#include "ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

std::future<void> ReadFontConfigurationAside() {
    // Reading it twice at the same time would only read it twice: the library keeps whichever is done
    // first, so the caller waits for this one before anything draws text.
    return std::async(std::launch::async, [] { FcInit(); });
}
