// A library that matches the plug-in name but lacks the entry point.

extern "C" __attribute__((visibility("default"))) int ZelNotAPlugin() {
    return 0;
}
