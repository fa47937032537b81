// The Add box below the tab area: the line `Edit1` where the user types
// "German : meaning (meaning2, meaning3)", the Add button, the confirmation label and the four
// letter buttons. The checks, prompts and table changes are the dictionary's (addentry.h); this
// class shows their outcome: the capacity notice, the confirmation, the click, and a request to
// translate again. Its controls are children of the main window, which places them.
#pragma once

#include <QLabel>
#include <QObject>

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace quendrel {
class Messages;
}

namespace quendrel::ui {

class AddBox : public QObject {
    Q_OBJECT
  public:
    AddBox(QWidget* window, Messages& messages);

    /// Adds the entry typed in Edit1 (the Add button, and Enter in Edit1).
    void AddButtonClick();

    QLabel* Label3;
    QLineEdit* Edit1;
    QPushButton* AddButton;
    QLabel* AddedLabel;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

  signals:
    /// A letter button was clicked: the CP1252 code to insert (Shift already applied).
    void letter(int code);
    /// A table changed: the source should be translated again.
    void retranslate();
    /// Edit1 received the focus.
    void entered();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void click();

    Messages& messages_;
};

/// The confirmation label under the Add box: centred, and a text too wide for it shows cut in
/// the middle with an ellipsis (the end, " successfully added", stays), where a plain label
/// would clip it at both ends. text() is always the whole text.
class ConfirmationLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    /// The text as the label shows it in its current width.
    QString shown() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The character a letter button inserts: with Shift, the capital of ä, ö and ü (ß has none).
int lettercode(int small, bool shift);

}  // namespace quendrel::ui
