// The translator's side of the Shift-Ctrl-G hotkey: loading the hook library from the program
// directory, starting and stopping it (setuphookdll, unloaddll). The library grabs the key and
// sends WM_SELECTIONREADY to the main window (see hook/hookrec.h); selectionready.h receives
// it. The state is global, as the rest of the program's, and touched on the UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "hook/hookrec.h"

class QLibrary;

namespace quendrel {

class Messages;

/// The library's file name on this platform.
extern const char* const hooklibraryname;

/// Where the hook library is looked for: the program's directory joined with its name.
std::string hooklibrarypath(const std::string& programdir);

using GetHookRecPointerFn = hookrec* (*)();
using HookFn = void (*)();

struct HookState {
    QLibrary* library = nullptr;
    GetHookRecPointerFn gethookrecpointer = nullptr;
    HookFn startkeyboardhook = nullptr;
    HookFn stopkeyboardhook = nullptr;
    hookrec* record = nullptr;
    /// True between a load with all three exports and the unloading.
    bool hookloaded = false;
};

extern HookState hookstate;

/// What setuphookdll left behind.
enum class HookStart {
    Watching,     ///< the key is grabbed
    NotStarted,   ///< no library, or it gave no record
    Unavailable,  ///< started, but the key could not be grabbed (no X11, or taken)
};

/// Loads and starts the library; the messages for a missing or unloadable file name it. A
/// library that lacks an export is unloaded without a message; one that gives no record stays
/// loaded and is not started. Called again while the library is loaded, it starts it only when
/// the key is not grabbed yet (a second grab of the same key would fail). With `start` false it
/// only loads the library (NotStarted): the start, which opens a display connection of the
/// library's own, can then come when the window is up.
HookStart setuphookdll(Messages& messages, const std::string& programdir,
                       std::uint32_t targetwindow, bool start = true);

/// Stops the library when it watches and unloads it; nothing when none is loaded.
void unloaddll();

}  // namespace quendrel
