// The e-dictionary hand-over on X11, over the application's own X connection: the window is
// searched among the window manager's client list (_NET_CLIENT_LIST), or in the window tree under
// the root where no window manager keeps one, by _NET_WM_NAME or else WM_NAME. The word goes on
// the CLIPBOARD through QClipboard, which serves it for as long as the program owns the
// clipboard; then a ClientMessage of type WM_LOOKUPCLIPBOARD (format 32, data 0x8191, 0, 0) goes
// to the window on the same connection, so the X server sees the clipboard's new owner first.
#pragma once

#include "platform/edictionarylink.h"

struct xcb_connection_t;

namespace quendrel {

class X11EDictionaryLink final : public EDictionaryLink {
  public:
    X11EDictionaryLink();
    bool available() const override { return connection_ != nullptr; }
    WindowId findwindow(std::string_view title) override;
    bool lookupclipboard(WindowId window, std::string_view word) override;

  private:
    xcb_connection_t* connection_ = nullptr;  ///< Qt's; null when the session is not X11
    std::uint32_t root_ = 0;
};

}  // namespace quendrel
