// The reference of the start-up benchmark: a bare Qt window (QMainWindow with a QTextEdit),
// started and timed as Quendrel is (QUENDREL_FIRST_PAINT, app/firstpaint.h). Links Qt Widgets
// only, so that it loads no more than any small Qt program does.
#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

#include "app/firstpaint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QTextEdit(&window));
    window.resize(638, 572);  // Quendrel's window at its first start
    quendrel::app::FirstPaint firstpaint(window);
    window.show();
    return QApplication::exec();
}
