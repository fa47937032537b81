// The capacity notice: the modal window shown when newwordtable is full, asking the user to send
// newwords.txt to the maker.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace quendrel::ui {

/// The maker's address the notice's link writes to.
inline constexpr const char* makeremail = "quendrel@marrowbysoftware.example";

class CapacityNotice : public QDialog {
    Q_OBJECT
  public:
    /// `lines`: the notice's text lines in CP1252 (capacitynoticelines()).
    explicit CapacityNotice(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    QLabel* link() const { return link_; }
    QPushButton* okbutton() const { return ok_; }

  private:
    QLabel* text_;
    QLabel* link_;
    QPushButton* ok_;
};

}  // namespace quendrel::ui
