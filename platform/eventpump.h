// EventPump: lets queued window messages run during a long operation on the one UI thread,
// and tells the millisecond tick count.
#pragma once

#include <cstdint>

namespace quendrel {

class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void processmessages() = 0;
    virtual std::uint64_t tickcount() = 0;
};

/// Lets messages run again and again until at least `ms` milliseconds have passed
/// (at least one pass always runs).
void Delay(EventPump& pump, int ms);

}  // namespace quendrel
