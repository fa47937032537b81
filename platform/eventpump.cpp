/*
 * Delay measures elapsed ticks by unsigned subtraction from the start count.
 */
#include "platform/eventpump.h"

namespace quendrel {

void Delay(EventPump& pump, int ms) {
    const std::uint64_t start = pump.tickcount();
    do {
        pump.processmessages();
    } while (pump.tickcount() - start < static_cast<std::uint64_t>(ms < 0 ? 0 : ms));
}

}  // namespace quendrel
