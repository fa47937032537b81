// add: the Add box from the shell, answering its prompts Yes with --yes (else No), then a save as
// quitting with Autosave on would do. The Add box's messages go to standard error; the
// confirmation that the window shows under the box goes to standard output once the entry is
// saved.
#include <optional>
#include <ostream>

#include "dictionary/addentry.h"
#include "dictionary/savequit.h"
#include "dictionary/tables.h"
#include "platform/cp1252.h"
#include "tools/cli.h"

namespace quendrel::cli {

namespace {

constexpr const char* addusage =
    "usage: quendrel-cli [--dir DIR] add [--yes] \"German : meaning\"\n";

// The count as the notice window shows it, digits grouped in threes.
std::string thousands(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

int add(Env& env) {
    bool yes = false;
    bool optionsended = false;
    std::optional<std::string> entry;
    for (const std::string& arg : env.args) {
        if (!optionsended && arg == "--yes") {
            yes = true;
        } else if (!optionsended && arg == "--") {
            optionsended = true;
        } else if (!optionsended && arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            env.err << "quendrel-cli: add: unknown option \"" << arg << "\"\n" << addusage;
            return exitusage;
        } else if (entry) {
            env.err << "quendrel-cli: add takes one entry; quote it\n" << addusage;
            return exitusage;
        } else {
            entry = arg;
        }
    }
    if (!entry) {
        env.err << addusage;
        return exitusage;
    }

    const std::string text = utf8tocp1252(*entry);
    // The Add box is one line; of an entry with a line break it would keep only a part.
    if (text.find_first_of("\r\n\x1a") != std::string::npos) {
        env.err << "quendrel-cli: add: the entry holds a line break; give one entry on one line\n";
        return exitrefused;
    }

    StreamMessages messages(env.err, yes);
    if (!loaddictionary(env, messages)) return exitnodictionary;
    const AddOutcome outcome = addentry(text, messages, false);
    if (outcome.capacityreached) {
        env.err << "Max new words reached\n";
        for (const std::string& line : capacitynoticelines(thousands(store.newwordcount)))
            env.err << line << '\n';
    }
    if (!outcome.retranslate) return exitrefused;  // no table changed
    if (!Savedictionaries(messages)) {
        // Nothing of the entry is kept: a phrase's line goes from newwords.txt again, so that
        // the files stay as they were.
        if (outcome.appended) withdrawappendedline(*outcome.appended);
        return exitnotsaved;
    }
    if (outcome.addedlabel) env.out << cp1252toutf8(*outcome.addedlabel) << '\n';
    return exitok;
}

}  // namespace quendrel::cli
