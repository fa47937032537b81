#include "integration/about.h"

namespace quendrel {

void showaboutbox(QWidget* /*owner*/) {}

}  // namespace quendrel
