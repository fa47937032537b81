// quendrel-cli: translation from the shell and the dictionary maintenance commands. UTF-8 on
// standard input and output; the dictionary files are CP1252. Exit status: see the constants.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/memorydocument.h"
#include "document/sourcefile.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace quendrel::cli {

inline constexpr int exitok = 0;
/// The main dictionary (or the file a maintenance command reads or writes) cannot be read.
inline constexpr int exitnodictionary = 1;
inline constexpr int exitusage = 2;
/// add: the entry was taken, but the changed files could not be saved.
inline constexpr int exitnotsaved = 3;
/// Standard output could not be written (a full disk, a closed pipe).
inline constexpr int exitoutputfailed = 4;
/// add: the entry was refused (its form, a full table, an overwrite answered No).
inline constexpr int exitrefused = 5;
/// An input document that cannot be read, or an output that cannot be written.
inline constexpr int exitunreadable = 1;

/// What every command gets: its arguments (after the command name), the directories of the
/// dictionary files and the three streams.
struct Env {
    std::vector<std::string> args;
    std::string programdir;  ///< the user's files: newwords.txt, newwords.bak, phrases.txt
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    std::string datadir = {};  ///< words.dat and the shipped phrases.txt; empty: programdir
    /// Where words.dat was looked for (datadirectorysearch), for the message when it is missing.
    std::vector<std::string> datasearch = {};
};

/// Messages that the window would show in a box go to standard error in UTF-8; questions are
/// answered Yes when `yes` is set, else No (Cancel is never given).
class StreamMessages final : public Messages {
  public:
    StreamMessages(std::ostream& err, bool yes) : err_(err), yes_(yes) {}
    void showmessage(std::string_view text) override;
    bool askyesno(std::string_view text) override;
    Answer askyesnocancel(std::string_view text) override;

  private:
    std::ostream& err_;
    bool yes_;
};

/// Loads words.dat from env.datadir, newwords.txt and phrases.txt from env.programdir. False (after
/// the message, and a line that says where words.dat was looked for) when words.dat cannot be
/// read.
bool loaddictionary(Env& env, Messages& messages);

/// All of standard input.
std::string readall(std::istream& in);

/// Runs the front end; `argv[0]` locates the program, whose place decides where the files are
/// (findfileplaces) unless --dir names one directory for all.
int run(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

// The commands, each in the file that owns it.
int info(Env& env);                // cli.cpp: the dictionary's counts and directories
int translate(Env& env);           // translation.cpp
int english(Env& env);             // translation.cpp
int spell(Env& env);               // translation.cpp
int similar(Env& env);             // translation.cpp
int lookup(Env& env);              // translation.cpp
int add(Env& env);                 // addcommand.cpp
int builddictionary(Env& env);     // maintenance.cpp
int importding(Env& env);          // maintenance.cpp
int dumpdictionary(Env& env);      // maintenance.cpp
int buildlanguagemodel(Env& env);  // languagemodelcommand.cpp
int convert(Env& env);             // convert.cpp

// Documents from and to files, shared by convert and translate --from rtf (convert.cpp).
/// Reads a document ("-": standard input); text is UTF-8 when it is valid UTF-8, else CP1252. Why
/// it could not, if it could not.
SourceFailure readdocument(Env& env, const std::string& name, FileFormat format,
                           MemoryDocument& document);
/// Writes a document as 'r' RTF, 'h' HTML, 'j' the model's JSON or 't' text in `encoding` (with
/// CR LF for a file); how many characters Windows-1252 text could not hold.
std::size_t writedocument(std::ostream& out, const MemoryDocument& document, char format, bool file,
                          TextEncoding encoding = TextEncoding::Utf8);
/// The encoding named by --encoding: utf-8 or cp1252.
std::optional<TextEncoding> encodingnamed(std::string_view name);

}  // namespace quendrel::cli
