// The manual page and the bash completion of quendrel-cli against the program's own --help: the
// same commands with the same options, and every exit status the program can give, so that
// neither falls behind the program again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/cli.h"

namespace quendrel {
namespace {

std::string readtext(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string collapsed(std::string text) {
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// scdoc's markup taken away: bold *x*, underline _x_, and the escaped \_.
std::string plain(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (text[i] != '*' && text[i] != '_') {
            out += text[i];
        }
    }
    return out;
}

/// The commands of --help with their arguments: a command line starts with two blanks, a
/// further line of the same command with more; a description follows after two blanks or more.
std::map<std::string, std::string> helpcommands() {
    std::vector<std::string> args{"quendrel-cli", "--help"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err), 0);
    std::map<std::string, std::string> commands;
    std::string last;
    for (const std::string& line : lines(out.str())) {
        if (line.rfind("  ", 0) != 0) continue;
        const std::string text = line.substr(line.find_first_not_of(' '));
        const std::string synopsis = text.substr(0, text.find("  "));
        if (line.rfind("   ", 0) == 0 && !last.empty()) {  // goes on from the line above
            commands[last] = collapsed(commands[last] + " " + synopsis);
            continue;
        }
        last = synopsis.substr(0, synopsis.find(' '));
        commands[last] = collapsed(synopsis.substr(last.size()));
    }
    return commands;
}

/// A section of a scdoc page: the lines from "# NAME" to the next heading.
std::vector<std::string> section(const std::string& page, const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : lines(page)) {
        if (line.rfind("# ", 0) == 0) {
            in = line == "# " + name;
            continue;
        }
        if (in) out.push_back(line);
    }
    return out;
}

TEST(ManualPageTest, SynopsisHasTheCommandsOfHelp) {
    const std::string page = readtext(QUENDREL_MANPAGES "/quendrel-cli.1.scd");
    std::map<std::string, std::string> manual;
    for (const std::string& line : section(page, "SYNOPSIS")) {
        if (line.empty()) continue;
        std::string text = collapsed(plain(line));
        ASSERT_EQ(text.rfind("quendrel-cli ", 0), 0U) << line;
        text = text.substr(13);
        if (text.rfind("[--dir DIR] ", 0) == 0) text = text.substr(12);
        if (text == "--help") continue;
        const std::string command = text.substr(0, text.find(' '));
        manual[command] = collapsed(text.substr(command.size()));
    }
    const std::map<std::string, std::string> help = helpcommands();
    ASSERT_GE(help.size(), 10U);
    EXPECT_EQ(manual, help);

    // Each command is described under COMMANDS, and each of its options is named there.
    const std::vector<std::string> described = section(page, "COMMANDS");
    std::string commandstext;
    for (const std::string& line : described) commandstext += line + "\n";
    const std::regex option("--[a-z-]+");
    for (const auto& [command, synopsis] : help) {
        SCOPED_TRACE(command);
        EXPECT_NE(commandstext.find("\n*" + command + "*"), std::string::npos);
        for (std::sregex_iterator it(synopsis.begin(), synopsis.end(), option), end; it != end;
             ++it)
            EXPECT_NE(commandstext.find("*" + it->str() + "*"), std::string::npos) << it->str();
    }
}

TEST(ManualPageTest, ExitStatusesAreAllListed) {
    const std::set<int> statuses = {cli::exitok,        cli::exitnodictionary, cli::exitusage,
                                    cli::exitnotsaved,  cli::exitoutputfailed, cli::exitrefused,
                                    cli::exitunreadable};
    std::set<int> listed;
    const std::regex entry("^\\*([0-9]+)\\*$");
    for (const std::string& line :
         section(readtext(QUENDREL_MANPAGES "/quendrel-cli.1.scd"), "EXIT STATUS")) {
        std::smatch m;
        if (std::regex_match(line, m, entry)) listed.insert(std::stoi(m[1]));
    }
    EXPECT_EQ(listed, statuses);
}

TEST(ManualPageTest, CompletionOffersWhatHelpShows) {
    const std::string completion = readtext(QUENDREL_COMPLETION);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(completion, m, std::regex("local commands=\"([^\"]*)\"")));
    std::set<std::string> offered;
    std::istringstream words(m[1].str());
    for (std::string word; words >> word;) offered.insert(word);
    std::set<std::string> commands;
    for (const auto& [command, synopsis] : helpcommands()) {
        commands.insert(command);
        SCOPED_TRACE(command);
        // Its options and the values they take (--format plain|ansi|html|json|rtf).
        const std::regex option("(--[a-z-]+)( ([a-z]+(\\|[a-z]+)+))?");
        for (std::sregex_iterator it(synopsis.begin(), synopsis.end(), option), end; it != end;
             ++it) {
            EXPECT_NE(completion.find((*it)[1].str()), std::string::npos) << (*it)[1];
            if ((*it)[3].matched) {
                const std::string values =
                    std::regex_replace((*it)[3].str(), std::regex("\\|"), " ");
                std::istringstream each(values);
                for (std::string value; each >> value;)
                    EXPECT_TRUE(std::regex_search(
                        completion, std::regex((*it)[1].str() + "\\)[^\\n]*\"[^\"]*\\b" + value +
                                               "\\b[^\"]*\"")))
                        << (*it)[1] << " " << value;
            }
        }
    }
    EXPECT_EQ(offered, commands);
}

}  // namespace
}  // namespace quendrel
