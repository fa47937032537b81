#include "integration/programstyle.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

#include <initializer_list>

namespace quendrel {
namespace {

// A PNG file read as PNG; a null image when it is missing or not one.
QImage pngimage(const QString& path) {
    if (!QFile::exists(path)) return {};
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The sizes of Qt's own toolbar arrows, in its resources.
QIcon qtarrow(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        const QImage image =
            pngimage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                         .arg(QLatin1String(name))
                         .arg(size));
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QIcon pngicon(const QString& path) {
    const QImage image = pngimage(path);
    if (image.isNull()) return {};
    return QIcon(QPixmap::fromImage(image));
}

QIcon ProgramStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                                 const QWidget* widget) const {
    const bool rtl =
        option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    // A desktop style of its own draws its arrows as it likes; only the common pictures, which
    // Fusion and the other built-in styles use, are read here.
    const QString base = baseStyle()->name();
    const bool common = base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
                        base.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
    if (common && !rtl) {
        QIcon icon;
        if (pixmap == SP_ToolBarHorizontalExtensionButton)
            icon = qtarrow("toolbar-ext-h", {8, 16, 32, 128});
        else if (pixmap == SP_ToolBarVerticalExtensionButton)
            icon = qtarrow("toolbar-ext-v", {5, 10, 20, 80});
        if (!icon.isNull()) return icon;
    }
    return QProxyStyle::standardIcon(pixmap, option, widget);
}

void installprogramstyle() {
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

}  // namespace quendrel
