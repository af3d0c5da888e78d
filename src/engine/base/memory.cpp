#include "engine/base/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

#if defined(__GLIBC__)
// One pool that all threads share. Over 200 levels in one process two held the growth to a fraction of what four
// did, and one to none; with two, which of them each thread took hung on the moment, and one run in four of the busiest
// mission peaked 4-6 MB higher.
constexpr int SharedPools = 1;
// The allocator's own starting value, which a fixed setting keeps from rising.
constexpr int MappedApartBytes = 128 * 1024;

// Set before main, so that no thread has a pool of its own yet: all threads share the pool, and large blocks always
// go back to the system when freed.
const bool compact = [] {
    mallopt(M_ARENA_MAX, SharedPools);
    mallopt(M_MMAP_THRESHOLD, MappedApartBytes);
    return true;
}();
#endif

}  // namespace

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
