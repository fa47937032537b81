/*
 * Holds the shell front end's shared machinery. run reads an optional leading --dir, picks the
 * command by name from a fixed table, and hands it an Env holding the remaining arguments, the
 * file places found from the executable's own directory and the three streams. Commands that need
 * the dictionary call loaddictionary, which sets the shared store's directories before loading
 * and, when loading fails, says on standard error where words.dat was looked for. StreamMessages
 * stands in for the window's message boxes: it writes to standard error and gives every question
 * one fixed answer. readall drains an input stream for commands that read all of it at once.
 */
#include "tools/cli.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

#include "dictionary/userfiles.h"
#include "dictionary/wordsfile.h"
#include "platform/cp1252.h"
#include "platform/fileplaces.h"

namespace quendrel::cli {
namespace {

// Printed on standard output for help, and on standard error after a usage error.
constexpr const char* usage =
    "usage: quendrel-cli [--dir DIR] COMMAND ...\n"
    "  translate [--lines] [--phrases] [--no-guess] [--no-brackets] [--word-by-word] "
    "[--no-context]\n"
    "            [--format plain|ansi|html|json|rtf] [--from txt|rtf] [--encoding utf-8|cp1252]\n"
    "  english [--any] WORD...            reverse listing (exact match unless --any)\n"
    "  spell                              unknown words of standard input, one a line\n"
    "  similar WORD                       the similar-words list\n"
    "  lookup WORD                        the pop-up meaning of one word\n"
    "  add [--yes] \"German : meaning\"     add an entry, then save\n"
    "  info                               the dictionary's counts and directories\n"
    "  build-dictionary PLAIN_LIST WORDS_DAT\n"
    "  import-ding [--english-frequency FILE]... [--german-frequency FILE]... [--german-words "
    "FILE]...\n"
    "              [--old-german-words FILE]... [--word-classes OUT] DING_LIST\n"
    "  dump-dictionary WORDS_DAT\n"
    "  build-language-model [--dictd FILE]... [--roff-list FILE]... [--text FILE]... OUTPUT\n"
    "  convert [--from txt|rtf] [--to txt|rtf|html|json] [--encoding utf-8|cp1252]\n"
    "            INPUT [OUTPUT]   (- for standard input/output)\n";

// The directory of the running program: the /proc/self/exe link where the system provides it, else
// argv[0] made absolute against the current directory ("." when argv[0] is missing). If both fail,
// the path is empty and so is the result.
std::string executabledir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", ec);
    return self.parent_path().string();
}

}  // namespace

// Each CR in the text becomes a line feed, so a CR LF pair gives two line breaks. The CP1252 text
// is then written as UTF-8 with a closing newline.
void StreamMessages::showmessage(std::string_view text) {
    std::string lines(text);
    for (char& c : lines)
        if (c == '\r') c = '\n';
    err_ << cp1252toutf8(lines) << '\n';
}

// Shows the question and then the fixed answer, so standard error reads like the dialogue would.
bool StreamMessages::askyesno(std::string_view text) {
    showmessage(text);
    err_ << (yes_ ? "Yes" : "No") << '\n';
    return yes_;
}

// Never gives Cancel: the fixed answer maps to Yes or No.
Answer StreamMessages::askyesnocancel(std::string_view text) {
    return askyesno(text) ? Answer::Yes : Answer::No;
}

// The store's directories must be set before loadwords, which reads its files from them. On
// failure the message separates a words.dat that exists but cannot be read from one that is
// missing. For a missing file it lists the search path, so three places print as "A, B or C". With
// no search path it names the data directory alone.
bool loaddictionary(Env& env, Messages& messages) {
    store.programdir = env.programdir;
    store.datadir = env.datadir;
    if (loadwords(messages)) return true;
    const std::string words = makefullname(datadirectory(), wordsfilename);
    std::error_code ec;
    if (std::filesystem::exists(words, ec)) {
        env.err << "quendrel-cli: " << words << " cannot be read\n";
    } else {
        env.err << "quendrel-cli: no words.dat in ";
        const std::vector<std::string>& searched =
            env.datasearch.empty() ? std::vector<std::string>{datadirectory()} : env.datasearch;
        for (std::size_t i = 0; i < searched.size(); ++i)
            env.err << (i == 0 ? "" : i + 1 == searched.size() ? " or " : ", ") << searched[i];
        env.err << '\n';
    }
    return false;
}

