// quendrel --selection: the text selected on the desktop, for a desktop shortcut to hand to the
// running instance where no program may grab keys (Wayland). The request travels over the
// single-instance socket as one line "Quendrel selection N" followed by N bytes of UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quendrel::app {

/// The command-line switch.
inline constexpr char selectionswitch[] = "--selection";

/// The most bytes a selection request may carry (two million characters of UTF-8, at most).
inline constexpr qsizetype maxselectionbytes = 8 * 1024 * 1024;

/// The selected text: the primary selection through wl-paste on Wayland when it is installed,
/// else the platform's primary selection where it has one, else the clipboard.
QString readselection();

/// The request that carries `text`.
QByteArray selectionrequest(const QString& text);

/// The header line's size, when `line` is the header of a selection request within the limit.
std::optional<qsizetype> selectionrequestsize(const QByteArray& line);

}  // namespace quendrel::app
