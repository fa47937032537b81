// The engine's look-up of a German form. It gives exactly the answer of binposition (the user's
// table first, then the main table; sets store.newwordfound, so getmeaning follows it), but finds
// main-table forms through a hash index made once, when the first look-up needs it, instead of a
// bisection whose every step is a cache miss. A form stored twice in the main table goes to the
// bisection, so that the same slot comes back. The index notes the table it was made from (its
// count and where its first and last forms lie) and is made again when that changes; whoever
// replaces the main table in place by one of the same size calls resetengine(). UI thread only.
#pragma once

#include <string_view>

namespace quendrel {

/// binposition(key), faster on the main table.
int findslot(std::string_view key);

/// Drops the index (tests; a new main table is noticed without it).
void resetwordindex();

}  // namespace quendrel
