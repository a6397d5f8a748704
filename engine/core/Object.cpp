/*
 * Sends scene object memory through the size-classed free lists, where delete must receive the
 * size given to new to pick the same list.
 */
#include "engine/core/Object.h"

#include <new>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
void* Object::operator new(std::size_t size) { return ::operator new(size); }
void Object::operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
void* Object::operator new(std::size_t size) { return detail::TakeBlock(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { detail::GiveBlock(block, size); }
#endif

} // namespace engine
