// Fuzz target for reading the stored settings: values of every kind and any content, as another
// program or an older version may have left them, must load without harm and store again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/memorysettingsstore.h"
#include "settings/settings.h"
#include "settings/settingsio.h"

namespace {

const char* const names[] = {
    "Autotranslate", "TranslatePhrases", "DoGuess",      "Brackets",       "ColMeanings",
    "ColofMeanings", "GuessColor",       "PopUps",       "PreserveStyle",  "ExactMatch",
    "ToEnglish",     "Sounds",           "Autosave",     "ASave",          "HotKey",
    "Toolbar",       "Splitter",         "fontinfo",     "left",           "top",
    "width",         "height",           "EnglishOrder", "ContextMeanings"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    resetsettings();
    MemorySettingsStore key;
    key.keyexists = true;
    // Records: a byte naming the value (its low bits) and its kind (the high bits), a length
    // byte, then the value's bytes.
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t tag = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::string_view name = names[tag % std::size(names)];
        const auto* value = data + at + 2;
        switch (tag >> 6) {
            case 0:
            case 1:
                key.setstring(name, std::string(reinterpret_cast<const char*>(value), length));
                break;
            case 2:
                key.setbinary(name, std::vector<unsigned char>(value, value + length));
                break;
            default:
                key.setother(name);
        }
        at += 2 + length;
    }
    readregistry(key, FontEnvironment{(size & 1) != 0, 9});
    applystartupfont(FontEnvironment{(size & 2) != 0, 9});
    const Placement placed =
        checkplacement({settings.left.value_or(0), settings.top.value_or(0),
                        settings.width.value_or(600), settings.height.value_or(400)},
                       1920, 1080);
    WindowState window;
    window.placement = placed;
    window.sourcefont = settings.fontinfo.attributes();
    MemorySettingsStore out;
    writeregistry(out, window);
    return 0;
}
