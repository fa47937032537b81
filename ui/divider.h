// Panel2: the bar between the source and output windows that the user drags to share the
// height between them. It only reports the mouse; the window moves it.
#pragma once

#include <QFrame>

namespace quendrel::ui {

class Divider : public QFrame {
    Q_OBJECT
  public:
    explicit Divider(QWidget* parent = nullptr);

  signals:
    void pressed();
    /// The pointer moved while a button is held; global screen coordinates.
    void moved(QPoint global);
    void released();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quendrel::ui
