// The graphics driver is unloaded before the leak sanitizer looks, which then takes the driver's own tables for leaks.

#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>\nleak:swrast_dri.so\nleak:libEGL\nleak:libLLVM\n";
}
#endif
