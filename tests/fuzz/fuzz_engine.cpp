// Fuzz target for the translation engine on any text: a small dictionary with entries, user
// entries, phrases and the word classes of a few verbs (with the closed words of German, enough
// for every rule of the transfer step), and the input translated with guessing and phrases on,
// the transfer step's two settings by the input's size, then spelled.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/tables.h"
#include "document/memorydocument.h"
#include "engine/driver.h"
#include "engine/enginestate.h"
#include "engine/wordclasses.h"
#include "platform/memory/memoryeventpump.h"
#include "settings/settings.h"

namespace {

void dictionary() {
    using namespace quendrel;
    resetstore();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"Arbeit", "work"},
        {"Haus", "house (building, home)"},
        {"Tisch", "table"},
        {"Turm", "tower"},
        {"der", "the"},
        {"ist", "is"},
        {"zum", "to the"},
        {"\xfc"
         "ber",
         "over"},
        // The transfer step's words: verbs, auxiliaries, conjunctions, pronouns.
        {"Sie", "you"},
        {"Speichern", "saving"},
        {"anrufe", "phone"},
        {"an", "at"},
        {"als", "as (than)"},
        {"die", "the (which)"},
        {"er", "he"},
        {"es", "it"},
        {"gesehen", "seen"},
        {"gibt", "gives"},
        {"hat", "has"},
        {"kann", "can"},
        {"lesen", "read"},
        {"ohne", "without"},
        {"rufe", "call"},
        {"sch\xf6ner", "nice"},
        {"um", "around"},
        {"weil", "because"},
        {"werden", "be"},
        {"wird", "is (will)"},
        {"worden", "been"},
        {"zu", "to (too)"}};
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return comparebytes(a.first, b.first) < 0; });
    for (const auto& [german, meaning] : entries)
        store.wordtable.append(encrypt(german), encrypt(meaning));
    store.wordcount = static_cast<int>(entries.size());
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
    setwordclasses("anrufe\tF\ngesehen\tP\ngibt\tF\nlesen\tI\nrufe\tF\nsch\xf6ner\tC\n");
    resetsettings();
    settings.DoGuess = true;
    settings.TranslatePhrases = true;
    settings.Brackets = size % 2 == 0;
    settings.EnglishOrder = size % 3 != 0;
    settings.ContextMeanings = size % 5 != 0;
    settings.PreserveStyle = size % 7 == 0;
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
