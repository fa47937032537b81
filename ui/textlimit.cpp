/*
 * Builds the CP1252 messages shown when a file, a paste or a selection is cut to a window's
 * character limit, with the counts written in comma-grouped digits.
 */
#include "ui/textlimit.h"

#include "platform/cp1252.h"

namespace quendrel::ui {

std::string groupeddigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Commas go in from the right, every three digits. For 1234567, inserting at 4 gives 1234,567,
    // then at 1 gives 1,234,567; three digits or fewer get no comma.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    // The sign goes back in front, so -1500 becomes -1,500.
    return value < 0 ? "-" + digits : digits;
}

std::string cutfilemessage(std::string_view name, long long characters, int limit) {
    return utf8tocp1252(name) + " holds " + groupeddigits(characters) +
           " characters; only the first " + groupeddigits(limit) + " are shown";
}

std::string cutfilesavemessage(std::string_view name, long long characters, int limit) {
    // The \r starts the message's second line.
    return utf8tocp1252(name) + " holds " + groupeddigits(characters) +
           " characters, of which only the first " + groupeddigits(limit) +
           " were opened: saving over it would lose the rest.\rChoose another name.";
}

std::string cutpastemessage(long long characters, long long taken, int limit) {
    const std::string offered =
        "The pasted text holds " + groupeddigits(characters) + " characters";
    // When nothing was taken the window was already full, so the message says that nothing was
    // pasted.
    if (taken <= 0)
        return offered + "; nothing was pasted: the window is full (it holds at most " +
               groupeddigits(limit) + ")";
    return offered + "; only the first " + groupeddigits(taken) +
           " were pasted (a window holds at most " + groupeddigits(limit) + ")";
}

std::string cutselectionmessage(long long characters, int limit) {
    return "The selected text holds " + groupeddigits(characters) + " characters; only the first " +
           groupeddigits(limit) + " are shown";
}

}  // namespace quendrel::ui
