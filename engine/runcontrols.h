// What a translation run works on: the two rich-text documents, the message pump, and the few
// pieces of the main window that a run changes besides the documents. The desktop window
// implements RunControls; the command-line front end and the tests use the no-op defaults.
// Text is CP1252. Every call comes from the UI thread, inside a run.
#pragma once

#include <string>
#include <string_view>

#include "document/richdocument.h"
#include "platform/eventpump.h"

namespace quendrel {

class RunControls {
  public:
    virtual ~RunControls() = default;

    /// `QuitButton`'s caption: "Stop" while the word walk runs, "&Quit" after it.
    virtual void setquitcaption(std::string_view /*caption*/) {}
    /// `progresslabel`'s caption; an empty text empties it.
    virtual void setprogress(std::string_view /*text*/) {}
    /// `Timer1` (the pop-up box's timer): stopped when a run starts.
    virtual void stoppopuptimer() {}
    /// `Timer1`: set to this interval and started when a run ends without being stopped, so
    /// that no pop-up box shows in the first second after it.
    virtual void startpopuptimer(int /*milliseconds*/) {}
    /// Hides `Panel1` (the pop-up box) if it is shown.
    virtual void hidepopup() {}
    /// The hourglass cursor while the run works (true), the normal cursor back (false). Calls
    /// come in pairs, true then false, however the run ends.
    virtual void setbusycursor(bool /*busy*/) {}
    /// Repaints the source window (`InputMemo`) at once.
    virtual void repaintsource() {}
    /// Called every few words while a translation walks its text, after the queued messages
    /// ran: the output holds the translation so far, and a run only ever appends to it (unless a
    /// document with a size limit overflows). A front end that passes the translation on
    /// elsewhere may take the output's text and empty it here, so that a long translation is
    /// never held whole; the walk sets its insertion attributes again before it goes on.
    virtual void outputready() {}

    // The English-to-German tab
    /// The text of `Edit2` (the English word or phrase to list).
    virtual std::string englishquery() const { return {}; }
    /// The state of `ExactMatchCheckBox` ("Exact match only"); the listing copies it into
    /// `settings.ExactMatch`. The default keeps the setting as it is.
    virtual bool exactmatchchecked() const;
    /// Gives the input focus to `Edit2`.
    virtual void focusenglishquery() {}
};

/// The parts of the main window a run uses. The references must outlive every call that gets
/// them; the window keeps one of these for its whole life.
struct TranslationContext {
    RichDocument& InputMemo;   ///< the source window
    RichDocument& RichOutput;  ///< the output window
    EventPump& pump;           ///< lets queued window messages run; the millisecond clock
    RunControls& controls;
};

}  // namespace quendrel
