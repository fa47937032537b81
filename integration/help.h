// The help handler (module UseHTMLHelp): every help request of the program goes through
// helprequest, which answers it from the compiled help (Quendrel.qch) in the help window.
#pragma once

#include <QString>

namespace quendrel {

/// The help commands the program sends, numbered as the platform numbers them.
enum HelpCommand : int {
    HelpContext = 1,       ///< the topic of a context number
    HelpQuit = 2,          ///< close the help window
    HelpContextPopup = 8,  ///< as HelpContext
    HelpFinder = 11,       ///< the contents
    HelpKey = 0x0101,      ///< the index, at a keyword
};

/// The context number of the options topic.
inline constexpr int optionscontext = 1;

/// Answers a help request from `helpfile` (the name that the start-up search found). Always
/// reports the request as handled.
bool helprequest(const QString& helpfile, int command, int context = 0,
                 const QString& keyword = {});

}  // namespace quendrel
