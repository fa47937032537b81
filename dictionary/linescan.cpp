/*
 * Unmasks a buffer in place by XOR with one byte and records, for each carriage return, its offset
 * and the offset of the first colon of the line it ends (nocolon when there is none), plus in
 * tailcolon the first colon of the unfinished last line. The SSE2 and AVX2 scanners turn each full
 * 64-byte group into bit masks for takegroup, then hand the remaining bytes to takebytes; the
 * plain scanner uses takebytes alone. A colon found but not yet closed by a return is carried
 * between these steps in `pending`. alllinescanners lists what the processor can run, and
 * linescanner picks the last of them.
 */
#include "dictionary/linescan.h"

#include <algorithm>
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

// The lines that end within a group of 64 bytes starting at `at`, from the bit masks of its
// carriage returns and colons. `pending` is the first colon of the line still open.
QUENDREL_INLINE void takegroup(std::uint64_t crbits, std::uint64_t colonbits, std::uint32_t at,
                               std::uint32_t& pending, LineScan& scan) {
    // Before the group's first return, the open line began earlier, so every bit belongs to it.
    std::uint64_t open = ~std::uint64_t{0};  // the bits of the open line within the group
    while (crbits != 0) {
        const int bit = std::countr_zero(crbits);
        crbits &= crbits - 1;
        // Colons of the open line before this return: with the return at bit 5 and colons at bits
        // 2 and 7, the mask keeps bits 0 to 4, so only bit 2 counts, and bit 7 belongs to the next
        // line.
        const std::uint64_t inline_ = colonbits & open & ((std::uint64_t{1} << bit) - 1);
        // A colon from an earlier group comes first; nocolon is the largest value.
        pending = std::min(pending, inline_ != 0 ? at + static_cast<std::uint32_t>(std::countr_zero(inline_)) : nocolon);
        scan.ends[scan.count] = at + static_cast<std::uint32_t>(bit);
        scan.colons[scan.count] = pending;
        ++scan.count;
        pending = nocolon;
        // The next line begins after bit `bit`, so bits 0 to `bit` are cleared; a return at bit 63
        // leaves no bit of this group to the next line.
        open = bit == 63 ? 0 : ~((std::uint64_t{2} << bit) - 1);
    }
    // Colons after the last return belong to the line still open; an earlier colon from a previous
    // group is kept by min.
    if (const std::uint64_t rest = colonbits & open; rest != 0)
        pending = std::min(pending, at + static_cast<std::uint32_t>(std::countr_zero(rest)));
}

// Byte by byte from `from`: the end of a stretch that does not fill a group, and the scanner
// for processors without vector instructions.
QUENDREL_INLINE void takebytes(char* bytes, std::size_t from, std::size_t n, unsigned char mask,
                               std::uint32_t& pending, LineScan& scan) {
    for (std::size_t i = from; i < n; ++i) {
        const char c = static_cast<char>(bytes[i] ^ mask);
        bytes[i] = c;
        // Only a line's first colon is recorded.
        if (c == ':' && pending == nocolon) pending = static_cast<std::uint32_t>(i);
        if (c == '\r') {
            scan.ends[scan.count] = static_cast<std::uint32_t>(i);
            scan.colons[scan.count] = pending;
            ++scan.count;
            pending = nocolon;
        }
    }
}

void scanplain(char* bytes, std::size_t n, unsigned char mask, LineScan& scan) {
    scan.count = 0;
    std::uint32_t pending = nocolon;
    takebytes(bytes, 0, n, mask, pending, scan);
    scan.tailcolon = pending;
}

#if defined(QUENDREL_X86)
void scansse2(char* bytes, std::size_t n, unsigned char mask, LineScan& scan) {
    scan.count = 0;
    std::uint32_t pending = nocolon;
    const __m128i masks = _mm_set1_epi8(static_cast<char>(mask));
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i colons = _mm_set1_epi8(':');
    std::size_t i = 0;
    // Only whole 64-byte groups go through the vectors; fewer than 64 remaining bytes are taken
    // one by one below.
    for (; i + 64 <= n; i += 64) {
        std::uint64_t crbits = 0, colonbits = 0;
        for (int k = 0; k < 4; ++k) {
            auto* at = reinterpret_cast<__m128i*>(bytes + i + 16 * static_cast<std::size_t>(k));
            const __m128i plain = _mm_xor_si128(_mm_loadu_si128(at), masks);
            _mm_storeu_si128(at, plain);
            // One bit for each byte of this 16-byte part, shifted to the part's place within the
            // 64-bit group.
            crbits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(plain, crs)))} << (16 * k);
            colonbits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(plain, colons)))}
                         << (16 * k);
        }
        takegroup(crbits, colonbits, static_cast<std::uint32_t>(i), pending, scan);
    }
    takebytes(bytes, i, n, mask, pending, scan);
    scan.tailcolon = pending;
}

#if defined(__GNUC__)
// One bit a byte of two 32-byte comparisons.
__attribute__((target("avx2"))) inline std::uint64_t bits64(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

__attribute__((target("avx2,bmi,bmi2")))
void scanavx2(char* bytes, std::size_t n, unsigned char mask, LineScan& scan) {
    scan.count = 0;
    std::uint32_t pending = nocolon;
    const __m256i masks = _mm256_set1_epi8(static_cast<char>(mask));
    const __m256i crs = _mm256_set1_epi8('\r');
    const __m256i colons = _mm256_set1_epi8(':');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        auto* low = reinterpret_cast<__m256i*>(bytes + i);
        auto* high = reinterpret_cast<__m256i*>(bytes + i + 32);
        const __m256i plainlow = _mm256_xor_si256(_mm256_loadu_si256(low), masks);
        const __m256i plainhigh = _mm256_xor_si256(_mm256_loadu_si256(high), masks);
        _mm256_storeu_si256(low, plainlow);
        _mm256_storeu_si256(high, plainhigh);
        takegroup(bits64(_mm256_cmpeq_epi8(plainlow, crs), _mm256_cmpeq_epi8(plainhigh, crs)),
                  bits64(_mm256_cmpeq_epi8(plainlow, colons), _mm256_cmpeq_epi8(plainhigh, colons)),
                  static_cast<std::uint32_t>(i), pending, scan);
    }
    takebytes(bytes, i, n, mask, pending, scan);
    scan.tailcolon = pending;
}
#endif
#endif

}  // namespace

LineScanners alllinescanners() {
    // The list runs from slowest to fastest, so the last entry is the one to use.
    LineScanners all{{scanplain, nullptr, nullptr}, 1};
#if defined(QUENDREL_X86)
    all.list[all.count++] = scansse2;
#if defined(__GNUC__)
    // Sets up the processor feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        all.list[all.count++] = scanavx2;
#endif
#endif
    return all;
}

LineScanner linescanner() {
    // A static local is initialised once, on the first call, so the processor is checked only
    // once.
    static const LineScanner fastest = [] {
        const LineScanners all = alllinescanners();
        return all.list[all.count - 1];
    }();
    return fastest;
}

}  // namespace quendrel
