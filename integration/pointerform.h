// TPointerform (module pointerform): the common base of the program's dialogs. It adds nothing
// to a dialog but the system look, which every dialog takes the same way as the main window, and
// its place: centred on the screen, not on the window that opens it.
#pragma once

#include <QDialog>

namespace quendrel {

class TPointerform : public QDialog {
    Q_OBJECT
  public:
    explicit TPointerform(QWidget* owner);

    void setVisible(bool visible) override;

  private:
    bool placed_ = false;
};

}  // namespace quendrel
