/*
 * Font and number helpers for the windows: applywindowfont sets the desktop's general font at 9
 * points, then applysystemfont changes it to Segoe UI when isfontinstalled finds that family among
 * the font database's names, compared without their foundry suffix. commas formats a count in the
 * system locale.
 */
#include "integration/systemlook.h"

#include <QFontDatabase>
#include <QLocale>
#include <QWidget>

#include "platform/qt/qtext.h"

namespace quendrel {

bool isvistaorlater() {
    return true;
}

QString typefacename(const QString& family) {
    // Example: "Segoe UI [Monotype]" gives "Segoe UI"; a name ending in "]" with no " [" after its
    // first character is kept whole.
    if (!family.endsWith(u']')) return family;
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    return bracket > 0 ? family.left(bracket) : family;
}

bool isfontinstalled(const QString& family) {
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString& f) {
        return typefacename(f).compare(family, Qt::CaseInsensitive) == 0;
    });
}

QFont platformdefaultfont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    return font;
}

void applysystemfont(QWidget* widget) {
    const QString segoe = QStringLiteral("Segoe UI");
    QFont font = widget->font();
    if (!isvistaorlater() || font.family().compare(segoe, Qt::CaseInsensitive) == 0 ||
        !isfontinstalled(segoe))
        return;
    font.setFamily(segoe);
    // A font sized in pixels reports a point size of -1 and keeps its size.
    if (font.pointSize() > 0) font.setPointSize(font.pointSize() + 1);
    widget->setFont(font);
}

void applywindowfont(QWidget* widget) {
    widget->setFont(platformdefaultfont());
    if (isvistaorlater()) {
        applysystemfont(widget);
    } else {
        QFont f = widget->font();
        f.setPointSize(f.pointSize() + 2);
        widget->setFont(f);
    }
}

std::string commas(long long value) {
    if (value == 0) return "0";
    QLocale locale = QLocale::system();
    // The C locale leaves the separators out by default; the count always has them.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return fromqstring(locale.toString(value));
}

}  // namespace quendrel
