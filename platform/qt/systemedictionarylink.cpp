/*
 * Picks the e-dictionary link for the running session: on Unix other than macOS it tries the X11
 * link and keeps it only if it got an X connection; otherwise it returns a link that is never
 * available, finds no window and sends nothing.
 */
#include "platform/qt/systemedictionarylink.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include "platform/qt/x11edictionarylink.h"
#endif

namespace quendrel {

namespace {

class NoEDictionaryLink final : public EDictionaryLink {
  public:
    bool available() const override { return false; }
    WindowId findwindow(std::string_view) override { return 0; }
    bool lookupclipboard(WindowId, std::string_view) override { return false; }
};

}  // namespace

std::unique_ptr<EDictionaryLink> systemedictionarylink() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    auto x11 = std::make_unique<X11EDictionaryLink>();
    if (x11->available()) return x11;
#endif
    return std::make_unique<NoEDictionaryLink>();
}

}  // namespace quendrel
