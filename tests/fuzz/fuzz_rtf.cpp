// Fuzz targets for the RTF reader, from memory. fuzz_rtf reads any bytes; fuzz_rtf_roundtrip
// (FUZZ_RTF_ROUNDTRIP) writes what was read and reads it again: the model that comes back must
// equal the one written, and writing it again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/rtf/rtf.h"

namespace {

bool samemodel(const quendrel::MemoryDocument& a, const quendrel::MemoryDocument& b) {
    if (a.text() != b.text() || a.paragraphs() != b.paragraphs() ||
        a.runs().size() != b.runs().size())
        return false;
    for (std::size_t i = 0; i < a.runs().size(); ++i)
        if (a.runs()[i].start != b.runs()[i].start ||
            !(a.runs()[i].attributes == b.runs()[i].attributes))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemoryDocument document;
    if (!readrtf(bytes, document)) return 0;
    // The model holds no more text than the input had bytes, plus the escapes of \u characters.
    if (document.text().size() > 8 * size + 16) __builtin_trap();
    if (document.paragraphs().size() !=
        static_cast<std::size_t>(document.linecount() == 0 ? 1 : document.linecount()))
        __builtin_trap();
#ifdef FUZZ_RTF_ROUNDTRIP
    const std::string written = writertf(document);
    MemoryDocument back;
    if (!readrtf(written, back) || !samemodel(document, back)) __builtin_trap();
    if (writertf(back) != written) __builtin_trap();
#endif
    return 0;
}
