// Saving the user's entries and asking before the program ends. newwordtable and phrasetable are
// written back to newwords.txt and phrases.txt in the program directory; the previous
// newwords.txt is kept as newwords.bak, byte for byte. Each file is written to a temporary file
// beside it, flushed to the disk and then renamed over it, so that whatever fails, and wherever
// the process dies, the file holds either its previous or its new contents, never less. UI
// thread only; a save lets no window messages run.
#pragma once

#include "platform/messages.h"

namespace quendrel {

/// Writes the changed tables. newwordtable is written when `newwordschanged` is set; the flag
/// is cleared once the new file is in place. phrasetable is written when `phraseschanged` is set
/// (that flag is never cleared here). A file that was not read completely at start-up is not
/// replaced. Every failure is shown through `messages`; the result is false when something that
/// had changed could not be saved, so that quitting can stay open and let the user try again.
bool Savedictionaries(Messages& messages);

/// Whether the program may end now: true when nothing changed; with `autosave` (the window's
/// `Autosave`) the result of a save; otherwise asks "Translations have been added or modified.
/// Save changes?" with Yes (save; its result), No (true, nothing saved) and Cancel (false).
bool oktoquit(Messages& messages, bool autosave);

/// Timer3Timer's work (every 600,000 ms): with `asave` (the window's `ASave`) and new words
/// changed, a save with `store.autosaving` set. Changed phrases alone start no save. The result is
/// ignored.
void periodicsave(Messages& messages, bool asave);

}  // namespace quendrel
