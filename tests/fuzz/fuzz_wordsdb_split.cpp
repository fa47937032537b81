// Fuzz target for the words.dat reader's two-thread load: the input placed across the middle of
// a two-block file, loaded by one thread and by two, must give the same.
#include <string>

#include "fuzzreaders.h"
#include "loadrecord.h"

namespace {

// The input is put after short lines and before more; the first byte picks a read error near the
// middle.
void comparesplit(std::string_view input, std::uint8_t failbyte) {
    using namespace quendrel;
    if (input.size() > wordsblocksize) return;
    const std::size_t before = wordsblocksize - input.size() / 2;
    std::string file;
    file.reserve(2 * wordsblocksize + input.size());
    std::string line = "a:" + std::string(61, 'b') + "\r";  // few lines: the comparison stays quick
    for (char& c : line) c = static_cast<char>(c ^ wordsmask);
    file.append(before % line.size() + line.size(),
                static_cast<char>('x' ^ wordsmask));  // joins the first line
    while (file.size() + line.size() <= before) file += line;
    file.append(before - file.size(), static_cast<char>('y' ^ wordsmask));
    file += input;
    while (file.size() < 2 * wordsblocksize + 1000) file += line;
    const std::size_t failafter =
        failbyte == 0 ? std::string_view::npos : wordsblocksize - 400 + failbyte * 3u;
    if (test::recordload(file, failafter, 0) != test::recordload(file, failafter, 1))
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    comparesplit(bytes, size > 0 ? data[0] : 0);
    return 0;
}
