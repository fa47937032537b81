// Fuzz target for the words.dat reader, from memory.
#include "fuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    fuzz::readinput(data, size,
                    [](ByteSource& source, Messages& messages) { readwordsdb(source, messages); });
    if (store.wordcount > wordcapacity) __builtin_trap();
    fuzz::searchall();
    return 0;
}
