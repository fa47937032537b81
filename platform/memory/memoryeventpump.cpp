/*
 * Counts passes and reads either the steady clock or a stepped test clock.
 */
#include "platform/memory/memoryeventpump.h"

#include <chrono>

namespace quendrel {

void MemoryEventPump::processmessages() {
    ++calls;
    if (onmessages) onmessages();
}

std::uint64_t MemoryEventPump::tickcount() {
    if (step == 0) {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    // Returns the reading before advancing: with step 5 from 0, looks give 0, 5, 10.
    const std::uint64_t t = now;
    now += step;
    return t;
}

}  // namespace quendrel
