// Panel2: the bar between the source and output windows that the user drags to share the
// height between them. It only reports the mouse and the keys; the window moves it. From the
// keyboard, Tab reaches it and the Up and Down arrows (Page Up, Page Down for larger steps) move
// it.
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
    /// An arrow key asked to move it by `pixels` (down when positive).
    void stepped(int pixels);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quendrel::ui
