#include "integration/pointerform.h"

#include "integration/systemlook.h"

namespace quendrel {

TPointerform::TPointerform(QWidget* owner) : QDialog(owner) {
    applywindowfont(this);
}

}  // namespace quendrel
