// Fuzz targets for the three dictionary readers, from memory. Built three times with
// FUZZ_READER naming the reader: as libFuzzer targets (QUENDREL_FUZZ) and as replay programs
// that run the seed files as ordinary tests.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"

namespace {

class SilentMessages final : public quendrel::Messages {
public:
    void showmessage(std::string_view) override {}
    bool askyesno(std::string_view) override { return false; }
    quendrel::Answer askyesnocancel(std::string_view) override { return quendrel::Answer::Cancel; }
};

// Every entry the reader kept must be found again by the search it serves.
void searchall() {
    using namespace quendrel;
    for (int i = 1; i <= store.newwordcount; ++i) {
        const int slot = binposition(store.newwordtable[static_cast<std::size_t>(i)].german);
        if (slot == 0 || getgerman(slot) != store.newwordtable[static_cast<std::size_t>(i)].german) __builtin_trap();
    }
    for (int i = 1; i <= store.phrasecount; ++i)
        if (findphraseplace(store.phrasetable[static_cast<std::size_t>(i)].german).existing == 0) __builtin_trap();
    for (int i = 1; i <= store.wordcount; ++i) (void)getmeaning(binposition(unencrypt(store.wordtable.german(i))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    resetstore();
    SilentMessages messages;
    // The first byte, when present, picks where a simulated read error strikes (none for 0).
    std::size_t failafter = std::string_view::npos;
    if (size > 0 && data[0] != 0) failafter = static_cast<std::size_t>(data[0]) * 977;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemorySource source(bytes, failafter);
#if FUZZ_READER == 1
    readwordsdb(source, messages);
    if (store.wordcount > wordcapacity) __builtin_trap();
#elif FUZZ_READER == 2
    readnewwordsfile(source, messages);
    if (store.newwordcount > newwordcapacity) __builtin_trap();
    for (int i = 2; i <= store.newwordcount; ++i)
        if (comparebytes(store.newwordtable[static_cast<std::size_t>(i - 1)].german,
                         store.newwordtable[static_cast<std::size_t>(i)].german) > 0)
            __builtin_trap();
#else
    readphrases(source, messages);
    if (store.phrasecount > phrasecapacity) __builtin_trap();
    for (int i = 1; i <= store.phrasecount; ++i)
        if (store.phrasetable[static_cast<std::size_t>(i)].german.size() > phrasefieldlength ||
            store.phrasetable[static_cast<std::size_t>(i)].meaning.size() > phrasefieldlength)
            __builtin_trap();
#endif
    searchall();
    return 0;
}
