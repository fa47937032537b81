// Fuzz targets for the three dictionary readers, from memory, and for the words.dat reader's
// two-thread load against its one-thread load. Built once for each with FUZZ_READER naming it:
// as libFuzzer targets (QUENDREL_FUZZ) and as replay programs that run the seed files as
// ordinary tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"
#include "tests/core/loadrecord.h"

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
        if (slot == 0 || getgerman(slot) != store.newwordtable[static_cast<std::size_t>(i)].german)
            __builtin_trap();
    }
    for (int i = 1; i <= store.phrasecount; ++i)
        if (findphraseplace(store.phrasetable[static_cast<std::size_t>(i)].german).existing == 0)
            __builtin_trap();
    for (int i = 1; i <= store.wordcount; ++i)
        (void)getmeaning(binposition(unencrypt(store.wordtable.german(i))));
}

#if FUZZ_READER == 4
// The input placed across the middle of a two-block file (after short lines, before more), loaded
// by one thread and by two: both must give the same.
void comparesplit(std::string_view input, std::uint8_t failbyte) {
    using namespace quendrel;
    if (input.size() > wordsblocksize) return;
    const std::size_t before = wordsblocksize - input.size() / 2;
    std::string file;
    file.reserve(2 * wordsblocksize + input.size());
    std::string line = "a:" + std::string(61, 'b') + "\r";  // few lines: the comparison stays quick
    for (char& c : line) c = static_cast<char>(c ^ wordsmask);
    file.append(before % line.size() + line.size(),
                static_cast<char>('x' ^ wordsmask));  // joins the first line
    while (file.size() + line.size() <= before) file += line;
    file.append(before - file.size(), static_cast<char>('y' ^ wordsmask));
    file += input;
    while (file.size() < 2 * wordsblocksize + 1000) file += line;
    const std::size_t failafter =
        failbyte == 0 ? std::string_view::npos : wordsblocksize - 400 + failbyte * 3u;
    if (test::recordload(file, failafter, 0) != test::recordload(file, failafter, 1))
        __builtin_trap();
}
#endif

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
#elif FUZZ_READER == 4
    (void)source;
    comparesplit(bytes, size > 0 ? data[0] : 0);
    return 0;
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
