#include "engine/platform/FreeMemory.h"

#include <atomic>

#include <malloc.h>

namespace engine {
namespace {
// Any thread may let go of memory; the allocator is the process's.
std::atomic<std::int64_t> g_freed{0};
} // namespace

void ReturnFreeMemory()
{
    // Everything freed so far goes back now: the count starts again.
    g_freed = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(__ANDROID__) && defined(M_PURGE)
    mallopt(M_PURGE, 0);
#endif
}

void CountFreed(std::int64_t bytes) { g_freed += bytes; }

void ReturnFreeMemoryIfMuch(std::int64_t bytes)
{
    if (g_freed.load() < bytes)
        return;
    ReturnFreeMemory();
}

} // namespace engine
