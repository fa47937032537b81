// Byte text: the small operations on single-byte (CP1252) text that every layer needs. Blanks
// are the space and every control byte (0 to 32), as the dictionary files and the boxes treat
// them; case changes touch the ASCII letters only, as the engine's rules expect (ä stays ä).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quendrel {

/// A quick hash of a text, eight bytes at a step, for the tables a run keeps in memory. Not for
/// anything stored: the value may change from one version to the next.
inline std::uint64_t quickhash(std::string_view text) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + i, 8);
        h = (h ^ eight) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    std::uint64_t rest = 0;
    for (std::size_t k = 0; i + k < text.size(); ++k)
        rest |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i + k])) << (8 * k);
    h = (h ^ rest) * 0x94d049bb133111ebull;
    return h ^ (h >> 29);
}

/// A space or a control byte.
constexpr bool isblankbyte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

/// The text without the blanks at its start, its end, or both.
constexpr std::string_view trimleft(std::string_view text) {
    while (!text.empty() && isblankbyte(text.front())) text.remove_prefix(1);
    return text;
}
constexpr std::string_view trimright(std::string_view text) {
    while (!text.empty() && isblankbyte(text.back())) text.remove_suffix(1);
    return text;
}
constexpr std::string_view trimblanks(std::string_view text) {
    return trimright(trimleft(text));
}

constexpr bool isasciiupper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool isasciilower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr char asciilower(char c) {
    return isasciiupper(c) ? static_cast<char>(c + 32) : c;
}
constexpr char asciiupper(char c) {
    return isasciilower(c) ? static_cast<char>(c - 32) : c;
}
/// The other case of an ASCII letter; every other byte unchanged.
constexpr char asciiflip(char c) {
    return isasciilower(c) ? asciiupper(c) : asciilower(c);
}

/// Whole texts, in place; `firstupper`, `flipfirst` change the first byte only.
inline void asciilower(std::string& text) {
    for (char& c : text) c = asciilower(c);
}
inline void asciiupper(std::string& text) {
    for (char& c : text) c = asciiupper(c);
}
inline void firstupper(std::string& text) {
    if (!text.empty()) text[0] = asciiupper(text[0]);
}
inline void flipfirst(std::string& text) {
    if (!text.empty()) text[0] = asciiflip(text[0]);
}
/// Equal but for the case of ASCII letters.
constexpr bool sameasciiignoringcase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciilower(a[i]) != asciilower(b[i])) return false;
    return true;
}

/// A set of byte values, for the classes of characters that end words, sentences and phrases.
class ByteSet {
  public:
    constexpr ByteSet() = default;
    constexpr ByteSet(std::initializer_list<unsigned char> members) {
        for (unsigned char c : members) add(c);
    }
    constexpr void add(unsigned char c) { members_[c] = true; }
    constexpr void set(unsigned char c, bool member) { members_[c] = member; }
    constexpr bool contains(char c) const { return members_[static_cast<unsigned char>(c)]; }

  private:
    std::array<bool, 256> members_{};
};

/// The text without the members of `set` at either end.
constexpr std::string_view trimbytes(std::string_view text, const ByteSet& set) {
    while (!text.empty() && set.contains(text.front())) text.remove_prefix(1);
    while (!text.empty() && set.contains(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace quendrel
