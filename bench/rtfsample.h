// A large RTF document in the style of a word processor's letter: font and colour tables,
// paragraphs with alignment, indents and list labels, formatted runs, \'hh and \u characters,
// fields and a skipped picture. Shared by the RTF benchmarks.
#pragma once

#include <string>

namespace quendrel::bench {

inline std::string rtfsample(std::size_t bytes) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green0\\blue160;}\n"
        "{\\stylesheet{\\s0\\f0\\fs24 Normal;}}{\\info{\\title Brief}{\\author A}}\n";
    const std::string paragraphs =
        "\\pard\\qj\\fi567\\li0\\ri0\\sa160\\sl259\\slmult1 {\\f1\\fs22 Sehr geehrte Damen und "
        "Herren, wir danken Ihnen f\\'fcr die {\\b schnelle} Lieferung vom 3. M\\'e4rz. Die "
        "{\\i Rechnung} \\u8211\\'96 wie {\\ul besprochen} \\u8211\\'96 liegt bei; "
        "\\ldblquote Gr\\'fc\\'dfe\\rdblquote  von {\\cf2 Frau M\\'fcller}.}\\par\n"
        "\\pard\\fi-360\\li720{\\listtext\\pard\\plain\\f2\\fs22 \\'b7\\tab}\\ls1 {\\f1\\fs22 "
        "Erster Punkt mit {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt "
        "{\\cf3\\ul Verweis}}} und Text.}\\par\n"
        "\\pard\\qc{\\f1\\fs28\\b \\u8364? 1.234,56 {\\*\\bkmkstart x}{\\*\\bkmkend x}}"
        "{\\pict\\pngblip 89504e470d0a1a0a0000000d49484452}\\par\n";
    while (rtf.size() + paragraphs.size() < bytes) rtf += paragraphs;
    rtf += "}\n";
    return rtf;
}

}  // namespace quendrel::bench
