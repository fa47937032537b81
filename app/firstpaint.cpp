#include "app/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace quendrel::app {

FirstPaint::FirstPaint(QWidget& window)
    : path_(qEnvironmentVariable("QUENDREL_FIRST_PAINT").toStdString()) {
    if (!path_.empty()) window.installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    // The window's own paint comes before its controls' and the flush to the screen: the moment
    // is taken once the event loop is back, after the whole window went out.
    QTimer::singleShot(0, this, [this] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (std::FILE* f = std::fopen(path_.c_str(), "w")) {
            std::fprintf(f, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
            std::fclose(f);
        }
        QCoreApplication::exit(0);
    });
    return false;
}

}  // namespace quendrel::app
