// The first step of reading RTF: the bytes as tokens (braces, control words with their numbers,
// control symbols, \'hh bytes, stretches of text), with \binN data stepped over. What the tokens
// mean is the reader's business.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bytetext.h"

namespace quendrel::rtf {

struct Token {
    enum class Type : std::uint8_t {
        End,
        Open,    ///< {
        Close,   ///< }
        Word,    ///< \name with an optional number
        Symbol,  ///< \ and one character that is not a letter
        Hex,     ///< \'hh
        Text,    ///< a stretch of printable ASCII, or one other byte
        Binary,  ///< \binN and the N bytes after it, stepped over
    };
    Type type = Type::End;
    std::string_view text;  ///< Word: its name (empty beyond 32 letters); Text: the bytes
    bool plain = false;     ///< Text: printable ASCII (and no brace or backslash)
    bool hasparam = false;
    long long param = 0;  ///< Word: its number, 0 without one
    char symbol = 0;      ///< Symbol: the character
    int hex = -1;         ///< Hex: the byte, -1 when no two hex digits follow
};

class Tokenizer {
  public:
    /// Reading starts at the first brace.
    explicit Tokenizer(std::string_view input) : in_(input), pos_(input.find('{')) {}
    /// The next token; End at the end of the input. It and word() are inline, as the reader asks
    /// for every token: a call for each would cost a tenth of the reading time.
    Token next();

  private:
    Token word();
    Token hex();

    std::string_view in_;
    std::size_t pos_;
};

/// Printable ASCII but the braces and the backslash: what a stretch of text is made of.
inline bool isplain(char c) {
    return c >= 0x20 && static_cast<unsigned char>(c) < 0x80 && c != '{' && c != '}' && c != '\\';
}

// A control word: its letters (any number; only the first 32 can name a known word), its number
// and the blank that may end it.
inline Token Tokenizer::word() {
    Token t;
    t.type = Token::Type::Word;
    const std::size_t start = pos_;
    while (pos_ < in_.size() && (isasciilower(in_[pos_]) || isasciiupper(in_[pos_]))) ++pos_;
    t.text = in_.substr(start, pos_ - start);
    if (t.text.size() > 32) t.text = {};
    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' &&
        (in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9')) {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && (in_[pos_] >= '0' && in_[pos_] <= '9')) {
        t.hasparam = true;
        if (t.param < 1'000'000'000'000LL) t.param = t.param * 10 + (in_[pos_] - '0');
        ++pos_;
    }
    if (negative) t.param = -t.param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (t.text.size() == 3 && t.text == "bin") {
        // Binary data: stepped over whatever it holds, within the input.
        t.type = Token::Type::Binary;
        const auto left = static_cast<long long>(in_.size() - pos_);
        pos_ += static_cast<std::size_t>(std::clamp(t.hasparam ? t.param : 0, 0LL, left));
    }
    return t;
}

inline Token Tokenizer::next() {
    Token t;
    while (pos_ < in_.size()) {
        const char c = in_[pos_++];
        switch (c) {
            case '{':
                t.type = Token::Type::Open;
                return t;
            case '}':
                t.type = Token::Type::Close;
                return t;
            case '\\':
                if (pos_ >= in_.size()) return t;
                if (isasciilower(in_[pos_]) || isasciiupper(in_[pos_])) return word();
                if (in_[pos_] == '\'') return hex();
                t.type = Token::Type::Symbol;
                t.symbol = in_[pos_++];
                return t;
            default: {
                // A stretch of plain text, or one byte of any other kind.
                const std::size_t from = pos_ - 1;
                t.type = Token::Type::Text;
                t.plain = isplain(c);
                if (t.plain)
                    while (pos_ < in_.size() && isplain(in_[pos_])) ++pos_;
                t.text = in_.substr(from, pos_ - from);
                return t;
            }
        }
    }
    return t;
}

}  // namespace quendrel::rtf
