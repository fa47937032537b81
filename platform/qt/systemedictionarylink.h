// The e-dictionary hand-over of the session the program runs in: X11's where there is one,
// else a link that finds no window (the hand-over then stays out of the menu).
#pragma once

#include <memory>

#include "platform/edictionarylink.h"

namespace quendrel {

std::unique_ptr<EDictionaryLink> systemedictionarylink();

}  // namespace quendrel
