// Libraries built without the thread sanitizer hand work between their own threads through primitives that it cannot
// see, so it takes their handovers for races: the software rasteriser's threads, and the sound server's client that
// the sound library starts even for a device that plays into memory.

#if __has_feature(thread_sanitizer)
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\nrace:libpulse\n";
}
#endif
