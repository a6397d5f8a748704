/*
 * Counts up from 0 atomically, so concurrent callers get distinct numbers.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace engine::detail {

TypeId NextTypeId()
{
    static std::atomic<TypeId> next{0};
    return next++;
}

} // namespace engine::detail
