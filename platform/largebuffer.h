// A large buffer that the system backs with huge pages where it offers them (Linux's transparent
// huge pages): the 8 MB of words.dat then fill with a few page faults instead of two thousand,
// which took about a third of the dictionary load's time.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace quendrel {

struct LargeBufferFree {
    void operator()(char* p) const noexcept;
};
using LargeBuffer = std::unique_ptr<char[], LargeBufferFree>;

/// `n` bytes, left uninitialised; null when memory runs out. Buffers of a huge page (2 MB) and
/// more are aligned to and rounded up to the huge page size.
LargeBuffer allocatelargebuffer(std::size_t n);

/// The same for a container's elements (the dictionary's line index).
template <typename T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        LargeBuffer b = allocatelargebuffer(n * sizeof(T));
        if (!b) throw std::bad_alloc();
        return reinterpret_cast<T*>(b.release());
    }
    void deallocate(T* p, std::size_t) noexcept { LargeBufferFree{}(reinterpret_cast<char*>(p)); }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

}  // namespace quendrel
