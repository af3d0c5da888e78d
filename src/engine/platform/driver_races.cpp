// Libraries built without the thread sanitizer hand work between their own threads through primitives that it cannot
// see, so it takes their handovers for races: the software rasteriser's threads, the sound library's mixer, which
// fills the buffer that a device playing into memory hands back, and the sound server's client that the sound library
// starts even for such a device.

#if __has_feature(thread_sanitizer)
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\nrace:libopenal.so\nrace:libpulse\n";
}
#endif
