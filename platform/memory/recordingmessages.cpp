/*
 * Records each message and question in order, passes each to onmessage when one is set, and
 * answers questions from the front of the scripted answers.
 */
#include "platform/memory/recordingmessages.h"

namespace quendrel {

void RecordingMessages::showmessage(std::string_view text) {
    shown.emplace_back(text);
    if (onmessage) onmessage(text);
}

bool RecordingMessages::askyesno(std::string_view text) {
    asked.emplace_back(text);
    if (onmessage) onmessage(text);
    return next() == Answer::Yes;
}

Answer RecordingMessages::askyesnocancel(std::string_view text) {
    asked.emplace_back(text);
    if (onmessage) onmessage(text);
    return next();
}

Answer RecordingMessages::next() {
    // Once the script is empty, every further question gets unscripted.
    if (answers.empty()) return unscripted;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace quendrel
