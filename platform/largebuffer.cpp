#include "platform/largebuffer.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quendrel {

void LargeBufferFree::operator()(char* p) const noexcept {
    std::free(p);
}

LargeBuffer allocatelargebuffer(std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t hugepage = std::size_t{2} << 20;
    // Below a huge page the rounding would cost more than the faults it saves.
    if (n >= hugepage) {
        const std::size_t rounded = (n + hugepage - 1) / hugepage * hugepage;
        if (void* p = std::aligned_alloc(hugepage, rounded)) {
            madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without it the pages are small
            return LargeBuffer(static_cast<char*>(p));
        }
        return nullptr;
    }
#endif
    return LargeBuffer(static_cast<char*>(std::malloc(n == 0 ? 1 : n)));
}

}  // namespace quendrel
