// Messages without a window, for tests, benchmarks and the command-line tools that report the
// readers' messages themselves: every text is kept in order, questions take scripted answers.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace quendrel {

class RecordingMessages final : public Messages {
  public:
    void showmessage(std::string_view text) override;
    bool askyesno(std::string_view text) override;
    Answer askyesnocancel(std::string_view text) override;

    std::vector<std::string> shown;  ///< messages, in order
    std::vector<std::string> asked;  ///< questions, in order
    std::deque<Answer> answers;      ///< scripted answers, taken from the front
    /// The answer once the script has run out (a yes-or-no question counts only Yes as yes).
    Answer unscripted = Answer::No;
    /// Called with each message and question as it comes, e.g. to print it or to interleave it
    /// with other events.
    std::function<void(std::string_view)> onmessage;

  private:
    Answer next();
};

}  // namespace quendrel
