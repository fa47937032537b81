// The program's start-up, in order: the display check, the single-instance guard, the splash
// window with the load progress, the main window's creation, the message loop.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

namespace quendrel::app {

/// Loads and installs the translation of the interface into the system's language from
/// `directory` (quendrel_LANG.qm), and then Qt's own; false when there is none for the language.
bool installtranslations(QTranslator& ours, QTranslator& qt, const QString& directory);

/// The file named on the command line (`arguments` as QApplication gives them), made absolute:
/// the first argument that is no option (after "--", any argument). Nothing when there is none.
std::optional<QString> firstfileargument(const QStringList& arguments);

/// Runs the desktop program; the process's exit status.
int runquendrel(int argc, char** argv);

/// A display to show windows on: DISPLAY or WAYLAND_DISPLAY, or a platform chosen explicitly
/// (QT_QPA_PLATFORM, such as offscreen).
bool displayavailable();

}  // namespace quendrel::app
