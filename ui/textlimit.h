// How much the source and output windows hold, and what the user is told when a file, a paste or
// a selection brings more: what does not fit is never dropped without a word. Texts are CP1252;
// names come in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quendrel::ui {

/// The most characters each of the two text windows holds (a line break counts one).
inline constexpr int documentlimit = 2000000;

/// A count with a comma between each group of three digits: "2,000,000".
std::string groupeddigits(long long value);

/// An opened file that holds more than the window: "NAME holds N characters; only the first
/// LIMIT are shown".
std::string cutfilemessage(std::string_view name, long long characters, int limit);

/// A save that would put the shortened text in place of the file it was cut from.
std::string cutfilesavemessage(std::string_view name, long long characters, int limit);

/// A paste (or a drop) of `characters` of which only `taken` fitted.
std::string cutpastemessage(long long characters, long long taken, int limit);

/// A selection (the hotkey, quendrel --selection) that holds more than the window.
std::string cutselectionmessage(long long characters, int limit);

}  // namespace quendrel::ui
