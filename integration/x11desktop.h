// What the hotkey needs of the X11 desktop on the translator's side: receiving the hook
// library's WM_SELECTIONREADY message, and bringing the window to the front through the window
// manager's activation request. On other platforms the filter never fires and the window is
// brought forward the ordinary way.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;

namespace quendrel {

class SelectionReadyFilter : public QAbstractNativeEventFilter {
  public:
    /// `onready` runs from the event loop after a WM_SELECTIONREADY for `window` arrived;
    /// its argument is false when the library found no selected text to take. The message
    /// goes no further: the window has no other use for it.
    SelectionReadyFilter(QWidget* window, std::function<void(bool captured)> onready);
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    QWidget* window_;
    std::function<void(bool)> onready_;
    std::uint32_t atom_ = 0;
};

/// The window's X11 id for the hook library, or 0 where there is none.
std::uint32_t x11windowid(QWidget* window);

/// forceforeground: restores a minimised window and brings it to the front, asking the window
/// manager for it the way a task bar does, so that it is not refused as a focus theft. True
/// when the window is the active one afterwards.
bool forceforeground(QWidget* window);

}  // namespace quendrel
