// The Add box: one "German : meaning (meaning2, meaning3)" entry typed by the user. A single
// German word goes into newwordtable, where it hides a main-table entry of the same form (so
// adding an existing word is how a translation is corrected); an expression of several words
// goes into phrasetable and is also appended to newwords.txt at once. The window's
// AddButtonClick passes the text of Edit1 and acts on the outcome; `quendrel-cli add` does the
// same. UI thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace quendrel {

/// A line that an Add appended to newwords.txt (a phrase's), so that it can be taken back.
struct AppendedLine {
    std::string bytes;     ///< the line with its line end, as written
    bool created = false;  ///< the append made newwords.txt
};

/// What the window does after an Add, besides the messages and prompts already shown.
struct AddOutcome {
    /// newwordtable is full and nothing could be added: show the capacity notice window
    /// ("Max new words reached", see capacitynoticelines()).
    bool capacityreached = false;
    /// AddedLabel's new text (CP1252); nothing when the label keeps its text.
    std::optional<std::string> addedlabel;
    /// Beep (`click`): a table changed and the caller asked for sounds.
    bool click = false;
    /// A table changed: translate the source again (TranslateButtonClick) so that it shows.
    bool retranslate = false;
    /// The line a phrase appended to newwords.txt, when the append succeeded.
    std::optional<AppendedLine> appended;
};

/// AddButtonClick's checks and steps on the text of Edit1 (CP1252): the capacity check, the
/// syntax checks, the word or phrase steps with their overwrite prompt (askyesno), the table
/// change, the changed flag, and for a phrase the line appended to newwords.txt. Every refusal is
/// shown through `messages` with its exact text and leaves the tables unchanged. Edit1 is a
/// one-line box: its text ends at the first line break (or byte 26), as pasting into one does.
/// `sounds`: whether a change asks for the click (the window's `Sounds`).
AddOutcome addentry(std::string_view edit1text, Messages& messages, bool sounds);

/// Takes a phrase's line back out of newwords.txt, when a save that was to go with it failed:
/// so that the files stay as they were, the line is cut off the end again (and a file the append
/// made is removed), as long as it is still the file's last. False when it could not be.
bool withdrawappendedline(const AppendedLine& line);

/// The text lines of the capacity notice window, `count` being newwordcount already written with
/// thousands separators ("10,000"). An empty line separates the notice from the request below it.
std::vector<std::string> capacitynoticelines(std::string_view count);

/// Edit1 after a letter button (addchtoedit with the Add box active): the character inserted at
/// the caret, a selection left in place after it, the caret after the new character.
struct EditText {
    std::string text;
    std::size_t caret = 0;  ///< zero-based character position
};
EditText insertatcaret(std::string_view text, std::size_t caret, char ch);

}  // namespace quendrel
