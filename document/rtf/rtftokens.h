// The first step of reading RTF: the bytes as tokens (braces, control words with their numbers,
// control symbols, \'hh bytes, stretches of text), with \binN data stepped over. What the tokens
// mean is the reader's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quendrel::rtf {

struct Token {
    enum class Type : std::uint8_t {
        End,
        Open,    ///< {
        Close,   ///< }
        Word,    ///< \name with an optional number
        Symbol,  ///< \ and one character that is not a letter
        Hex,     ///< \'hh
        Text,    ///< bytes up to the next brace or backslash
        Binary,  ///< \binN and the N bytes after it, stepped over
    };
    Type type = Type::End;
    std::string_view text;  ///< Word: its name (empty beyond 32 letters); Text: the bytes
    bool hasparam = false;
    long long param = 0;  ///< Word: its number, 0 without one
    char symbol = 0;      ///< Symbol: the character
    int hex = -1;         ///< Hex: the byte, -1 when no two hex digits follow
};

class Tokenizer {
  public:
    /// Reading starts at the first brace.
    explicit Tokenizer(std::string_view input) : in_(input), pos_(input.find('{')) {}
    Token next();

  private:
    Token word();
    Token hex();

    std::string_view in_;
    std::size_t pos_;
};

}  // namespace quendrel::rtf
