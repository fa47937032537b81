// The manual page and the bash completion of quendrel-cli against the program's own --help: the
// same commands with the same options, and every exit status the program can give, so that
// neither falls behind the program again.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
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

std::string collapsed(const std::string& text) {
    std::istringstream words(text);
    std::string out;
    for (std::string word; words >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

/// The options (--name) in a synopsis, each with the values it takes when it lists them
/// (--format plain|ansi|html).
std::map<std::string, std::vector<std::string>> optionsof(const std::string& synopsis) {
    std::map<std::string, std::vector<std::string>> options;
    const auto isname = [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || c == '-';
    };
    for (std::size_t at = synopsis.find("--"); at != std::string::npos;
         at = synopsis.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < synopsis.size() && isname(synopsis[end])) ++end;
        std::vector<std::string>& values = options[synopsis.substr(at, end - at)];
        if (end < synopsis.size() && synopsis[end] == ' ') {
            std::size_t last = end + 1;
            while (last < synopsis.size() && (isname(synopsis[last]) || synopsis[last] == '|'))
                ++last;
            const std::string list = synopsis.substr(end + 1, last - end - 1);
            if (list.find('|') != std::string::npos) {
                std::istringstream each(list);
                for (std::string value; std::getline(each, value, '|');) values.push_back(value);
            }
        }
        at = end - 2;
    }
    return options;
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
    for (const auto& [command, synopsis] : help) {
        SCOPED_TRACE(command);
        EXPECT_NE(commandstext.find("\n*" + command + "*"), std::string::npos);
        for (const auto& [option, values] : optionsof(synopsis))
            EXPECT_NE(commandstext.find("*" + option + "*"), std::string::npos) << option;
    }
}

TEST(ManualPageTest, ExitStatusesAreAllListed) {
    const std::set<int> statuses = {cli::exitok,        cli::exitnodictionary, cli::exitusage,
                                    cli::exitnotsaved,  cli::exitoutputfailed, cli::exitrefused,
                                    cli::exitunreadable};
    std::set<int> listed;
    for (const std::string& line :
         section(readtext(QUENDREL_MANPAGES "/quendrel-cli.1.scd"), "EXIT STATUS")) {
        // An entry of the list: *N* alone on its line.
        if (line.size() >= 3 && line.front() == '*' && line.back() == '*' &&
            line.find_first_not_of("0123456789", 1) == line.size() - 1)
            listed.insert(std::stoi(line.substr(1)));
    }
    EXPECT_EQ(listed, statuses);
}

TEST(ManualPageTest, CompletionOffersWhatHelpShows) {
    const std::string completion = readtext(QUENDREL_COMPLETION);
    const std::string key = "local commands=\"";
    const std::size_t start = completion.find(key);
    ASSERT_NE(start, std::string::npos);
    std::istringstream words(completion.substr(
        start + key.size(), completion.find('"', start + key.size()) - start - key.size()));
    std::set<std::string> offered;
    for (std::string word; words >> word;) offered.insert(word);
    std::set<std::string> commands;
    for (const auto& [command, synopsis] : helpcommands()) {
        commands.insert(command);
        SCOPED_TRACE(command);
        for (const auto& [option, values] : optionsof(synopsis)) {
            EXPECT_NE(completion.find(option), std::string::npos) << option;
            // The values come on the line of the case for the option: --format) ... "plain ..."
            for (const std::string& value : values) {
                bool found = false;
                for (const std::string& line : lines(completion)) {
                    const std::size_t at = line.find(option + ")");
                    if (at == std::string::npos) continue;
                    std::string quoted = line.substr(line.find('"', at) + 1);
                    quoted = " " + quoted.substr(0, quoted.find('"')) + " ";
                    found = found || quoted.find(" " + value + " ") != std::string::npos;
                }
                EXPECT_TRUE(found) << option << " " << value;
            }
        }
    }
    EXPECT_EQ(offered, commands);
}

}  // namespace
}  // namespace quendrel
