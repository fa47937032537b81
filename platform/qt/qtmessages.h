// Messages in QMessageBox: the program's message boxes and questions. A "\r" in a text is a line
// break.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/messages.h"

namespace quendrel {

class QtMessages final : public Messages {
  public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setparent(QWidget* parent) { parent_ = parent; }

    void showmessage(std::string_view text) override;
    bool askyesno(std::string_view text) override;
    Answer askyesnocancel(std::string_view text) override;

    /// The text as the box shows it.
    static QString boxtext(std::string_view text);

  private:
    QPointer<QWidget> parent_;
};

}  // namespace quendrel
