/*
 * Answers --help, -h and --version before any window is needed. The arguments are scanned in order
 * up to "--", and the first of these options prints the usage or the version line to `out` and
 * yields the exit status. With none of them, nullopt tells the caller to start the program.
 */
#include "app/commandline.h"

#include <cstring>

namespace quendrel::app {

const char* const quendrelusage =
    "usage: quendrel [--selection] [FILE...]\n"
    "Translates German text into English in a window. A FILE opens as the source text.\n"
    "  --selection   hand the text selected on the desktop to the running Quendrel (or start\n"
    "                it with that text), as the Shift-Ctrl-G hotkey does\n"
    "  --help        show this help and end\n"
    "  --version     show the version and end\n"
    "quendrel-cli translates from the command line.\n";

std::optional<int> answercommandline(int argc, char** argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(quendrelusage, out);
            // A failed flush, such as a closed output, turns the exit status into 1.
            return std::fflush(out) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("quendrel " QUENDREL_VERSION "\n", out);
            return std::fflush(out) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}

}  // namespace quendrel::app
