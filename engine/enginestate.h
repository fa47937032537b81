// The translation engine's global state: the reading positions of the run, the bold piece of the
// last guess and the run flags that other handlers use to talk to a running translation.
//
// All of it lives in `engine`. The driver (driver.h) owns the positions and the run bookkeeping;
// the phrase search moves `wordpos`/`wordendpos` on a match; the guesser sets `boldfrom` and
// `boldlength`. Window handlers reached while a run lets messages run set `stoprequest` and
// `autopending`; the options dialog sets `optionsrestoring`; the spell check sets `spellmode`.
// UI thread only; tests and fuzzers call resetengine().
#pragma once

namespace quendrel {

/// A request for a run, remembered while another run is active.
enum class RunRequest { None, Translate, Spell };

struct EngineState {
    /// Position (from 1) of the first character of the text not yet handled; during the
    /// look-up of a word, the position just after it.
    int wordpos = 0;
    /// Position (from 1) just after the current word.
    int wordendpos = 0;
    /// 1-based position and length of the bold piece of the last guess; 0 means none.
    int boldfrom = 0;
    int boldlength = 0;
    /// Asks a running translation to stop at its next check (after every word).
    bool stoprequest = false;
    /// A key was typed into the source: translate again when the pending run is over.
    bool autopending = false;
    /// The word walk lists unknown words instead of translating (spell check).
    bool spellmode = false;
    /// While set, a translation does nothing (the options dialog restores its controls).
    bool optionsrestoring = false;

    /// A run is active (set and cleared by the driver's entry points only).
    bool running = false;
    /// The request that arrived while the active run was going on; it runs once the active
    /// run has returned. Only the latest one is kept.
    RunRequest queued = RunRequest::None;

    bool operator==(const EngineState&) const = default;
};

extern EngineState engine;

/// Back to the start-up state (for tests), with the caches made from the main table (the look-up
/// index and the English listing's upper-cased meanings), the word classes and the language model
/// read dropped.
void resetengine();

}  // namespace quendrel
