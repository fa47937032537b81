// newwords.txt and phrases.txt: the user's entries and the phrase list, CP1252 text with one
// "German : meaning" line each. They are read with the rules of the platform's text files: a line
// ends at a carriage return (a line feed right after it belongs to it; a line feed alone does
// not end a line), byte 26 ends the text, and before each line every byte of 32 or less but 26
// is skipped.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/bytesource.h"
#include "dictionary/wordsfile.h"
#include "platform/messages.h"

namespace quendrel {

inline constexpr std::string_view newwordsfilename = "newwords.txt";
inline constexpr std::string_view newwordsbackupname = "newwords.bak";
inline constexpr std::string_view phrasesfilename = "phrases.txt";

/// Reads text lines from a ByteSource through a 65,536-byte buffer.
class TextReader {
  public:
    explicit TextReader(ByteSource& source) : source_(source), buffer_(65536, '\0') {}
    /// Skips bytes of 32 or less (but 26); true when the text has ended.
    bool seekeof();
    /// Reads the rest of the line into `line`; false on a read error.
    bool readline(std::string& line);
    bool failed() const { return failed_; }

  private:
    /// The next byte without taking it, or -1 at the end of the text (or after an error).
    int peek();
    ByteSource& source_;
    std::string buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

/// Fills store.newwordtable from newwords.txt and sorts it; a missing file is no error.
void readnewwordsfile(Messages& messages);
void readnewwordsfile(ByteSource& source, Messages& messages);
/// Fills store.phrasetable from phrases.txt and sorts it; clears store.phraseschanged.
void readphrases(Messages& messages);
void readphrases(ByteSource& source, Messages& messages);

/// Reads words.dat, newwords.txt and phrases.txt in that order. False when words.dat could not be
/// read: the application must end.
bool loadwords(Messages& messages, const ProgressFn& progress = {});

/// A text without the bytes of 32 or less at its start and end.
std::string_view trimcontrols(std::string_view text);
std::string_view trimleft(std::string_view text);
std::string_view trimright(std::string_view text);

}  // namespace quendrel
