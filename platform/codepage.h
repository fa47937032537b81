// Bytes in a Windows code page other than 1252 (the code pages that RTF fonts and documents name)
// decoded to Unicode through the system's converter. The converter is opened once per code page
// and closes itself.
#pragma once

#include <string>
#include <string_view>

namespace quendrel {

class CodePageDecoder {
  public:
    /// A decoder of Windows code page `codepage` (10000: Mac Roman). It may fail to open where
    /// the system does not know the code page.
    explicit CodePageDecoder(int codepage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool isopen() const;
    /// The characters of `bytes`, which start and end whole characters of their own: a byte the
    /// code page does not have, or half a character at the end, is left out.
    std::u32string decode(std::string_view bytes);

  private:
    void* handle_;  ///< the system's converter, or (void*)-1
};

}  // namespace quendrel
