#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace quendrel {
namespace {

iconv_t converter(void* handle) {
    return static_cast<iconv_t>(handle);
}

const iconv_t unopened = reinterpret_cast<iconv_t>(-1);

}  // namespace

CodePageDecoder::CodePageDecoder(int codepage) {
    const std::string name = codepage == 10000 ? "MACINTOSH" : "CP" + std::to_string(codepage);
    handle_ = iconv_open("UTF-32LE", name.c_str());
}

CodePageDecoder::~CodePageDecoder() {
    if (isopen()) iconv_close(converter(handle_));
}

bool CodePageDecoder::isopen() const {
    return converter(handle_) != unopened;
}

std::u32string CodePageDecoder::decode(std::string_view bytes) {
    std::u32string out;
    if (!isopen()) return out;
    iconv_t cd = converter(handle_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a new text: no shift state carried over
    std::string source(bytes);
    char* from = source.data();
    std::size_t left = source.size();
    while (left > 0) {
        char32_t buffer[64];
        char* to = reinterpret_cast<char*>(buffer);
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(cd, &from, &left, &to, &room);
        out.append(buffer, (sizeof buffer - room) / sizeof(char32_t));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the code page does not have, or half a character at the end: skip it.
            ++from;
            --left;
        }
    }
    return out;
}

}  // namespace quendrel
