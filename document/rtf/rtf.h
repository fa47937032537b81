// RTF on the in-memory document model: one reader and one writer that the window, the
// command-line front end and the fuzzers share.
//
// The reader takes what word processors and converters write (groups and their scoping, the font
// and colour tables, code pages, Unicode escapes, list labels, fields) and skips what the model
// cannot show. It runs in one pass in time linear in its input, keeps no more than a small
// multiple of the input in memory, and never fails on damaged input: a truncated or garbled file
// gives the text read so far. Only bytes that do not begin as RTF are refused.
//
// The writer writes \ansi\ansicpg1252 with \'hh for CP1252 and \uN (fallback "?") for the rest,
// the form that word processors, pandoc and our reader read back with the same text and
// formatting.
#pragma once

#include <string>
#include <string_view>

#include "document/memorydocument.h"

namespace quendrel {

/// Groups nested deeper than this keep no state of their own, so that the reader's stack stays
/// small whatever the input: their text is read with the attributes of the deepest group kept,
/// and a destination among them is skipped.
inline constexpr int rtfmaxdepth = 1000;

/// Longest font name kept, in bytes; longer names are cut (word processors allow 31).
inline constexpr std::size_t rtfmaxfontname = 64;

/// Whether the bytes start as an RTF file ("{\rtf", after optional blanks).
bool isrtf(std::string_view bytes);

/// Reads RTF into `document`, replacing its contents; the selection ends at the start. False
/// (and the document untouched) when the bytes are not RTF.
bool readrtf(std::string_view bytes, MemoryDocument& document);

/// The document as RTF.
std::string writertf(const MemoryDocument& document);

}  // namespace quendrel
