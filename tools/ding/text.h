// Text helpers of the import: the list is UTF-8, and these work on its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendrel::ding {

std::string_view trim(std::string_view s);
bool startswith(std::string_view s, std::string_view p);
bool endswith(std::string_view s, std::string_view p);
/// ASCII letters in lower case.
std::string lower(std::string_view s);
/// Letters of either language: ASCII letters and every byte of a UTF-8 sequence.
bool isletter(char c);
/// Begins with a capital (A-Z, Ä, Ö, Ü) or a small letter (a-z, ä, ö, ü).
bool startsupper(std::string_view s);
bool startslower(std::string_view s);
/// The words between blanks.
std::vector<std::string_view> splitwords(std::string_view s);
std::string joinwords(const std::vector<std::string_view>& words);
/// Splits at a separator that stands outside every bracket.
std::vector<std::string_view> splitoutside(std::string_view s, char separator);
/// Typographic quotes and dashes, the ellipsis and no-break blanks as ASCII.
std::string asciipunctuation(std::string_view line);
/// CP1252 of a UTF-8 text, or nothing when a character has no CP1252 byte or is one that an
/// entry of words.dat may not hold.
std::optional<std::string> strictcp1252(std::string_view utf8);
/// A plain English word: lower-case ASCII letters only, three or more.
bool isenglishword(std::string_view w);
/// An acronym: three to eight capitals and digits, beginning with a capital (CPU, MP3).
bool isacronym(std::string_view w);
/// A word with its first letter in lower or upper case (ASCII letters and the umlauts).
std::string lowerfirst(std::string_view w);
std::string upperfirst(std::string_view w);
/// A word in capitals as German writes them (ß as SS).
std::string capitals(std::string_view w);

}  // namespace quendrel::ding
