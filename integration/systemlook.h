// Adapting the program's windows to the system's look (module uVistaFuncs), and the number
// format of the dictionary counts. On Linux every current desktop counts as "Vista or later":
// the font rules then look for the named fonts among the installed ones, as written.
#pragma once

#include <QFont>
#include <QString>

#include <string>

class QWidget;

namespace quendrel {

/// The system is Windows Vista or later; true on the desktops this program runs on.
bool isvistaorlater();

/// The typeface of a family as the font database lists it: a family that several foundries ship
/// is listed once for each, as "Name [foundry]"; this is "Name".
QString typefacename(const QString& family);

/// A font family is installed for the screen. Fonts that fontconfig would only substitute for
/// the name do not count.
bool isfontinstalled(const QString& family);

/// The font a window starts with before the adaptation: the desktop's general font family at
/// 9 points (the design's 8-point window font made one point larger, as the adaptation does on
/// the design's platform, so that the design bounds hold for the desktop's wider fonts).
QFont platformdefaultfont();

/// On Vista or later, when the widget's font is not already "Segoe UI" and "Segoe UI" is
/// installed: the widget's font becomes "Segoe UI", one point larger. Otherwise nothing changes.
void applysystemfont(QWidget* widget);

/// The font rule of the program's windows: the platform's default font, then on Vista or
/// later applysystemfont(), on older systems two points more. Run once, when a window is made.
void applywindowfont(QWidget* widget);

/// A count with the system's thousands separators ("123,456"); 0 gives "0". CP1252.
std::string commas(long long value);

}  // namespace quendrel
