#include "integration/pointerform.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "integration/systemlook.h"

namespace quendrel {

TPointerform::TPointerform(QWidget* owner) : QDialog(owner) {
    applywindowfont(this);
}

void TPointerform::setVisible(bool visible) {
    // Placed before it is first shown, once its size is settled: a position given before the
    // window exists is that of its frame, which the window manager then puts there.
    if (visible && !placed_) {
        placed_ = true;
        ensurePolished();
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const QScreen* screen =
            owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // The dialog's frame is not known before it is shown: taken to be as the owner's.
            QSize frame(0, 0);
            if (owner != nullptr && owner->isVisible())
                frame = owner->frameGeometry().size() - owner->geometry().size();
            const QRect s = screen->geometry();
            const QSize outer = size() + frame;
            move(s.left() + std::max(0, (s.width() - outer.width()) / 2),
                 s.top() + std::max(0, (s.height() - outer.height()) / 2));
        }
    }
    QDialog::setVisible(visible);
}

}  // namespace quendrel
