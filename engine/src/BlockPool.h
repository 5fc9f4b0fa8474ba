#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine::detail {

/// Hands out small blocks of memory carved one after another from large chunks, so objects made
/// one after another lie side by side and a walk over them in that order reads memory in order.
/// Freed blocks wait in a list per size for the next request of that size. Chunks are kept for
/// the life of the program. Blocks larger than the pool serves come from the global heap; the
/// caller passes the size back on release, as sized delete does. Any thread.
class BlockPool {
public:
    /// Null when memory is exhausted.
    [[nodiscard]] void* allocate(std::size_t size) noexcept;
    void release(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargestBlock = 512;
    static constexpr std::size_t kChunkBytes = std::size_t{2} * 1024 * 1024;

    static constexpr std::align_val_t kChunkAlignment{kChunkBytes};
    static constexpr std::size_t kChunkHeaderBytes = 64;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkLink {
        ChunkLink* previous;
    };
    [[nodiscard]] static constexpr std::size_t sizeClass(std::size_t size) {
        return (size + kGrain - 1) / kGrain;
    }
    [[nodiscard]] bool grow() noexcept;

    std::mutex m_mutex;
    std::array<FreeBlock*, kLargestBlock / kGrain + 1> m_free{};
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    ChunkLink* m_chunks = nullptr;
};

/// The pool actions are made in: the actions of a node, made together, stay together.
BlockPool& actionPool();
/// The pool nodes are made in, apart from the strings and lists they own.
BlockPool& nodePool();

/// What a class's operator new does with its pool: throws as new must when memory is exhausted.
[[nodiscard]] void* allocateOrThrow(BlockPool& pool, std::size_t size);

}  // namespace engine::detail
