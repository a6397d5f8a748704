#pragma once
// Memory the process has freed is not always handed back to the system:
// glibc keeps freed blocks in the middle of its heaps (and in each painting
// thread's own heap) resident, so a picture let go of still counts against
// the process. This gives those pages back. It walks the allocator's free
// lists (1 to 3 ms here), so it is for the moments after much was let
// go (a scene's pictures uploaded and their pixels dropped), never a frame's routine.

#include <cstdint>

namespace engine {

// Gives back what is free now (and starts the count below again).
void ReturnFreeMemory();

// Caches that let go of large blocks count them here; ReturnFreeMemoryIfMuch
// (called at most once a second) gives the pages back once `bytes` or more were.
void CountFreed(std::int64_t bytes);
void ReturnFreeMemoryIfMuch(std::int64_t bytes);

} // namespace engine
