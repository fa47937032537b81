// What the readers' fuzz targets share: how an input becomes a source with a simulated read
// error, and the check that every entry a reader kept is found again by the search it serves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"
#include "platform/bytesource.h"
#include "platform/memory/recordingmessages.h"

namespace quendrel::fuzz {

/// Empties the store and hands the input to `read` (a reader taking a source and messages): the
/// first byte, when present, picks where a simulated read error strikes (none for 0); questions
/// are answered Cancel.
template <typename Read>
void readinput(const std::uint8_t* data, std::size_t size, Read read) {
    resetstore();
    RecordingMessages messages;
    messages.unscripted = Answer::Cancel;
    const std::size_t failafter =
        size > 0 && data[0] != 0 ? static_cast<std::size_t>(data[0]) * 977 : std::string_view::npos;
    MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size), failafter);
    read(source, messages);
}

/// Every entry the reader kept must be found again by the search it serves.
inline void searchall() {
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

}  // namespace quendrel::fuzz
