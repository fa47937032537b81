/*
 * Finds the word around a position of a text and looks up its meaning. Three byte-class sets, one
 * per PickVariant, are built once from a shared row table. pickword scans back to a start byte and
 * forward to an end byte, and notes whether the word starts a sentence; wordmeaning uses that note
 * to retry the look-up in small letters before falling back to a shortened form.
 */
#include "engine/wordpick.h"

#include <algorithm>

#include "dictionary/tables.h"
#include "engine/lookup.h"
#include "engine/wordindex.h"
#include "platform/bytetext.h"

namespace quendrel {

namespace {

// A stop byte under the position gives no word; start and end bytes bound the scan; trim bytes are
// cut from both ends of the result.
struct Classes {
    ByteSet stop{}, start{}, end{}, trim{};
};

// Marks: s stop, b start (the word's beginning), e end.
Classes makeclasses(bool contextmenu, std::initializer_list<unsigned char> trim) {
    struct Row {
        unsigned char c;
        const char* popup;
        const char* context;
    };
    // Each row marks one byte for the pop-up and Ctrl+click variants and, separately, for the
    // context menu; an empty mark string puts the byte in no class, so there it counts as part of
    // a word.
    static constexpr Row rows[] = {
        {0x0A, "be", "be"},   {0x0D, "be", "be"},   {0x20, "sbe", "sbe"}, {0x21, "se", "se"},
        {0x22, "sbe", "sbe"}, {0x27, "sbe", ""},    {0x28, "sbe", "sbe"}, {0x29, "sbe", "sbe"},
        {0x2C, "sbe", "sbe"}, {0x2D, "sbe", "sbe"}, {0x2E, "sbe", "sbe"}, {0x2F, "sbe", "sbe"},
        {0x3A, "se", "se"},   {0x3B, "sbe", "sbe"}, {0x3F, "se", "se"},   {0x5B, "sb", "sb"},
        {0x5D, "se", "se"},   {0x7B, "sb", "sb"},   {0x7D, "se", "se"},   {0x84, "sbe", "sbe"},
        {0x93, "sbe", ""},
    };
    Classes classes;
    for (const Row& row : rows) {
        const std::string_view marks = contextmenu ? row.context : row.popup;
        classes.stop.set(row.c, marks.find('s') != std::string_view::npos);
        classes.start.set(row.c, marks.find('b') != std::string_view::npos);
        classes.end.set(row.c, marks.find('e') != std::string_view::npos);
    }
    for (unsigned char c : trim) classes.trim.add(c);
    return classes;
}

// The sets are built on first use and kept; the final return is reached only by a value outside
// the enumeration.
const Classes& classesof(PickVariant variant) {
    static const Classes popup = makeclasses(false, {0x0A, 0x0D, 0x27, 0x2C});
    static const Classes ctrlclick = makeclasses(false, {0x0A, 0x0D, 0x27, 0x2C, 0x3B});
    static const Classes contextmenu = makeclasses(true, {0x0A, 0x0D});
    switch (variant) {
        case PickVariant::PopUp:
            return popup;
        case PickVariant::CtrlClick:
            return ctrlclick;
        case PickVariant::ContextMenu:
            return contextmenu;
    }
    return popup;
}

}  // namespace

PickedWord pickword(std::string_view text, int k, PickVariant variant) {
    const Classes& classes = classesof(variant);
    const int n = static_cast<int>(text.size());
    if (k < 0) return {};
    if (k < n && classes.stop.contains(text[static_cast<std::size_t>(k)])) return {};

    // Positions past the end hold no character, so none of them ends the scan.
    int j = std::min(k, n) - 1;
    while (j >= 0 && !classes.start.contains(text[static_cast<std::size_t>(j)])) --j;
    PickedWord result;
    result.sentencestart = getnewsentencestatus(text, j + 1);
    // Example: in "ab cd" with k = 3, the back scan stops at the blank at 2, and the forward scan
    // from 4 runs to 5, giving "cd"; a k at or past the end picks the last word.
    int e = k + 1;
    while (e < n && !classes.end.contains(text[static_cast<std::size_t>(e)])) ++e;
    const int from = std::min(j + 1, n);
    std::string_view word = text.substr(static_cast<std::size_t>(from),
                                        static_cast<std::size_t>(std::min(e, n) - from));

    while (!word.empty() && classes.trim.contains(word.back())) word.remove_suffix(1);
    while (!word.empty() && classes.trim.contains(word.front())) word.remove_prefix(1);
    result.word = std::string(trimblanks(word));
    return result;
}

WordMeaning wordmeaning(std::string_view word, bool sentencestart) {
    int slot = findslot(word);
    // At a sentence start only the small-letter form may be stored, so it is tried second.
    if (slot == 0 && sentencestart) {
        std::string small(word);
        asciilower(small);
        slot = findslot(small);
    }
    if (slot != 0) return {getmeaning(slot), true};
    return {shortversionfound(word, allcapitals(word), sentencestart), false};
}

}  // namespace quendrel
