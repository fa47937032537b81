#include "document/rtf/rtftokens.h"

#include <algorithm>

#include "platform/bytetext.h"

namespace quendrel::rtf {
namespace {

bool isletter(char c) {
    return isasciilower(c) || isasciiupper(c);
}
bool isdigit(char c) {
    return c >= '0' && c <= '9';
}
int hexvalue(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

}  // namespace

Token Tokenizer::next() {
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
                if (isletter(in_[pos_])) return word();
                if (in_[pos_] == '\'') return hex();
                t.type = Token::Type::Symbol;
                t.symbol = in_[pos_++];
                return t;
            default: {
                const std::size_t from = pos_ - 1;
                const std::size_t end = in_.find_first_of("{}\\", pos_);
                pos_ = end == std::string_view::npos ? in_.size() : end;
                t.type = Token::Type::Text;
                t.text = in_.substr(from, pos_ - from);
                return t;
            }
        }
    }
    return t;
}

// A control word: its letters (any number; only the first 32 can name a known word), its number
// and the blank that may end it.
Token Tokenizer::word() {
    Token t;
    t.type = Token::Type::Word;
    const std::size_t start = pos_;
    while (pos_ < in_.size() && isletter(in_[pos_])) ++pos_;
    t.text = in_.substr(start, pos_ - start);
    if (t.text.size() > 32) t.text = {};
    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isdigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && isdigit(in_[pos_])) {
        t.hasparam = true;
        if (t.param < 1'000'000'000'000LL) t.param = t.param * 10 + (in_[pos_] - '0');
        ++pos_;
    }
    if (negative) t.param = -t.param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (t.text == "bin") {
        // Binary data: stepped over whatever it holds, within the input.
        t.type = Token::Type::Binary;
        const auto left = static_cast<long long>(in_.size() - pos_);
        pos_ += static_cast<std::size_t>(std::clamp(t.hasparam ? t.param : 0, 0LL, left));
    }
    return t;
}

Token Tokenizer::hex() {
    Token t;
    t.type = Token::Type::Hex;
    ++pos_;  // the quote
    if (pos_ + 1 < in_.size()) {
        const int hi = hexvalue(in_[pos_]), lo = hexvalue(in_[pos_ + 1]);
        if (hi >= 0 && lo >= 0) t.hex = hi * 16 + lo;
    }
    pos_ = std::min(pos_ + 2, in_.size());
    return t;
}

}  // namespace quendrel::rtf
