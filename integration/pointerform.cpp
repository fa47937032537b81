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
            // The frame is not known before the window manager has framed the dialog: it is
            // taken to be as wide as the owner's.
            QSize frame(0, 0);
            if (owner != nullptr && owner->isVisible())
                frame = owner->frameGeometry().size() - owner->geometry().size();
            const QRect s = screen->geometry();
            const QSize outer = size() + frame;
            move(s.left() + std::max(0, (s.width() - outer.width()) / 2),
                 s.top() + std::max(0, (s.height() - outer.height()) / 2));
        }
    }
    QDialog::showEvent(event);
}

}  // namespace quendrel
