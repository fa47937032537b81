// TabControl1: a strip of direction tabs over a framed area that holds the source and output
// windows. Its children are placed in its own coordinates, the strip included, as the window's
// layout pass expects.
#pragma once

#include <QWidget>

class QTabBar;

namespace quendrel::ui {

class TabArea : public QWidget {
    Q_OBJECT
  public:
    explicit TabArea(QWidget* parent = nullptr);

    QTabBar* tabbar() const { return tabs_; }
    int currentindex() const;
    /// Selects a tab without the change reaction (the window's start on the second tab).
    void selectsilently(int index);

  signals:
    /// The user (or a caller of QTabBar::setCurrentIndex) chose another tab.
    void changed(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTabBar* tabs_;
};

}  // namespace quendrel::ui
