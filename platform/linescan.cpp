#include "platform/linescan.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#define QUENDREL_X86 1
#endif

namespace quendrel {

namespace {

#if defined(__GNUC__)
#define QUENDREL_INLINE inline __attribute__((always_inline))
#else
#define QUENDREL_INLINE inline
#endif

// The lines that end within a group of 64 bytes starting at `at`, from the bit mask of its
// carriage returns.
QUENDREL_INLINE void takegroup(std::uint64_t crbits, std::uint32_t at, LineScan& scan) {
    // Four places are written whatever the group holds (most hold one to three returns), so
    // that the loop's end is rarely mispredicted; what lies past the count is overwritten later.
    const auto found = static_cast<std::uint32_t>(std::popcount(crbits));
    std::uint32_t* out = scan.ends + scan.count;
    for (int k = 0; k < 4; ++k) {
        out[k] = at + static_cast<std::uint32_t>(std::countr_zero(crbits));
        crbits &= crbits - 1;
    }
    for (std::uint32_t k = 4; k < found; ++k) {
        out[k] = at + static_cast<std::uint32_t>(std::countr_zero(crbits));
        crbits &= crbits - 1;
    }
    scan.count += found;
}

// Byte by byte from `from`: the end of a stretch that does not fill a group, and the scanner
// for processors without vector instructions.
QUENDREL_INLINE void takebytes(char* bytes, std::size_t from, std::size_t n, unsigned char mask,
                               LineScan& scan) {
    for (std::size_t i = from; i < n; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ mask);
        if (bytes[i] == '\r') scan.ends[scan.count++] = static_cast<std::uint32_t>(i);
    }
}

void scanplain(char* bytes, std::size_t n, unsigned char mask, LineScan& scan) {
    scan.count = 0;
    takebytes(bytes, 0, n, mask, scan);
}

#if defined(QUENDREL_X86)
void scansse2(char* bytes, std::size_t n, unsigned char mask, LineScan& scan) {
    scan.count = 0;
    const __m128i masks = _mm_set1_epi8(static_cast<char>(mask));
    const __m128i crs = _mm_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t crbits = 0;
        for (int k = 0; k < 4; ++k) {
            auto* at = reinterpret_cast<__m128i*>(bytes + i + 16 * static_cast<std::size_t>(k));
            const __m128i plain = _mm_xor_si128(_mm_loadu_si128(at), masks);
            _mm_storeu_si128(at, plain);
            crbits |= std::uint64_t{static_cast<std::uint16_t>(
                          _mm_movemask_epi8(_mm_cmpeq_epi8(plain, crs)))}
                      << (16 * k);
        }
        takegroup(crbits, static_cast<std::uint32_t>(i), scan);
    }
    takebytes(bytes, i, n, mask, scan);
}

#if defined(__GNUC__)
// One bit a byte of two 32-byte comparisons.
__attribute__((target("avx2"))) inline std::uint64_t bits64(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

__attribute__((target("avx2,bmi,bmi2"))) void scanavx2(char* bytes, std::size_t n,
                                                       unsigned char mask, LineScan& scan) {
    scan.count = 0;
    const __m256i masks = _mm256_set1_epi8(static_cast<char>(mask));
    const __m256i crs = _mm256_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        auto* low = reinterpret_cast<__m256i*>(bytes + i);
        auto* high = reinterpret_cast<__m256i*>(bytes + i + 32);
        const __m256i plainlow = _mm256_xor_si256(_mm256_loadu_si256(low), masks);
        const __m256i plainhigh = _mm256_xor_si256(_mm256_loadu_si256(high), masks);
        _mm256_storeu_si256(low, plainlow);
        _mm256_storeu_si256(high, plainhigh);
        takegroup(bits64(_mm256_cmpeq_epi8(plainlow, crs), _mm256_cmpeq_epi8(plainhigh, crs)),
                  static_cast<std::uint32_t>(i), scan);
    }
    takebytes(bytes, i, n, mask, scan);
}
#endif
#endif

}  // namespace

LineScanners alllinescanners() {
    LineScanners all{{scanplain, nullptr, nullptr}, 1};
#if defined(QUENDREL_X86)
    all.list[all.count++] = scansse2;
#if defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2"))
        all.list[all.count++] = scanavx2;
#endif
#endif
    return all;
}

LineScanner linescanner() {
    static const LineScanner fastest = [] {
        const LineScanners all = alllinescanners();
        return all.list[all.count - 1];
    }();
    return fastest;
}

}  // namespace quendrel
