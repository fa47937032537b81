/*
 * Loads the hook library through QLibrary, resolves its three exports into the global hookstate
 * and starts or stops its keyboard hook. setuphookdll fills hookstate on the first call, and later
 * calls only try the start again; unloaddll stops a watching hook before unloading and resets
 * hookstate. The hookrec the library hands back is shared with it: a start is judged by the
 * hookactive flag the library sets there.
 */
#include "integration/hookbinding.h"

#include <QFileInfo>
#include <QLibrary>

#include "platform/messages.h"

namespace quendrel {

#ifdef Q_OS_WIN
const char* const hooklibraryname = "QUENDRELHOOK.DLL";
#else
const char* const hooklibraryname = "libquendrelhook.so";
#endif

HookState hookstate;

std::string hooklibrarypath(const std::string& programdir) {
    // An empty directory gives the bare name, which QFileInfo then resolves against the current
    // directory. Example: "/opt/q" and "/opt/q/" both give "/opt/q/libquendrelhook.so", with no
    // doubled slash.
    if (programdir.empty()) return hooklibraryname;
    return programdir + (programdir.back() == '/' ? "" : "/") + hooklibraryname;
}

namespace {

// Callers unload first: deleting a QLibrary object alone leaves the library in memory. Assigning a
// fresh HookState clears hookloaded and every pointer, so the next setuphookdll loads anew.
void forgetlibrary() {
    delete hookstate.library;
    hookstate = HookState{};
}

HookStart start(std::uint32_t targetwindow) {
    hookrec& r = *hookstate.record;
    // Cleared first so that the value read after startkeyboardhook is this start's report, not one
    // left from an earlier try.
    r.hookactive = 0;
    r.targetwindow = targetwindow;
    r.reserved12 = 0;
    hookstate.startkeyboardhook();
    return r.hookactive != 0 ? HookStart::Watching : HookStart::Unavailable;
}

}  // namespace

HookStart setuphookdll(Messages& messages, const std::string& programdir,
                       std::uint32_t targetwindow, bool startnow) {
    if (hookstate.hookloaded) {
        // Loaded before: the library keeps watching; a start that could not grab the key is
        // tried again.
        if (hookstate.record == nullptr) return HookStart::NotStarted;
        if (hookstate.record->hookactive != 0) return HookStart::Watching;
        return startnow ? start(targetwindow) : HookStart::NotStarted;
    }
    const std::string path = hooklibrarypath(programdir);
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        messages.showmessage(std::string(hooklibraryname) + " not found");
        return HookStart::NotStarted;
    }
    auto* library = new QLibrary(QString::fromStdString(path));
    if (!library->load()) {
        delete library;
        messages.showmessage(std::string("Cannot load ") + hooklibraryname);
        return HookStart::NotStarted;
    }
    hookstate.library = library;
    hookstate.gethookrecpointer =
        reinterpret_cast<GetHookRecPointerFn>(library->resolve("GETHOOKRECPOINTER"));
    hookstate.startkeyboardhook = reinterpret_cast<HookFn>(library->resolve("STARTKEYBOARDHOOK"));
    hookstate.stopkeyboardhook = reinterpret_cast<HookFn>(library->resolve("STOPKEYBOARDHOOK"));
    if (hookstate.gethookrecpointer == nullptr || hookstate.startkeyboardhook == nullptr ||
        hookstate.stopkeyboardhook == nullptr) {
        // A library without all three exports is never kept, so hookloaded stays false.
        library->unload();
        forgetlibrary();
        return HookStart::NotStarted;
    }
    hookstate.hookloaded = true;
    hookstate.record = hookstate.gethookrecpointer();
    // The library stays loaded and hookloaded true even without a record, so later calls return
    // NotStarted at once without loading again.
    if (hookstate.record == nullptr || !startnow) return HookStart::NotStarted;
    return start(targetwindow);
}

void unloaddll() {
    if (!hookstate.hookloaded) return;
    if (hookstate.record != nullptr && hookstate.record->hookactive != 0)
        hookstate.stopkeyboardhook();
    hookstate.library->unload();
    forgetlibrary();
}

}  // namespace quendrel
