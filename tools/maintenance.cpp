// import-ding, build-dictionary and dump-dictionary: making and reading words.dat.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "dictionary/bytesource.h"
#include "dictionary/wordsfile.h"
#include "platform/cp1252.h"
#include "platform/memory/recordingmessages.h"
#include "tools/cli.h"
#include "tools/dictionarybuild.h"
#include "tools/dingimport.h"

namespace quendrel::cli {

namespace {

bool readfile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

/// Writes through a temporary file and a rename, so that a failed build never leaves half a
/// words.dat behind.
bool writefile(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::remove(temporary.c_str());
    return !ec;
}

}  // namespace

int importding(Env& env) {
    // Options name the general word lists: how common English and German words are, and which
    // German spellings are words of the new and the old orthography.
    static const char* const usage =
        "usage: quendrel-cli import-ding [--english-frequency FILE]... [--german-frequency "
        "FILE]... [--german-words FILE]... [--old-german-words FILE]... DING_LIST\n";
    ding::WordLists lists;
    std::string listpath;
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
        if (i + 1 >= env.args.size()) {
            env.err << usage;
            return exitusage;
        }
        const std::string& path = env.args[++i];
        std::string text;
        if (a != "--english-frequency" && a != "--german-frequency" && a != "--german-words" &&
            a != "--old-german-words") {
            env.err << usage;
            return exitusage;
        }
        if (!readfile(path, text)) {
            env.err << "quendrel-cli: cannot read " << path << '\n';
            return exitnodictionary;
        }
        if (a == "--english-frequency")
            ding::addrankedwords(lists.englishrank, text);
        else if (a == "--german-frequency")
            ding::addrankedwords(lists.germanrank, text);
        else if (a == "--german-words")
            ding::addwords(lists.germanwords, text);
        else
            ding::addwords(lists.oldgermanwords, text);
    }
    if (listpath.empty()) {
        env.err << usage;
        return exitusage;
    }
    std::string text;
    if (!readfile(listpath, text)) {
        env.err << "quendrel-cli: cannot read " << listpath << '\n';
        return exitnodictionary;
    }
    ding::ImportReport report;
    const auto entries = ding::importding(text, report, lists);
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
    std::string text;
    if (!readfile(env.args[0], text)) {
        env.err << "quendrel-cli: cannot read " << env.args[0] << '\n';
        return exitnodictionary;
    }
    dictbuild::BuildReport report;
    const auto entries = dictbuild::buildentries(dictbuild::parseplainlist(text, report), report);
    env.err << dictbuild::describe(report);
    if (!writefile(env.args[1], encodewordsdb(entries))) {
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
    FileSource file(env.args[0]);
    RecordingMessages messages;  // dump-dictionary reports the reader's messages itself
    messages.unscripted = Answer::Cancel;
    if (!file.isopen() || !readwordsdb(file, messages)) {
        env.err << "quendrel-cli: cannot read " << env.args[0] << '\n';
        resetstore();
        return exitnodictionary;
    }
    std::vector<wordrectype> entries;
    entries.reserve(static_cast<std::size_t>(store.wordcount));
    int empty = 0;
    for (int slot = 1; slot <= store.wordcount; ++slot) {
        std::string german = unencrypt(store.wordtable.german(slot));
        if (german.empty()) {
            ++empty;
            continue;
        }
        entries.push_back({std::move(german), unencrypt(store.wordtable.meaning(slot))});
    }
    resetstore();
    env.out << dictbuild::formatplainlist(entries);
    if (empty > 0)
        env.err << "dump-dictionary: " << empty << " entries without a German part left out\n";
    return exitok;  // a failed output is run()'s to report
}

}  // namespace quendrel::cli
