#include "engine/core/Recycler.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine::detail {
namespace {

// Size classes 16, 32, 64, ... 4096 bytes (the largest fit a fighter's components).
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kClasses = 9;
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
// An empty list is refilled with this much at once, so that each list holds
// what a fight needs after a handful of allocations, all made early.
constexpr std::size_t kRefillBytes = 16 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

// The free blocks of one thread, by size class. Nothing to do at exit: blocks
// may still come back while statics are destroyed, and the lists keep them
// reachable until the process ends.
struct FreeLists
{
    std::array<FreeBlock*, kClasses> heads{};
};

thread_local FreeLists t_lists;

std::size_t ClassOf(std::size_t bytes)
{
    std::size_t c = 0;
    while ((kSmallest << c) < bytes)
        ++c;
    return c;
}

void Refill(std::size_t c)
{
    const std::size_t size = kSmallest << c;
    const std::size_t count = kRefillBytes / size;
    auto* chunk = static_cast<unsigned char*>(::operator new(size* count));
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
        b->next = t_lists.heads[c];
        t_lists.heads[c] = b;
    }
}

} // namespace

void* TakeBlock(std::size_t bytes)
{
    if (bytes == 0 || bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (!t_lists.heads[c])
        Refill(c);
    FreeBlock* b = t_lists.heads[c];
    t_lists.heads[c] = b->next;
    return b;
}

void GiveBlock(void* block, std::size_t bytes)
{
    if (!block)
        return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t c = ClassOf(bytes);
    b->next = t_lists.heads[c];
    t_lists.heads[c] = b;
}

void PrimeBlocks()
{
    for (std::size_t c = 0; c < kClasses; ++c)
        if (!t_lists.heads[c])
            Refill(c);
}

void KeepRoom()
{
    for (std::size_t c = 0; c < kClasses; ++c) {
        const std::size_t room = 2 * kRefillBytes / (kSmallest << c);
        std::size_t free = 0;
        for (const FreeBlock* b = t_lists.heads[c]; b && free < room; b = b->next)
            ++free;
        while (free < room) {
            Refill(c);
            free += kRefillBytes / (kSmallest << c);
        }
    }
}

} // namespace engine::detail
