// The English-to-German listing: every entry whose meaning holds the English key, the user's
// entries first, at most 200 of them. It runs inside a translation run (driver.h) when
// `settings.ToEnglish` is off.
#pragma once

#include <string_view>

#include "engine/runcontrols.h"

namespace quendrel {

inline constexpr int listlimit = 200;

/// Writes the listing for `controls.englishquery()` into the output.
void englishlisting(const TranslationContext& context);

/// The exact-match test: the key (upper case, length n) found first at 1-based position p of
/// the upper-cased meaning d is a whole meaning or a whole alternate.
bool exactmatch(std::string_view d, std::string_view key, std::size_t p);

/// Drops the upper-cased copy of the main table's meanings (made by the first listing).
void resetenglishcache();

}  // namespace quendrel
