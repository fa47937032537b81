// The event pump of a program or test without a window: a pass lets run only what `onmessages`
// does (nothing unless set), and the clock is the steady clock, or for tests and benchmarks one
// that moves on by a fixed step at each look, so that waiting (Delay) costs no time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/eventpump.h"

namespace quendrel {

class MemoryEventPump : public EventPump {
  public:
    /// What a pass lets run; a test scripts it.
    std::function<void()> onmessages;
    int calls = 0;  ///< passes so far
    /// 0: the steady clock. Otherwise the clock reads `now`, which moves on by `step`
    /// milliseconds at each look.
    std::uint64_t step = 0;
    std::uint64_t now = 0;

    void processmessages() override;
    std::uint64_t tickcount() override;
};

}  // namespace quendrel
