// Panel1: the pop-up translation box over the source window, with its two labels L1 (the word)
// and L2 (its meaning). The pop-up step fills and shows it; until then it only has its look and
// stays hidden.
#pragma once

#include <QFrame>

class QLabel;

namespace quendrel::ui {

class PopupPanel : public QFrame {
    Q_OBJECT
  public:
    explicit PopupPanel(QWidget* parent = nullptr);
    /// The look it gets at start-up: raised bevels, no border, aqua, "Arial" at 10 points.
    void prepare();

    QLabel* L1;
    QLabel* L2;
};

}  // namespace quendrel::ui
