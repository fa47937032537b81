// Panel1: the pop-up meaning box over the source window. In one-line mode the box's own caption
// holds the text, centred; in two-line mode the caption is empty and the labels L1 (left-aligned)
// and L2 (right-aligned) hold the two lines. Where it goes is popupplacement.h's arithmetic.
#pragma once

#include <QFrame>

#include "ui/popupplacement.h"

class QLabel;

namespace quendrel::ui {

class PopupPanel : public QFrame {
    Q_OBJECT
  public:
    explicit PopupPanel(QWidget* parent = nullptr);
    /// The look it gets at start-up: raised bevels, no border, aqua, "Arial" at 10 points.
    void prepare();

    /// Width of a text in the box's font.
    int textwidth(std::u32string_view text) const;
    /// Height of a line in the box's font.
    int lineheight() const;
    /// Takes the placement and texts of a box (without showing it).
    void sethint(const HintBox& hint);
    /// The box's own caption (one-line mode).
    QString caption() const { return caption_; }

    QLabel* L1;
    QLabel* L2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};

}  // namespace quendrel::ui
