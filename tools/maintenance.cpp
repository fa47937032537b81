// import-ding, build-dictionary and dump-dictionary: making and reading words.dat.
#include <optional>
#include <ostream>
#include <string>

#include "dictionary/wordsfile.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/memory/recordingmessages.h"
#include "tools/cli.h"
#include "tools/dictionarybuild.h"
#include "tools/ding/import.h"

namespace quendrel::cli {

// Options may come in any order and may repeat; lists of the same kind add up across files. The
// single bare argument names the ding list, which is read only after all options have been
// handled.
int importding(Env& env) {
    // Options name the general word lists: how common English and German words are, and which
    // German spellings are words of the new and the old orthography.
    static const char* const usage =
        "usage: quendrel-cli import-ding [--english-frequency FILE]... [--german-frequency "
        "FILE]... [--german-words FILE]... [--old-german-words FILE]... [--word-classes OUT] "
        "DING_LIST\n";
    ding::WordLists lists;
    std::string listpath;
    std::string classespath;
    for (std::size_t i = 0; i < env.args.size(); ++i) {
        const std::string& a = env.args[i];
        if (a.rfind("--", 0) != 0) {
            if (!listpath.empty()) {
                env.err << usage;
                return exitusage;
            }
            listpath = a;
            continue;
        }
        // Every option takes a value, so an option given last is a usage error.
        if (i + 1 >= env.args.size()) {
            env.err << usage;
            return exitusage;
        }
        const std::string& path = env.args[++i];
        // This path is only written after the import, so nothing is read from it here.
        if (a == "--word-classes") {
            classespath = path;
            continue;
        }
        if (a != "--english-frequency" && a != "--german-frequency" && a != "--german-words" &&
            a != "--old-german-words") {
            env.err << usage;
            return exitusage;
        }
        // A list that cannot be read ends the command before the ding list is read.
        const std::optional<std::string> text = readwholefile(path);
        if (!text) {
            env.err << "quendrel-cli: cannot read " << path << '\n';
            return exitnodictionary;
        }
        if (a == "--english-frequency")
            ding::addrankedwords(lists.englishrank, *text);
        else if (a == "--german-frequency")
            ding::addrankedwords(lists.germanrank, *text);
        else if (a == "--german-words")
            ding::addwords(lists.germanwords, *text);
        else
            ding::addwords(lists.oldgermanwords, *text);
    }
    if (listpath.empty()) {
        env.err << usage;
        return exitusage;
    }
    const std::optional<std::string> text = readwholefile(listpath);
    if (!text) {
        env.err << "quendrel-cli: cannot read " << listpath << '\n';
        return exitnodictionary;
    }
    ding::ImportReport report;
    ding::WordClassTable classes;
    const auto entries =
        ding::importding(*text, report, lists, classespath.empty() ? nullptr : &classes);
    // The word classes go beside words.dat; like it, a failed write leaves the old file whole.
    if (!classespath.empty() && !replacewholefile(classespath, ding::formatwordclasses(classes))) {
        env.err << "quendrel-cli: cannot write " << classespath << '\n';
        return exitnodictionary;
    }
    // The plain list goes to standard output and the summary to the error stream, so the two can
    // be redirected separately.
    env.out << dictbuild::formatplainlist(entries);
    env.err << "import-ding: " << report.lines << " lines, " << entries.size()
            << " headwords: " << report.statedforms << " single words the list gives, "
            << report.derivedforms << " derived forms, " << report.multiwordforms
            << " multi-word forms; " << report.notcp1252
            << " forms left out for characters outside CP1252\n";
    return exitok;  // a failed output is run()'s to report
}

int builddictionary(Env& env) {
    if (env.args.size() != 2) {
        env.err << "usage: quendrel-cli build-dictionary PLAIN_LIST WORDS_DAT\n";
        return exitusage;
    }
    const std::optional<std::string> text = readwholefile(env.args[0]);
    if (!text) {
        env.err << "quendrel-cli: cannot read " << env.args[0] << '\n';
        return exitnodictionary;
    }
    dictbuild::BuildReport report;
    // Parsing and building share one report. It is printed before the write, so it still appears
    // when the write fails.
    const auto entries = dictbuild::buildentries(dictbuild::parseplainlist(*text, report), report);
    env.err << dictbuild::describe(report);
    // A failed build never leaves half a words.dat behind, nor spoils the one that was there.
    if (!replacewholefile(env.args[1], encodewordsdb(entries))) {
        env.err << "quendrel-cli: cannot write " << env.args[1] << '\n';
        return exitnodictionary;
    }
    env.err << entries.size() << " entries written to " << env.args[1] << '\n';
    return exitok;
}

int dumpdictionary(Env& env) {
    if (env.args.size() != 1) {
        env.err << "usage: quendrel-cli dump-dictionary WORDS_DAT\n";
        return exitusage;
    }
    // readwordsdb fills the shared store, which is reset on both the failure path and the success
    // path.
    FileSource file(env.args[0]);
    RecordingMessages messages;  // dump-dictionary reports the reader's messages itself
    // Any message the recorder has no scripted answer for is answered Cancel.
    messages.unscripted = Answer::Cancel;
    if (!file.isopen() || !readwordsdb(file, messages)) {
        env.err << "quendrel-cli: cannot read " << env.args[0] << '\n';
        resetstore();
        return exitnodictionary;
    }
    std::vector<wordrectype> entries;
    entries.reserve(static_cast<std::size_t>(store.wordcount));
    int empty = 0;
    // Slots run from 1 through wordcount inclusive.
    for (int slot = 1; slot <= store.wordcount; ++slot) {
        std::string german = unencrypt(store.wordtable.german(slot));
        // Entries with an empty German part are left out and counted for the closing note.
        if (german.empty()) {
            ++empty;
            continue;
        }
        entries.push_back({std::move(german), unencrypt(store.wordtable.meaning(slot))});
    }
    // The entries have already been copied out, so the store can be reset before output.
    resetstore();
    env.out << dictbuild::formatplainlist(entries);
    if (empty > 0)
        env.err << "dump-dictionary: " << empty << " entries without a German part left out\n";
    return exitok;  // a failed output is run()'s to report
}

}  // namespace quendrel::cli
