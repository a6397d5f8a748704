#pragma once
// A small number for each C++ type that asks for one, handed out on first
// use. Lookups that a frame repeats (an engine system, a component of a type)
// index tables with it instead of scanning with dynamic_cast.

#include <cstdint>

namespace engine {

using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
} // namespace detail

template <class T>
TypeId TypeIdOf()
{
    static const TypeId id = detail::NextTypeId();
    return id;
}

} // namespace engine
