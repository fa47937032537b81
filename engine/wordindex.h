// The engine's look-up of a German form. It gives exactly the answer of binposition (the user's
// table first, then the main table; sets store.newwordfound, so getmeaning follows it), but finds
// main-table forms through a hash index made once, when the first look-up needs it, instead of a
// bisection whose every step is a cache miss. A form stored twice in the main table goes to the
// bisection, so that the same slot comes back. The index notes the generation of the main table
// it was made from and is made again when the table changes. A table out of order (a damaged
// file) is left to the bisection, whose answers the index would not match. UI thread only.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendrel {

/// The bytes of every key findslot was asked for, summed: the work of the look-ups, which the
/// tests and benchmarks read (each look-up hashes or compares its key).
extern std::uint64_t findslotkeybytes;

/// The hash of a German form that the index (and the word classes' table) keys it by.
std::uint64_t formhash(std::string_view text);

/// binposition(key), faster on the main table.
int findslot(std::string_view key);

/// Drops the index (tests; a new main table is noticed without it).
void resetwordindex();

}  // namespace quendrel
