// Fuzz target for the phrases.txt reader, from memory.
#include "fuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    fuzz::readinput(data, size,
                    [](ByteSource& source, Messages& messages) { readphrases(source, messages); });
    // However many lines the input holds, the reader must stop at phrasecapacity entries.
    if (store.phrasecount > phrasecapacity) __builtin_trap();
    // Entries run from 1 to phrasecount. The german and meaning of each kept phrase must fit
    // within phrasefieldlength bytes, whatever the input's line lengths.
    for (int i = 1; i <= store.phrasecount; ++i)
        if (store.phrasetable[static_cast<std::size_t>(i)].german.size() > phrasefieldlength ||
            store.phrasetable[static_cast<std::size_t>(i)].meaning.size() > phrasefieldlength)
            __builtin_trap();
    fuzz::searchall();
    return 0;
}
