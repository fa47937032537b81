/*
 * Finds windows by title in the list and records each hand-over; with x11 false both fail.
 */
#include "platform/memory/memoryedictionarylink.h"

namespace quendrel {

WindowId MemoryEDictionaryLink::findwindow(std::string_view title) {
    if (!x11) return 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) return i + 1;
    return 0;
}

bool MemoryEDictionaryLink::lookupclipboard(WindowId window, std::string_view word) {
    if (!x11 || window == 0 || window > titles.size()) return false;
    clipboard = word;
    received.emplace_back(titles[window - 1], word);
    return true;
}

}  // namespace quendrel
