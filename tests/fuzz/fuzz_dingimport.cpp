// Fuzz target for import-ding on any list text: every entry it gives has a German part and a
// meaning, one line each, within the length of an entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/wordsfile.h"
#include "tools/ding/import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    if (size > 65536) return 0;  // the import's cost is in its rules, not in the length
    ding::ImportReport report;
    const auto entries =
        ding::importding(std::string_view(reinterpret_cast<const char*>(data), size), report);
    for (const auto& entry : entries) {
        if (entry.german.empty() || entry.meaning.empty()) __builtin_trap();
        if (entry.german.find_first_of("\r\n:") != std::string::npos ||
            entry.meaning.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
