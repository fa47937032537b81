/*
 * Holds the one shared settings object and the byte-level access to the 268-byte font record:
 * every getter and setter reads or writes bytes_ at a fixed offset, so bytes() can be stored as it
 * is.
 */
#include "settings/settings.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

Settings settings;

void resetsettings() {
    // Assigning a value-initialised Settings puts every member back to its default, the font
    // record included.
    settings = Settings{};
}

// Little-endian: bytes 10 00 00 00 at offset 256 give a size of 16.
std::uint32_t FontInfo::getu32(std::size_t offset) const {
    return static_cast<std::uint32_t>(bytes_[offset]) |
           static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
}

void FontInfo::setu32(std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::string FontInfo::name() const {
    // The length byte bounds the name; any bytes after it in the 255-byte field are ignored.
    return std::string(reinterpret_cast<const char*>(&bytes_[1]), bytes_[0]);
}

void FontInfo::setname(std::string_view name) {
    // A one-byte length holds at most 255, so longer names are cut.
    const std::size_t n = std::min<std::size_t>(name.size(), 255);
    bytes_[0] = static_cast<unsigned char>(n);
    std::memcpy(&bytes_[1], name.data(), n);
}

int FontInfo::size() const {
    return static_cast<int>(getu32(256));
}
void FontInfo::setsize(int points) {
    setu32(256, static_cast<std::uint32_t>(points));
}
Colour FontInfo::colour() const {
    return getu32(264);
}
void FontInfo::setcolour(Colour colour) {
    setu32(264, colour);
}

CharAttributes FontInfo::attributes() const {
    CharAttributes a;
    a.name = name();
    a.size = size();
    a.style = style();
    a.colour = colour();
    return a;
}

void FontInfo::assignbytes(const unsigned char* data, std::size_t size) {
    // memcpy needs a valid pointer even for zero bytes, which an empty value may not supply.
    if (size == 0) return;  // an empty value may come with no buffer at all
    // A shorter value overwrites only its first bytes: a 260-byte one leaves style and colour as
    // they were.
    std::memcpy(bytes_.data(), data, std::min(size, recordsize));
}

}  // namespace quendrel
