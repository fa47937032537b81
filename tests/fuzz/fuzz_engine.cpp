// Fuzz target for the translation engine on any text: a small dictionary with entries, user
// entries and phrases, and the input translated with guessing and phrases on, then spelled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/tables.h"
#include "document/memorydocument.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "platform/memory/memoryeventpump.h"
#include "settings/settings.h"

namespace {

void dictionary() {
    using namespace quendrel;
    resetstore();
    const char* const entries[][2] = {{"Arbeit", "work"},
                                      {"Haus", "house (building, home)"},
                                      {"Tisch", "table"},
                                      {"Turm", "tower"},
                                      {"der", "the"},
                                      {"ist", "is"},
                                      {"zum", "to the"},
                                      {"\xfc"
                                       "ber",
                                       "over"}};
    for (const auto& [german, meaning] : entries)
        store.wordtable.append(encrypt(german), encrypt(meaning));
    store.wordcount = static_cast<int>(std::size(entries));
    placenewword("Lampe", "lamp");
    placephrase(findphraseplace("zum Beispiel").place, {"zum Beispiel", "for example"});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrel;
    if (size > 20000) return 0;
    static const bool ready = [] {
        dictionary();
        return true;
    }();
    (void)ready;
    resetengine();
    resetsettings();
    settings.DoGuess = true;
    settings.TranslatePhrases = true;
    settings.Brackets = size % 2 == 0;
    MemoryDocument source, output;
    MemoryEventPump pump;  // no window; a clock that moves on at each look
    pump.step = 7;
    RunControls controls;
    const TranslationContext context{source, output, pump, controls};
    const std::string text(reinterpret_cast<const char*>(data), size);
    source.settext(text);
    translatetext(context, text);
    spellbuttonClick(context);
    return 0;
}
