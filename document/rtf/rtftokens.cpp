/*
 * Turns a \'hh escape into one Hex token whose byte stays -1 unless two hex digits follow the
 * quote; \'e9, for example, gives 14 * 16 + 9 = 233.
 */
#include "document/rtf/rtftokens.h"

#include <algorithm>

namespace quendrel::rtf {
namespace {

int hexvalue(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

}  // namespace

Token Tokenizer::hex() {
    Token t;
    t.type = Token::Type::Hex;
    ++pos_;  // the quote
    if (pos_ + 1 < in_.size()) {
        const int hi = hexvalue(in_[pos_]), lo = hexvalue(in_[pos_ + 1]);
        if (hi >= 0 && lo >= 0) t.hex = hi * 16 + lo;
    }
    // Steps over both digits even when they are not hex, never past the input's end.
    pos_ = std::min(pos_ + 2, in_.size());
    return t;
}

}  // namespace quendrel::rtf
