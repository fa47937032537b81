// What the window benchmarks share: the process's peak memory, and the main window shown at the
// size every figure is measured in.
#pragma once

#include <QApplication>

#include <sys/resource.h>

#include "ui/mainform.h"

namespace quendrel::bench {

inline double peakmegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void showwindow(ui::TTranslate& window) {
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
}

}  // namespace quendrel::bench
