// How a dictionary load reports its progress, apart from the reader so that a window can take it
// without the reader's declarations.
#pragma once

#include <functional>
#include <string>

namespace quendrel {

/// Receives the load progress text ("0 %", "2 %" ... "100 %") to show at once.
using ProgressFn = std::function<void(const std::string&)>;

}  // namespace quendrel
