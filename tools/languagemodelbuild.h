// Building the English language model (engine/languagemodel.h) from general English text: the
// plain text of each kind of source, the counts of words and pairs of words over all of it, and
// the file. The same sources always give the same file, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quendrel::lmbuild {

/// The running text of a dictd database (the dictionaries of dict-gcide and dict-wn): the
/// indented lines of definitions and examples, without the headword lines (which start in the
/// first column), bracketed notes and etymologies ([...], also across lines), pronunciations
/// between backslashes, the braces of cross references (their words stay), and the sense numbers
/// and word-class marks that start a definition ("n 1:", "2.").
std::string dictdtext(std::string_view database);

/// The running text of a manual page in roff: text lines with their escapes taken out, and the
/// words of the font macros (.B, .IR ...); comments, other requests and unfilled blocks (.nf to
/// .fi, .EX to .EE: code) are left out, and each request ends a stretch of text.
std::string rofftext(std::string_view page);

/// Counts words and pairs of words of text (CP1252) in stretches (languagemodeltokens).
class NgramCounter {
  public:
    NgramCounter();
    void add(std::string_view text);

    /// The model file: words seen at least `minword` times, pairs seen at least `minpair` times.
    std::string build(std::uint32_t minword, std::uint32_t minpair) const;

    std::uint64_t words() const { return total_; }
    std::size_t wordtypes() const { return counts_.size(); }
    std::size_t pairs() const { return pairs_.size(); }

  private:
    std::uint32_t id(std::string_view word);
    void endstretch();

    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<std::string> words_;
    std::vector<std::uint64_t> counts_;
    std::vector<std::uint64_t> pairs_;  // first id << 32 | second id, one per pair seen
    std::uint64_t total_ = 0;
    std::uint32_t previous_;
    bool open_ = false;  // a stretch has words
    std::uint32_t start_;
    std::uint32_t end_;
};

}  // namespace quendrel::lmbuild
