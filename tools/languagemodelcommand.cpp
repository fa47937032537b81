// build-language-model: the English language model from general English text (see
// tools/languagemodelbuild.h for what is read of each kind of source).
#include <zlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "tools/cli.h"
#include "tools/languagemodelbuild.h"

namespace quendrel::cli {

namespace {

// A file's bytes, unpacked when it is gzip-compressed (dictd's .dz files are gzip too).
std::optional<std::string> readpacked(const std::string& path) {
    // gzopen also opens files that are not gzip, and gzread then returns their bytes unchanged, so
    // plain text takes the same path as packed files.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        // Reads in 64 KiB chunks. A negative count means a read or decompression error, and the
        // file is closed before returning. A count of zero means the end of the data.
        const int got = gzread(file, buffer, sizeof buffer);
        if (got < 0) {
            gzclose(file);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    gzclose(file);
    return bytes;
}

}  // namespace

// Only --roff-list files are read while the arguments are parsed. Every source is read afterwards,
// after OUTPUT has been checked.
int buildlanguagemodel(Env& env) {
    static const char* const usage =
        "usage: quendrel-cli build-language-model [--dictd FILE]... [--roff-list FILE]... "
        "[--text FILE]... OUTPUT\n";
    enum class Kind { Dictd, Roff, Text };
    std::vector<std::pair<Kind, std::string>> sources;
    std::string output;
    for (std::size_t i = 0; i < env.args.size(); ++i) {
        const std::string& a = env.args[i];
        if (a == "--dictd" || a == "--roff-list" || a == "--text") {
            if (i + 1 >= env.args.size()) {
                env.err << usage;
                return exitusage;
            }
            const std::string& path = env.args[++i];
            // The list is read and split at once, giving one Roff source per non-empty line. A
            // list that cannot be read ends the command before any counting.
            if (a == "--roff-list") {
                // One manual page a line.
                const std::optional<std::string> list = readwholefile(path);
                if (!list) {
                    env.err << "quendrel-cli: cannot read " << path << '\n';
                    return exitnodictionary;
                }
                std::size_t from = 0;
                while (from < list->size()) {
                    std::size_t end = list->find('\n', from);
                    if (end == std::string::npos) end = list->size();
                    if (end > from)
                        sources.emplace_back(Kind::Roff, list->substr(from, end - from));
                    from = end + 1;
                }
            } else {
                sources.emplace_back(a == "--dictd" ? Kind::Dictd : Kind::Text, path);
            }
        } else if (a.rfind("--", 0) == 0 || !output.empty()) {
            env.err << usage;
            return exitusage;
        } else {
            output = a;
        }
    }
    if (output.empty()) {
        env.err << usage;
        return exitusage;
    }
    lmbuild::NgramCounter counter;
    // Sources are counted in the order given. The first unreadable one ends the command with
    // nothing written.
    for (const auto& [kind, path] : sources) {
        const std::optional<std::string> bytes = readpacked(path);
        if (!bytes) {
            env.err << "quendrel-cli: cannot read " << path << '\n';
            return exitnodictionary;
        }
        // Each source is converted from UTF-8 to CP1252 before its markup is stripped, because the
        // counter works on CP1252 text.
        const std::string text = utf8tocp1252(*bytes);
        switch (kind) {
            case Kind::Dictd:
                counter.add(lmbuild::dictdtext(text));
                break;
            case Kind::Roff:
                counter.add(lmbuild::rofftext(text));
                break;
            case Kind::Text:
                counter.add(text);
                break;
        }
    }
    // Words and pairs seen once are mostly noise, and would double the file.
    const std::string model = counter.build(2, 2);
    // The model is written only after every source has been counted.
    if (!replacewholefile(output, model)) {
        env.err << "quendrel-cli: cannot write " << output << '\n';
        return exitnodictionary;
    }
    env.err << "build-language-model: " << sources.size() << " sources, " << counter.words()
            << " words, " << counter.wordtypes() << " different words, " << counter.pairs()
            << " pairs; " << model.size() << " bytes written to " << output << '\n';
    return exitok;
}

}  // namespace quendrel::cli
