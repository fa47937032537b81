#include "document/sourcefile.h"

#include "platform/cp1252.h"

namespace quendrel {
namespace {

bool contains(std::string_view name, std::string_view upperpart) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.find(upperpart) != std::string::npos;
}

}  // namespace

FileFormat sourcefileformat(std::string_view name) {
    if (contains(name, ".TXT")) return FileFormat::PlainText;
    if (contains(name, ".RTF")) return FileFormat::RichText;
    return FileFormat::PlainText;
}

std::string openfailuremessage(std::string_view name) {
    if (contains(name, ".RTF"))
        return "RTF format of this file may be too\rnew. Either convert it to .TXT or\rtransfer "
               "it via the clipboard.";
    return "Cannot open " + utf8tocp1252(name);
}

}  // namespace quendrel
