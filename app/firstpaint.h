// The moment a window is first on screen, for the start-up benchmark: when the environment names
// a file (QUENDREL_FIRST_PAINT), the window's first paint writes the monotonic clock there and
// ends the program. Unset, nothing is watched. The bare window of the benchmark builds this file
// too, so that both are timed alike; it needs nothing but Qt.
#pragma once

#include <QObject>

#include <string>

class QWidget;

namespace quendrel::app {

class FirstPaint final : public QObject {
  public:
    /// Watches `window` when QUENDREL_FIRST_PAINT is set; otherwise does nothing.
    explicit FirstPaint(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string path_;
};

}  // namespace quendrel::app
