// The similar-words window (module sim): the dictionary entries next to a word in the sorted
// tables that begin like it, first from the user's own entries, then from the main dictionary.
// Shown modally from the context menu and destroyed when it closes.
#pragma once

#include <QDialog>

#include <string_view>

class QPushButton;
class QTextEdit;

namespace quendrel::ui {

class Tsimwordsform : public QDialog {
    Q_OBJECT
  public:
    /// Creates the window filled for `word` (CP1252), centred on the screen.
    explicit Tsimwordsform(std::string_view word, QWidget* parent = nullptr);

    QTextEdit* memo1;
    QPushButton* Button1;

  private:
    void FormCreate(std::string_view word);
    void Button1Click();
};

}  // namespace quendrel::ui
