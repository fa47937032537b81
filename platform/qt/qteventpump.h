// EventPump over Qt: lets queued events run on the one UI thread, and a millisecond tick.
#pragma once

#include <QElapsedTimer>

#include "platform/eventpump.h"

namespace quendrel {

class QtEventPump final : public EventPump {
  public:
    QtEventPump() { clock_.start(); }
    void processmessages() override;
    std::uint64_t tickcount() override { return static_cast<std::uint64_t>(clock_.elapsed()); }

  private:
    QElapsedTimer clock_;
};

}  // namespace quendrel
