// The stored settings: one value per stored name, with the defaults the program starts with when
// nothing is stored. One object, `settings`, is shared by the engine, the command-line front end
// and the desktop program; the desktop program reads it from and writes it to the SettingsStore
// (settingsio.h). Touched only on the UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/richdocument.h"

namespace quendrel {

/// The 268-byte display-font record, little-endian: name length (1 byte), name (255 bytes,
/// CP1252), size in points (int32 at 256), style bits (260), padding (261-263), colour (264).
class FontInfo {
  public:
    static constexpr std::size_t recordsize = 268;

    std::string name() const;
    void setname(std::string_view name);  ///< keeps at most 255 characters
    int size() const;
    void setsize(int points);
    std::uint8_t style() const { return bytes_[260]; }
    void setstyle(std::uint8_t style) { bytes_[260] = style; }
    Colour colour() const;
    void setcolour(Colour colour);
    /// Name length 0: no font is stored.
    bool empty() const { return bytes_[0] == 0; }
    void clearname() { bytes_[0] = 0; }

    /// The display font as character attributes.
    CharAttributes attributes() const;

    const std::array<unsigned char, recordsize>& bytes() const { return bytes_; }
    /// Copies a stored record of at most 268 bytes over the start of this one.
    void assignbytes(const unsigned char* data, std::size_t size);

    bool operator==(const FontInfo&) const = default;

  private:
    std::uint32_t getu32(std::size_t offset) const;
    void setu32(std::size_t offset, std::uint32_t value);
    std::array<unsigned char, recordsize> bytes_{};
};

struct Settings {
    // Window placement; nothing stored means the window keeps its place.
    std::optional<int> left, top, width, height;
    int Splitter = -1;
    Colour ColofMeanings = 32768;  // green
    Colour GuessColor = 12632256;  // silver
    bool Autotranslate = true;
    bool ASave = false;
    bool HotKey = true;
    bool Toolbar = true;
    bool PreserveStyle = false;
    bool TranslatePhrases = false;
    bool ExactMatch = true;
    bool DoGuess = true;
    bool ToEnglish = true;
    bool Sounds = true;
    bool Autosave = false;
    bool Brackets = true;
    bool ColMeanings = true;
    bool PopUps = true;
    /// The transfer step puts each clause's words into English order (verb clusters, inversion,
    /// separated prefixes, zu-infinitives) and the guesser splits compounds as a reader would;
    /// off: word by word, with the guesses of the plain look-up.
    bool EnglishOrder = true;
    /// Among the meanings of a word's entry, the one that fits its neighbours comes first; off:
    /// the entry's own order.
    bool ContextMeanings = true;
    FontInfo fontinfo;
    // Never stored: every run starts with red.
    Colour UntranslatedColor = 255;

    bool operator==(const Settings&) const = default;
};

/// The program's settings. Filled at start-up, changed by the options and a few controls.
extern Settings settings;

/// Back to the defaults (for tests).
void resetsettings();

}  // namespace quendrel
