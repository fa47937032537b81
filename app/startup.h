// The program's start-up, in order: the display check, the single-instance guard, the splash
// window with the load progress, the main window's creation, the message loop.
#pragma once

namespace quendrel::app {

/// Runs the desktop program; the process's exit status.
int runquendrel(int argc, char** argv);

/// A display to show windows on: DISPLAY or WAYLAND_DISPLAY, or a platform chosen explicitly
/// (QT_QPA_PLATFORM, such as offscreen).
bool displayavailable();

}  // namespace quendrel::app
