#include "dictionary/wordsfile.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendrel {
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

// Unmasks a block in place and reports, in order, every carriage return and colon in it. One pass
// over the block: 16 bytes at a time with SSE2 where the compiler offers it.
template <typename OnByte>
void unmaskandscan(char* data, std::size_t from, std::size_t to, OnByte onbyte) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(static_cast<char>(wordsmask));
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i colon = _mm_set1_epi8(':');
    for (; i + 16 <= to; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(data + i);
        const __m128i plain = _mm_xor_si128(_mm_loadu_si128(at), mask);
        _mm_storeu_si128(at, plain);
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(plain, cr), _mm_cmpeq_epi8(plain, colon))));
        while (bits != 0) {
            const std::size_t at_bit = i + static_cast<std::size_t>(__builtin_ctz(bits));
            bits &= bits - 1;
            if (!onbyte(at_bit)) return;
        }
    }
#endif
    for (; i < to; ++i) {
        data[i] = static_cast<char>(data[i] ^ wordsmask);
        if ((data[i] == '\r' || data[i] == ':') && !onbyte(i)) return;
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
    for (;;) {
        const std::size_t old = table.size();
        const std::size_t got = source.read(table.reserve(wordsblocksize), wordsblocksize);
        table.commit(got);
        const bool shortblock = got < wordsblocksize && !source.atend();
        if (shortblock) {
            messages.showmessage(wordsreaderror);
            ok = false;
        }
        char* data = table.data();
        unmaskandscan(data, old, old + got, [&](std::size_t at) {
            if (data[at] == ':') {
                if (colon == std::string_view::npos) colon = at;
                return true;
            }
            if (n % 5000 == 0) showprogress(progress, n);
            if (n == wordcapacity) {
                full = true;
                return false;
            }
            ++n;
            table.addline(linestart, colon, at);
            linestart = at + 1;
            colon = std::string_view::npos;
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
