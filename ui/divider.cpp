#include "ui/divider.h"

#include <QMouseEvent>

namespace quendrel::ui {

Divider::Divider(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setCursor(Qt::SizeVerCursor);
    setToolTip(QStringLiteral("Drag to resize source and output windows"));
    setAutoFillBackground(true);
}

void Divider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void Divider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit moved(event->globalPosition().toPoint());
}

void Divider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
}

}  // namespace quendrel::ui
