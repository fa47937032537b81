// Messages: how the core shows a message box or asks a question. The window shows them in
// QMessageBox; the command-line front end writes them to standard error; tests script answers.
// Texts are CP1252; a "\r" in a text is a line break.
#pragma once

#include <string_view>

namespace quendrel {

enum class Answer { Yes, No, Cancel };

class Messages {
  public:
    virtual ~Messages() = default;
    /// A modal message with an OK button.
    virtual void showmessage(std::string_view text) = 0;
    /// A question without icon, captioned with the application's title, with Yes and No.
    virtual bool askyesno(std::string_view text) = 0;
    /// A confirmation with Yes, No and Cancel; closing the box counts as Cancel.
    virtual Answer askyesnocancel(std::string_view text) = 0;
};

}  // namespace quendrel
