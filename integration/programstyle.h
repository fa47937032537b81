// The program's style: the desktop's own, with pictures that take no image plugins to read.
//
// Qt reads a picture file by name after asking every image format plugin whether it knows the
// file: the first such picture loads all of them (and Qt SVG with one), which costs the start-up
// several milliseconds for the toolbar's overflow arrow alone. The program's own pictures and
// the style's toolbar arrows are PNG files and are read as PNG.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>

namespace quendrel {

/// The PNG file at `path` (a resource or a file) as an icon, read without asking the image
/// plugins. A null icon when it cannot be read as PNG.
QIcon pngicon(const QString& path);

class ProgramStyle final : public QProxyStyle {
  public:
    /// Over the style named `key` (a style factory key, as QStyle::name() gives it).
    explicit ProgramStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override;
};

/// Makes ProgramStyle the application's style, over the one Qt chose (the desktop's, or the one
/// -style or QT_STYLE_OVERRIDE names). Run before the first window is made.
void installprogramstyle();

}  // namespace quendrel
