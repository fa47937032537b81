// Fuzz target for the newwords.txt reader, from memory.
#include "fuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    fuzz::readinput(data, size, [](ByteSource& source, Messages& messages) {
        readnewwordsfile(source, messages);
    });
    if (store.newwordcount > newwordcapacity) __builtin_trap();
    // Entries start at index 1, so starting at 2 compares each neighbouring pair. With three
    // entries, 1 is compared with 2 and 2 with 3. Equal neighbours pass; only a descending pair
    // traps.
    for (int i = 2; i <= store.newwordcount; ++i)
        if (comparebytes(store.newwordtable[static_cast<std::size_t>(i - 1)].german,
                         store.newwordtable[static_cast<std::size_t>(i)].german) > 0)
            __builtin_trap();
    fuzz::searchall();
    return 0;
}
