// The desktop program's command line: quendrel [--selection] [FILE...], and --help and
// --version, which print and end before any window (or display) is needed.
#pragma once

#include <cstdio>
#include <optional>

namespace quendrel::app {

/// The text of --help.
extern const char* const quendrelusage;

/// When the command line asks for --help (-h) or --version: prints the usage or the version to
/// `out` and gives the exit status (0). Nothing when the program is to start. Nothing after
/// "--" is taken for an option.
std::optional<int> answercommandline(int argc, char** argv, std::FILE* out);

}  // namespace quendrel::app
