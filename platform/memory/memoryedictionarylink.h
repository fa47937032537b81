// The e-dictionary hand-over in memory, for tests: the "running" e-dictionaries are a list of
// titles, and every hand-over is recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/edictionarylink.h"

namespace quendrel {

class MemoryEDictionaryLink final : public EDictionaryLink {
  public:
    bool available() const override { return x11; }
    WindowId findwindow(std::string_view title) override;
    bool lookupclipboard(WindowId window, std::string_view word) override;

    bool x11 = true;                  ///< false: a session without X11
    std::vector<std::string> titles;  ///< the windows open now; window n + 1 is titles[n]
    std::vector<std::pair<std::string, std::string>> received;  ///< (title, word) handed over
    std::string clipboard;                                      ///< the last word put there
};

}  // namespace quendrel
