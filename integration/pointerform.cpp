#include "integration/pointerform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "integration/systemlook.h"

namespace quendrel {

TPointerform::TPointerform(QWidget* owner) : QDialog(owner) {
    applywindowfont(this);
}

void TPointerform::showEvent(QShowEvent* event) {
    // Placed when first shown, once its size is settled and before the window system maps it
    // (the dialog would otherwise be centred on its owner).
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const QScreen* screen =
            owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // The window manager frames the dialog only once it is shown, around the place given
            // for its client area: the frame is taken to be as the owner's.
            QMargins frame;
            if (owner != nullptr && owner->isVisible()) {
                const QRect outer = owner->frameGeometry();
                const QRect inner = owner->geometry();
                frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            }
            const QRect s = screen->geometry();
            const QSize outer = size().grownBy(frame);
            move(s.left() + std::max(0, (s.width() - outer.width()) / 2) + frame.left(),
                 s.top() + std::max(0, (s.height() - outer.height()) / 2) + frame.top());
        }
    }
    QDialog::showEvent(event);
}

}  // namespace quendrel
