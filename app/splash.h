// The splash window (module splash): shown while the dictionary loads, with the load progress.
#pragma once

#include <QWidget>

#include <string>

class QLabel;

namespace quendrel::app {

class Tsplashform : public QWidget {
    Q_OBJECT
  public:
    explicit Tsplashform(QWidget* parent = nullptr);

    /// Shows a progress text at once, while loading goes on on the same thread.
    void setprogress(const std::string& text);

    QLabel* title;
    QLabel* subtitle;
    QLabel* credit;
    QLabel* loading;
    QLabel* progresslabel;
};

}  // namespace quendrel::app
