#include "BlockPool.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under AddressSanitizer every block comes from the global heap, so the sanitizer still sees each
// object's own life (a use after free, a leak).
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_BYPASS 1
#endif
#endif
#ifndef ENGINE_POOL_BYPASS
#define ENGINE_POOL_BYPASS 0
#endif

namespace engine::detail {

void* BlockPool::allocate(std::size_t size) noexcept {
    if (ENGINE_POOL_BYPASS || size > kLargestBlock) return ::operator new(size, std::nothrow);
    const std::size_t sizeClassIndex = sizeClass(size);
    const std::lock_guard lock(m_mutex);
    if (FreeBlock* block = m_free[sizeClassIndex]) {
        m_free[sizeClassIndex] = block->next;
        return block;
    }
    const std::size_t bytes = sizeClassIndex * kGrain;
    if (static_cast<std::size_t>(m_end - m_next) < bytes && !grow()) return nullptr;
    void* block = m_next;
    m_next += bytes;
    return block;
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (ENGINE_POOL_BYPASS || size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClassIndex = sizeClass(size);
    const std::lock_guard lock(m_mutex);
    m_free[sizeClassIndex] = new (block) FreeBlock{m_free[sizeClassIndex]};
}

bool BlockPool::grow() noexcept {
    // The tail of the old chunk is too short for this block; it goes unused.
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, kChunkAlignment, std::nothrow));
    if (chunk == nullptr) return false;
#if defined(__linux__)
    madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
#endif
    // Each chunk's first line links the chunks, so they stay reachable.
    m_chunks = new (chunk) ChunkLink{m_chunks};
    m_next = chunk + kChunkHeaderBytes;
    m_end = chunk + kChunkBytes;
    return true;
}

// Never destroyed: objects released while the program exits still give their blocks back.
BlockPool& actionPool() {
    static BlockPool* const pool = new BlockPool();
    return *pool;
}

BlockPool& nodePool() {
    static BlockPool* const pool = new BlockPool();
    return *pool;
}

void* allocateOrThrow(BlockPool& pool, std::size_t size) {
    void* block = pool.allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace engine::detail
