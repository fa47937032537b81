// Finding the lines of words.dat: unmasking a stretch of the file in place and listing where its
// carriage returns are. The loader calls this on every block; the work is done with the
// widest vector instructions the processor offers, chosen once at run time: the one part of the
// core written for particular processors.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendrel {

/// The most bytes one scan takes: at most this many lines can end in it.
inline constexpr std::size_t linescanchunk = 4096;

/// What a scan found, as offsets from the start of the stretch.
struct LineScan {
    std::uint32_t count = 0;  ///< lines that end in the stretch
    std::uint32_t ends[linescanchunk +
                       4];  ///< their carriage returns (and room for a scanner to write ahead)
};

/// Unmasks `bytes[0, n)` (n at most linescanchunk) by XOR with `mask` and fills `scan`.
using LineScanner = void (*)(char* bytes, std::size_t n, unsigned char mask, LineScan& scan);

/// The fastest scanner this processor runs.
LineScanner linescanner();

/// Every scanner built into this program that this processor can run, the plain one first
/// (they must all agree; for tests).
struct LineScanners {
    LineScanner list[3];
    int count;
};
LineScanners alllinescanners();

}  // namespace quendrel
