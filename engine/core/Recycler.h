#pragma once
// Blocks of memory handed out again once given back, for the small things the
// frame loop makes and drops all the time (life tokens, tweens): once a fight
// has run a few seconds they cost no heap allocation. One list of free blocks
// per size class (16, 32, 64, ... 4096 bytes), per thread, refilled 16 KB at
// a time (PrimeBlocks fills every list at once, as the engine starts);
// larger requests go to the heap. The lists keep their blocks for the life of
// the process.
//
//     auto token = std::allocate_shared<bool>(engine::RecyclingAllocator<bool>(), true);

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace detail {
void* TakeBlock(std::size_t bytes);
void GiveBlock(void* block, std::size_t bytes);
void PrimeBlocks();
// Tops every list up to a refill's worth of free blocks: for a scene that has
// just been built, before its frames run.
void KeepRoom();
} // namespace detail

template <class T>
struct RecyclingAllocator
{
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(detail::TakeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::GiveBlock(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A single object in a recycled block.
template <class T>
struct RecycledDelete
{
    void operator()(T* p) const noexcept
    {
        p->~T();
        detail::GiveBlock(p, sizeof(T));
    }
};
template <class T>
using RecycledPtr = std::unique_ptr<T, RecycledDelete<T>>;

template <class T, class... A>
RecycledPtr<T> MakeRecycled(A&&... args)
{
    void* block = detail::TakeBlock(sizeof(T));
    try {
        return RecycledPtr<T>(new (block) T(std::forward<A>(args)...));
    } catch (...) {
        detail::GiveBlock(block, sizeof(T));
        throw;
    }
}

} // namespace engine
