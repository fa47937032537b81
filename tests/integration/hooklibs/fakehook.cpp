// Hook libraries for the loading tests. Built in three forms: complete (records its calls),
// without STOPKEYBOARDHOOK (FAKEHOOK_NO_STOP), and with no record (FAKEHOOK_NULL_RECORD).
// FAKEHOOK_NO_GRAB makes a complete library that cannot grab the key.
#include "hook/hookrec.h"

namespace {
hookrec record;
}  // namespace

/// What the library saw, for the tests to read through the export "fakehookcalls".
struct FakeHookCalls {
    int starts = 0;
    int stops = 0;
    int activeatstart = -1;      ///< hookactive as the start found it
    unsigned windowatstart = 0;  ///< targetwindow as the start found it
    int reserved12atstart = -1;
};

namespace {
FakeHookCalls own;
FakeHookCalls* sink = &own;
}  // namespace

extern "C" {

/// Where the calls are counted; a test may give memory of its own, which outlives the library.
QUENDREL_HOOK_EXPORT FakeHookCalls* fakehookcalls() {
    return sink;
}
QUENDREL_HOOK_EXPORT void fakehooksink(FakeHookCalls* calls) {
    sink = calls;
}

QUENDREL_HOOK_EXPORT hookrec* GETHOOKRECPOINTER() {
#ifdef FAKEHOOK_NULL_RECORD
    return nullptr;
#else
    return &record;
#endif
}

QUENDREL_HOOK_EXPORT void STARTKEYBOARDHOOK() {
    ++sink->starts;
    sink->activeatstart = record.hookactive;
    sink->windowatstart = record.targetwindow;
    sink->reserved12atstart = record.reserved12;
#ifndef FAKEHOOK_NO_GRAB
    record.hookactive = 1;
#endif
}

#ifndef FAKEHOOK_NO_STOP
QUENDREL_HOOK_EXPORT void STOPKEYBOARDHOOK() {
    ++sink->stops;
    record.hookactive = 0;
}
#endif
}
