#include "engine/platform/FreeMemory.h"

#include <malloc.h>

namespace engine {

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(__ANDROID__) && defined(M_PURGE)
    mallopt(M_PURGE, 0);
#endif
}

} // namespace engine
