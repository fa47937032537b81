// newwords.txt and phrases.txt: the user's entries and the phrase list, CP1252 text with one
// "German : meaning" line each. A line ends at a carriage return, a line feed, or both (users
// edit these files with editors of any system; the program writes CR LF), byte 26 ends the text,
// and before each line every byte of 32 or less but 26 is skipped. A file that was not read
// completely (a read error, more lines than the table holds, lines after a byte 26, a phrase cut
// to the table's field length) is marked incomplete, so that no save replaces it with less.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/wordsfile.h"
#include "platform/bytesource.h"
#include "platform/files.h"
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
    /// After the text has ended at a byte 26: whether anything but blanks and control bytes
    /// follows it (reads on to the real end).
    bool textaftermark();

  private:
    /// The next byte without taking it, or -1 at the end of the text (or after an error).
    int peek();
    ByteSource& source_;
    std::string buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    bool atmark_ = false;  ///< the text ended at a byte 26
    bool failed_ = false;
};

/// Fills store.newwordtable from newwords.txt and sorts it; a missing file is no error.
void readnewwordsfile(Messages& messages);
void readnewwordsfile(ByteSource& source, Messages& messages);
/// Fills store.phrasetable from phrases.txt and sorts it; clears store.phraseschanged.
void readphrases(Messages& messages);
void readphrases(ByteSource& source, Messages& messages);

/// The entries of newwords.txt or phrases.txt bytes as the readers take them, in the file's
/// order; nothing when the text cannot be read completely.
std::optional<std::vector<wordrectype>> parsenewwords(std::string_view bytes);
std::optional<std::vector<phraserectype>> parsephrases(std::string_view bytes);

/// An advisory lock on the user's files in the program directory (newwords.txt, newwords.bak,
/// phrases.txt): shared while they are read, exclusive around a read-modify-write, so that two
/// processes never interleave. Waits up to five seconds for another holder.
class UserFilesLock {
  public:
    using Mode = DirectoryLock::Mode;
    explicit UserFilesLock(Mode mode);
    /// Another process held the lock all the time waited.
    bool busy() const { return lock_.busy(); }

  private:
    DirectoryLock lock_;
};

/// Reads words.dat, newwords.txt and phrases.txt in that order. False when words.dat could not be
/// read: the application must end.
bool loadwords(Messages& messages, const ProgressFn& progress = {});
/// The same with words.dat already being read by `started`, which this finishes.
bool loadwords(Messages& messages, const ProgressFn& progress, WordsLoad& started);

}  // namespace quendrel
