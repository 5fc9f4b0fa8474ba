#include <engine/Action.h>

#include "BlockPool.h"

namespace engine {

void* Action::operator new(std::size_t size) { return detail::allocateOrThrow(detail::actionPool(), size); }

void* Action::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return detail::actionPool().allocate(size);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
    detail::actionPool().release(block, size);
}

void Action::operator delete(void* block, const std::nothrow_t&) noexcept {
    // Only reached when a constructor throws, which no action's does.
    (void)block;
}

}  // namespace engine
