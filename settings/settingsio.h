// Loading the settings from the per-user key at start-up (readregistry) and storing them at exit
// (writeregistry), over the SettingsStore seam. The rules: every value missing or empty keeps its
// default; on/off values are on exactly for "1"; an integer that is not a valid decimal number
// ends reading there, so that it and every later value keep their defaults (fontinfo included);
// a string value stored with another kind counts as missing. The window supplies what only it
// knows (fonts installed, its own font size and placement, the screen size).
#pragma once

#include <optional>
#include <string_view>

#include "document/richdocument.h"
#include "platform/settingsstore.h"
#include "settings/settings.h"

namespace quendrel {

/// What the font rules need to know of the desktop.
struct FontEnvironment {
    /// "Calibri" is among the installed fonts (the system counts as Vista or later).
    bool calibriinstalled = false;
    /// The main window's font size in points, after the system-font adaptation.
    int mainfontsize = 9;
};

/// Loads the stored values into `settings` in the stored order. The name of `fontinfo` is
/// cleared first, so an empty name afterwards means that no usable font was stored. `left`,
/// `top`, `width` and `height` land in `settings.left` ... for the window to apply (its minimum
/// size still holds); the window then sets ExactMatchCheckBox from `settings.ExactMatch` and
/// runs checkplacement(). A missing key leaves every default.
void readregistry(SettingsStore& key, const FontEnvironment& fonts);

/// The start-up font default, after readregistry: when no font was stored, "Calibri" at the
/// main window's font size plus 3 where it is installed, else "Arial" 11; no style, black.
void applystartupfont(const FontEnvironment& fonts);

struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
};

/// The placement check after reading: a window whose left edge lies beyond the screen width
/// minus 40, or whose right edge lies left of 40, gets the left edge 0; one whose top edge lies
/// below the screen, or whose bottom edge lies above 40, gets the top edge 0.
Placement checkplacement(Placement window, int screenwidth, int screenheight);

/// The largest window width or height any window system makes: a stored size beyond it (or one
/// that is not positive) is no size a window was ever given.
inline constexpr int largestwindowsize = 32767;

/// A stored `width` or `height` as the window takes it, before the placement check: nothing for
/// a value no window can have (as if none were stored), else at most `available`, the screen's
/// room for windows in that direction, so that the whole window shows.
std::optional<int> storedsize(std::optional<int> stored, int available);

/// What writeregistry takes from the window at exit.
struct WindowState {
    Placement placement;        ///< the main window's current position and size
    bool exactmatch = true;     ///< the state of ExactMatchCheckBox
    CharAttributes sourcefont;  ///< InputMemo's control font (name in CP1252)
};

/// Stores every setting: opens the key (creating it), writes the 21 string values in their
/// order, refreshes `settings.fontinfo` from the source window's font and writes it as the
/// 268-byte binary value, closes the key. When the key cannot be opened nothing is written; a
/// value that cannot be written does not stop the others.
void writeregistry(SettingsStore& key, const WindowState& window);

/// On/off as stored: "1" for on, "0" for off.
std::string_view onofftext(bool on);

/// A stored integer: an optional minus sign and decimal digits, within 32 bits; nothing for any
/// other text. Colours are stored in the same signed form.
std::optional<int> parsestoredint(std::string_view text);

}  // namespace quendrel
