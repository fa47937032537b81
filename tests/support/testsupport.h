// Helpers shared by the tests: recorded messages with scripted answers, and a dictionary built
// from plain entries.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "platform/memory/recordingmessages.h"

namespace quendrel::test {

using quendrel::RecordingMessages;

using Entries = std::vector<std::pair<std::string, std::string>>;

/// Fills wordtable with scrambled entries (sorted by the caller's order) and sets wordcount.
inline void setmaintable(const Entries& entries) {
    store.wordtable.clear();
    for (const auto& [g, m] : entries) store.wordtable.append(encrypt(g), encrypt(m));
    store.wordcount = static_cast<int>(entries.size());
}

/// Fills newwordtable in the given order and sets newwordcount.
inline void setusertable(const Entries& entries) {
    int n = 0;
    for (const auto& [g, m] : entries) store.newwordtable[static_cast<std::size_t>(++n)] = {g, m};
    store.newwordcount = n;
}

inline void setphrases(const Entries& entries) {
    int n = 0;
    for (const auto& [g, m] : entries)
        store.phrasetable[static_cast<std::size_t>(++n)] = {phrasefield(g), phrasefield(m)};
    store.phrasecount = n;
}

/// CP1252 text from a UTF-8 literal, for readable German in tests.
std::string cp(std::string_view utf8);

}  // namespace quendrel::test
