// quendrel-cli: translation from the shell and the dictionary maintenance commands. UTF-8 on
// standard input and output; the dictionary files are CP1252. Exit status 0, 1 when the main
// dictionary cannot be read, 2 for a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace quendrel::cli {

inline constexpr int exitok = 0;
inline constexpr int exitnodictionary = 1;
inline constexpr int exitusage = 2;

/// What every command gets: its arguments (after the command name), the program directory and
/// the three streams.
struct Env {
    std::vector<std::string> args;
    std::string programdir;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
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

/// Loads words.dat, newwords.txt and phrases.txt from env.programdir. False (after the message)
/// when words.dat cannot be read.
bool loaddictionary(Env& env, Messages& messages);

/// All of standard input.
std::string readall(std::istream& in);

/// Runs the front end; `argv[0]` locates the default program directory.
int run(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

// The commands, each in the file that owns it.
int info(Env& env);             // cli.cpp: the dictionary's counts
int translate(Env& env);        // translation.cpp
int english(Env& env);          // translation.cpp
int spell(Env& env);            // translation.cpp
int similar(Env& env);          // translation.cpp
int lookup(Env& env);           // translation.cpp
int add(Env& env);              // addcommand.cpp
int builddictionary(Env& env);  // maintenance.cpp
int importding(Env& env);       // maintenance.cpp
int dumpdictionary(Env& env);   // maintenance.cpp

}  // namespace quendrel::cli
