/*
 * Checks whether a German part or a meaning may go into words.dat: each first passes textproblem,
 * the test shared by any text, then its own rules on forbidden characters and on its last or first
 * byte, and returns a reason or an empty view when the text fits.
 */
#include "dictionary/dictionarytext.h"

namespace quendrel {
namespace {

std::string_view textproblem(std::string_view text) {
    if (text.empty()) return "empty";
    for (char c : text)
        if (!isdictionarychar(static_cast<unsigned char>(c)))
            return "a character outside the dictionary's set";
    if (text.front() == ' ' || text.back() == ' ') return "a blank at one end";
    return {};
}

}  // namespace

bool isdictionarychar(unsigned char c) {
    if (c < 32 || c == 127) return false;
    return !(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
}

std::string_view germanpartproblem(std::string_view german) {
    if (auto problem = textproblem(german); !problem.empty()) return problem;
    if (german.find_first_of(":;<=") != std::string_view::npos)
        return "one of : ; < = in the German part";
    // back() needs a non-empty text, which textproblem has already required.
    const char last = german.back();
    if (last == '!' || last == '"' || last == '#') return "a German part ending in ! \" or #";
    return {};
}

std::string_view meaningproblem(std::string_view meaning) {
    if (auto problem = textproblem(meaning); !problem.empty()) return problem;
    const char first = meaning.front();
    if (first == '!' || first == '"' || first == '#') return "a meaning beginning with ! \" or #";
    return {};
}

}  // namespace quendrel