std::string readall(std::istream& in) {
    std::string bytes;
    // From a file, the size is known: one block of it, rather than one that doubles as it fills
    // and holds up to three times the input while it moves.
    // The stream buffer's own seeks leave the stream's state alone when they fail (a pipe).
    std::streambuf& buffer = *in.rdbuf();
    // Sizing works only on a seekable buffer: take the current position, then the end, then seek
    // back to where reading must start. The gap is reserved only when the seek back lands on the
    // same position. A pipe fails the first seek and goes straight to reading.
    const std::streampos here = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    if (here != std::streampos(-1)) {
        const std::streampos end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
        if (buffer.pubseekpos(here, std::ios::in) == here && end != std::streampos(-1) &&
            end > here)
            bytes.reserve(static_cast<std::size_t>(end - here));
    }
    // Reads in 64 KiB blocks until the stream fails. The last, short read still appends its gcount
    // bytes, so a 70,000-byte file gives one full block and then 4,464 bytes.
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

int info(Env& env) {
    StreamMessages messages(env.err, false);
    const bool loaded = loaddictionary(env, messages);
    // Without the dictionary there are no counts, but the places are worth knowing all the more.
    if (loaded)
        env.out << "Words in database: " << store.wordcount + store.newwordcount << '\n'
                << "New words added: " << store.newwordcount << '\n'
                << "Phrases in database: " << store.phrasecount << '\n';
    // The status below still reports the failure, even though the places are printed.
    env.out << "Dictionary directory: " << datadirectory() << '\n'
            << "User directory: " << store.programdir << '\n';
    return loaded ? exitok : exitnodictionary;
}

// Only the first argument may be --dir, given either as two arguments or as --dir=DIR. The command
// name follows it, and everything after the command goes to the command unchanged. Help is
// answered before the file places are looked up, so it works without any dictionary.
int run(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string dir;
    std::size_t i = 0;
    if (i < args.size() && args[i] == "--dir") {
        if (i + 1 >= args.size()) {
            err << usage;
            return exitusage;
        }
        dir = args[i + 1];
        i += 2;
    } else if (i < args.size() && args[i].rfind("--dir=", 0) == 0) {
        // substr(6) drops the six characters of "--dir=".
        dir = args[i].substr(6);
        ++i;
    }
    if (i >= args.size()) {
        err << usage;
        return exitusage;
    }
    const std::string command = args[i];
    // Output that did not arrive is a failure, whatever the command made of its work.
    const auto written = [&](int status) {
        if (out.flush()) return status;
        err << "quendrel-cli: " << command
            << ": the output could not be written completely (disk full or pipe closed?)\n";
        return status == exitok ? exitoutputfailed : status;
    };
    if (command == "--help" || command == "-h" || command == "help") {
        out << usage;
        return written(exitok);
    }
    // The executable's directory is looked up twice: once for the file places, and once for the
    // search list that loaddictionary prints when words.dat is missing.
    const FilePlaces places = findfileplaces(executabledir(argc > 0 ? argv[0] : nullptr), dir);
    Env env{std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end()),
            places.userdir,
            in,
            out,
            err,
            places.datadir,
            datadirectorysearch(executabledir(argc > 0 ? argv[0] : nullptr), dir)};
    // Commands are found by exact name. The function-static map is built once, on first use.
    static const std::map<std::string, int (*)(Env&)> commands = {
        {"translate", translate},
        {"english", english},
        {"spell", spell},
        {"similar", similar},
        {"lookup", lookup},
        {"add", add},
        {"info", info},
        {"build-dictionary", builddictionary},
        {"import-ding", importding},
        {"dump-dictionary", dumpdictionary},
        {"build-language-model", buildlanguagemodel},
        {"convert", convert},
    };
    auto it = commands.find(command);
    if (it == commands.end()) {
        err << "quendrel-cli: unknown command \"" << command << "\"\n" << usage;
        return exitusage;
    }
    // Every command's status passes through written, so a successful command whose output was lost
    // still fails.
    return written(it->second(env));
}

}  // namespace quendrel::cli
