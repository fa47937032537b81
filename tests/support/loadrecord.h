// One load of words.dat bytes, recorded whole so that two ways of loading can be compared: the
// result, the count, the progress texts and messages in their order, every slot and the bytes
// held. Shared by the reader's tests and its fuzz target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "platform/bytesource.h"
#include "platform/memory/recordingmessages.h"

namespace quendrel::test {

struct LoadRecord {
    bool ok = false;
    int count = 0;
    std::vector<std::string> events;  ///< progress texts and messages, in order
    std::vector<std::string> lines;   ///< each slot's German part, meaning and search prefix
    std::size_t buffered = 0;
    bool operator==(const LoadRecord&) const = default;
};

/// Loads `bytes` into the store (a read error after `failafter` bytes; the second half from block
/// `splitblock` on a thread of its own, 0 for one thread) and records what came of it.
inline LoadRecord recordload(std::string_view bytes, std::size_t failafter,
                             std::size_t splitblock) {
    resetstore();
    LoadRecord out;
    RecordingMessages messages;
    messages.unscripted = Answer::Cancel;
    messages.onmessage = [&](std::string_view text) {
        out.events.push_back("message " + std::string(text));
    };
    MemorySource source(bytes, failafter);
    out.ok = readwordsdb(
        source, messages, [&](const std::string& p) { out.events.push_back(p); }, splitblock);
    out.count = store.wordcount;
    for (int i = 1; i <= store.wordcount; ++i)
        out.lines.push_back(unencrypt(store.wordtable.german(i)) + "|" +
                            unencrypt(store.wordtable.meaning(i)) + "|" +
                            std::to_string(store.wordtable.plainprefix(i)));
    out.buffered = store.wordtable.size();
    return out;
}

}  // namespace quendrel::test
