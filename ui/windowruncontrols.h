// The pieces of the main window that a translation run changes besides the two documents: the
// Quit button's caption, the progress label, the pop-up box and its timer, the busy cursor, and
// the English word box with its check box.
#pragma once

#include "engine/runcontrols.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace quendrel::ui {

struct RunWidgets {
    QPushButton* QuitButton = nullptr;
    QLabel* progresslabel = nullptr;
    QTimer* Timer1 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* InputMemo = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* ExactMatchCheckBox = nullptr;
};

class WindowRunControls final : public RunControls {
  public:
    explicit WindowRunControls(const RunWidgets& widgets) : w_(widgets) {}
    ~WindowRunControls() override;

    void setquitcaption(std::string_view caption) override;
    void setprogress(std::string_view text) override;
    void stoppopuptimer() override;
    void startpopuptimer(int milliseconds) override;
    void hidepopup() override;
    void setbusycursor(bool busy) override;
    void repaintsource() override;
    std::string englishquery() const override;
    bool exactmatchchecked() const override;
    void focusenglishquery() override;

    bool busy() const { return busy_; }

  private:
    RunWidgets w_;
    bool busy_ = false;
};

}  // namespace quendrel::ui
