// Every state object of the core goes back to exactly its start-up state when reset: a reset
// state equals a freshly made one, whatever the run before it left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dictionary/tables.h"
#include "engine/enginestate.h"
#include "settings/settings.h"
#include "testsupport.h"

namespace quendrel {
namespace {

// Each case pairs a step that changes its state with that state's reset and a check; the loop
// needs the check to fail after the change and pass after the reset.
struct StateCase {
    std::string name;
    std::function<void()> dirty;  ///< changes every part of the state
    std::function<void()> reset;
    std::function<bool()> fresh;  ///< the state equals a newly made one
};

TEST(StateTest, AResetStateEqualsAFreshOne) {
    const StateCase cases[] = {
        {"dictionary store",
         [] {
             test::setmaintable({{"Haus", "house"}});
             test::setusertable({{"Baum", "tree"}});
             test::setphrases({{"guten Tag", "good day"}});
             StoreState& s = store;
             s.newwordfound = s.newwordschanged = s.phraseschanged = true;
             s.newwordsincomplete = s.phrasesincomplete = s.autosaving = true;
             // The check below wants this value to outlive the reset, so resetstore must leave the
             // program directory as it is.
             store.programdir = "/kept";
         },
         resetstore,
         [] {
             // Only the StoreState part is compared with a new store; the tables are checked
             // apart, the word table by being empty in both fill and size.
             const DictionaryStore fresh;
             return static_cast<const StoreState&>(store) == fresh &&
                    store.wordtable.filled() == 0 && store.wordtable.size() == 0 &&
                    store.newwordtable == fresh.newwordtable &&
                    store.phrasetable == fresh.phrasetable && store.programdir == "/kept";
         }},
        {"engine",
         [] {
             engine.wordpos = engine.wordendpos = engine.boldfrom = engine.boldlength = 3;
             engine.stoprequest = engine.autopending = engine.spellmode = true;
             engine.optionsrestoring = engine.running = true;
             engine.queued = RunRequest::Spell;
         },
         resetengine, [] { return engine == EngineState{}; }},
        {"settings",
         [] {
             settings.left = settings.top = settings.width = settings.height = 5;
             settings.Splitter = 200;
             settings.ColofMeanings = settings.GuessColor = settings.UntranslatedColor = 1;
             // Each flag is inverted rather than set, so it differs from its start-up value
             // whatever that value is.
             for (bool* flag :
                  {&settings.Autotranslate, &settings.ASave, &settings.HotKey, &settings.Toolbar,
                   &settings.PreserveStyle, &settings.TranslatePhrases, &settings.ExactMatch,
                   &settings.DoGuess, &settings.ToEnglish, &settings.Sounds, &settings.Autosave,
                   &settings.Brackets, &settings.ColMeanings, &settings.PopUps})
                 *flag = !*flag;
             settings.fontinfo.setname("Courier");
             settings.fontinfo.setsize(20);
         },
         resetsettings, [] { return settings == Settings{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.dirty();
        // Without this, a change the comparison cannot see would let the reset check pass without
        // showing anything.
        EXPECT_FALSE(c.fresh());
        c.reset();
        EXPECT_TRUE(c.fresh());
    }
    // The reset keeps the program directory, so it is cleared here to keep the value out of later
    // tests.
    store.programdir.clear();
}

}  // namespace
}  // namespace quendrel
