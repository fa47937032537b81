// The find dialog and the search it runs: downwards from the end of the selection to the end of
// the document, no wrap-around, with match case and whole word.
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quendrel::ui {

/// Where `what` is first found in `text` at or after `from` (both CP1252), or -1. Without
/// `matchcase` letters match in either case (umlauts too); with `wholeword` a match must not
/// touch a letter or digit on either side.
int searchtext(std::string_view text, std::string_view what, int from, bool matchcase,
               bool wholeword);

class FindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FindDialog(QWidget* parent = nullptr);

    std::string findtext() const;  ///< CP1252
    bool matchcase() const;
    bool wholeword() const;

    QLineEdit* FindText;
    QCheckBox* WholeWord;
    QCheckBox* MatchCase;
    QPushButton* FindNext;

  signals:
    /// The find button was pressed (the dialog has closed itself).
    void find();
};

}  // namespace quendrel::ui
