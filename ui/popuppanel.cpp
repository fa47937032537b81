#include "ui/popuppanel.h"

#include <QLabel>

namespace quendrel::ui {

PopupPanel::PopupPanel(QWidget* parent)
    : QFrame(parent), L1(new QLabel(this)), L2(new QLabel(this)) {
    L1->setObjectName(QStringLiteral("L1"));
    L2->setObjectName(QStringLiteral("L2"));
    L1->setGeometry(4, 3, 177, 17);
    L2->setGeometry(4, 20, 177, 17);
    hide();
}

void PopupPanel::prepare() {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    setFont(f);
    hide();
}

}  // namespace quendrel::ui
