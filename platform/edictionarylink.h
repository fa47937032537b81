// EDictionaryLink: how the context menu reaches the two external e-dictionary programs. Each is
// a program of its own, found by the exact title of its main window; a word is handed over by
// putting it on the clipboard and sending that window the message WM_LOOKUPCLIPBOARD. The X11
// side is x11edictionarylink.h; the in-memory side (memoryedictionarylink.h) serves the tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendrel {

/// The message an e-dictionary handles by looking up the text on the clipboard (WM_APP + 401).
inline constexpr std::uint32_t WM_LOOKUPCLIPBOARD = 0x8191;

/// A top-level window of another program; 0 is none.
using WindowId = std::uint64_t;

class EDictionaryLink {
  public:
    virtual ~EDictionaryLink() = default;
    /// The hand-over works in this session (on X11; not under Wayland or without a display).
    virtual bool available() const = 0;
    /// The top-level window whose title is exactly `title` (UTF-8), or 0.
    virtual WindowId findwindow(std::string_view title) = 0;
    /// Replaces the clipboard's content by `word` (CP1252) and sends WM_LOOKUPCLIPBOARD, both
    /// parameters 0, to `window`. False when the window is gone.
    virtual bool lookupclipboard(WindowId window, std::string_view word) = 0;
};

}  // namespace quendrel
