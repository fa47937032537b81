#include "dictionary/wordsfile.h"

#include <cmath>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendrel {
#if defined(__GNUC__)
#define QUENDREL_INLINE __attribute__((always_inline))
#else
#define QUENDREL_INLINE
#endif

namespace {

void showprogress(const ProgressFn& progress, int n) {
    if (progress) progress(std::to_string(std::lround(n / 223000.0 * 100)) + " %");
}

}  // namespace

bool readwordsdb(Messages& messages, const ProgressFn& progress) {
    FileSource file(makefullname(store.programdir, wordsfilename));
    if (!file.isopen()) {
        store.wordtable.clear();
        store.wordcount = 0;
        messages.showmessage(wordsreaderror);
        if (progress) progress("100 %");
        return false;
    }
    return readwordsdb(file, messages, progress);
}

namespace {

// Unmasks the bytes [from, to) in place and hands every complete line to `online(start, colon,
// end)`: `end` is its carriage return, `colon` its first colon or npos. `linestart` and `colon`
// carry a line over from one block to the next. One pass, 64 bytes at a time with SSE2 where the
// compiler offers it; stops when `online` returns false.
template <typename OnLine>
void unmaskandsplit(char* data, std::size_t from, std::size_t to, std::size_t& linestart, std::size_t& colon,
                    OnLine online) {
    constexpr std::size_t none = std::string_view::npos;
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(static_cast<char>(wordsmask));
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i colons = _mm_set1_epi8(':');
    for (; i + 64 <= to; i += 64) {
        std::uint64_t crbits = 0, colonbits = 0;
        for (int k = 0; k < 4; ++k) {
            auto* at = reinterpret_cast<__m128i*>(data + i + 16 * static_cast<std::size_t>(k));
            const __m128i plain = _mm_xor_si128(_mm_loadu_si128(at), mask);
            _mm_storeu_si128(at, plain);
            crbits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(plain, crs))))
                      << (16 * k);
            colonbits |= static_cast<std::uint64_t>(
                             static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(plain, colons))))
                         << (16 * k);
        }
        std::uint64_t open = ~std::uint64_t{0};  // the bits of the current line within this chunk
        while (crbits != 0) {
            const int bit = std::countr_zero(crbits);
            crbits &= crbits - 1;
            const std::uint64_t before = (std::uint64_t{1} << bit) - 1;
            if (colon == none && (colonbits & open & before) != 0)
                colon = i + static_cast<std::size_t>(std::countr_zero(colonbits & open & before));
            if (!online(linestart, colon, i + static_cast<std::size_t>(bit))) return;
            linestart = i + static_cast<std::size_t>(bit) + 1;
            colon = none;
            open = bit == 63 ? 0 : ~((std::uint64_t{2} << bit) - 1);
        }
        if (colon == none && (colonbits & open) != 0) colon = i + static_cast<std::size_t>(std::countr_zero(colonbits & open));
    }
#endif
    for (; i < to; ++i) {
        data[i] = static_cast<char>(data[i] ^ wordsmask);
        if (data[i] == ':' && colon == none) colon = i;
        if (data[i] == '\r') {
            if (!online(linestart, colon, i)) return;
            linestart = i + 1;
            colon = none;
        }
    }
}

}  // namespace

bool readwordsdb(ByteSource& source, Messages& messages, const ProgressFn& progress) {
    WordTable& table = store.wordtable;
    table.clear();
    store.wordcount = 0;
    if (std::size_t hint = source.sizehint(); hint > 0) {
        table.reserve(hint + wordsblocksize);
        table.reserveentries(std::min<std::size_t>(hint, wordcapacity));
    }

    bool ok = true;
    bool full = false;  // 230,000 entries read: the rest is ignored
    int n = 0;
    std::size_t linestart = 0;
    std::size_t colon = std::string_view::npos;  // first colon of the current line
    int untilprogress = 1;                        // entries until the next progress text
    for (;;) {
        const std::size_t old = table.size();
        const std::size_t got = source.read(table.reserve(wordsblocksize), wordsblocksize);
        table.commit(got);
        const bool shortblock = got < wordsblocksize && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        unmaskandsplit(table.data(), old, old + got, linestart, colon,
                       [&](std::size_t start, std::size_t firstcolon, std::size_t end) QUENDREL_INLINE {
                           if (--untilprogress == 0) {
                               showprogress(progress, n);
                               untilprogress = 5000;
                           }
                           if (n == wordcapacity) {
                               full = true;
                               return false;
                           }
                           ++n;
                           table.addline(start, firstcolon, end);
                           return true;
                       });
        if (full || shortblock || got < wordsblocksize || source.atend()) break;
    }
    table.trim(linestart);  // bytes after the last carriage return form no entry
    if (progress) progress("100 %");
    store.wordcount = n;
    return ok;
}

std::string encodewordsdb(const std::vector<wordrectype>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += encrypt(entry.german);
        out += ':';
        out += encrypt(entry.meaning);
        out += '\r';
    }
    for (char& c : out) c = static_cast<char>(c ^ wordsmask);
    return out;
}

}  // namespace quendrel
