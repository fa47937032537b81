// Which characters the main dictionary's text may hold. The scramble key moves every byte down by
// 1 to 3, so for these characters the scrambled German part never holds a colon or a carriage
// return and never ends in a byte of 32 or less, and the scrambled meaning never holds a carriage
// return and never begins with one: exactly what the words.dat reader needs to split and trim.
//
// - Any text: CP1252 bytes 32-126 and 128-255 that CP1252 assigns (not 127, 0x81, 0x8D, 0x8F,
//   0x90, 0x9D); no control characters; no blank at either end.
// - A German part also holds no ':' ';' '<' '=' and does not end in '!' '"' '#'.
// - A meaning does not begin with '!' '"' '#'.
#pragma once

#include <string_view>

namespace quendrel {

bool isdictionarychar(unsigned char c);
/// Why a German part or a meaning cannot go into words.dat, or an empty text when it can.
std::string_view germanpartproblem(std::string_view german);
std::string_view meaningproblem(std::string_view meaning);

}  // namespace quendrel
