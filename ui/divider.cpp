/*
 * Turns mouse presses, moves and releases on the bar into signals, and the arrow and page keys
 * into signed pixel steps, so the bar never moves or resizes anything itself. It draws a focus
 * rectangle inside its frame only while it has keyboard focus.
 */
#include "ui/divider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace quendrel::ui {

Divider::Divider(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setCursor(Qt::SizeVerCursor);
    setToolTip(tr("Drag to resize source and output windows"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void Divider::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Up         ? -8
                     : event->key() == Qt::Key_Down     ? 8
                     : event->key() == Qt::Key_PageUp   ? -40
                     : event->key() == Qt::Key_PageDown ? 40
                                                        : 0;
    // Other keys, and any of the four held with a modifier (Shift+Down, say), go on to QFrame's
    // default handling instead of producing a step.
    if (step == 0 || event->modifiers() != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    emit stepped(step);
}

void Divider::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Inset 2 pixels at the sides and 1 at the top and bottom, so the focus rectangle sits inside
    // the 1-pixel raised frame.
    focus.rect = rect().adjusted(2, 1, -2, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void Divider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void Divider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Screen coordinates stay steady while the window moves the bar under the pointer during a
    // drag.
    emit moved(event->globalPosition().toPoint());
}

void Divider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
}

}  // namespace quendrel::ui
