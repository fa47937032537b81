#include "ui/captionfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace quendrel::ui {
namespace {

QString shown(QString text) {
    // "&&" shows one ampersand; a single one only underlines the next letter.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

}  // namespace

bool captionfits(const QWidget* control) {
    const QFontMetrics fm = control->fontMetrics();
    const QStyle* style = control->style();
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check);
        const int spacing = style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        const int width = indicator + spacing + fm.horizontalAdvance(shown(check->text()));
        return width <= check->width() && fm.height() <= check->height();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return true;
        // The label is drawn inside the button's frame, with a little air on each side.
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int width = fm.horizontalAdvance(shown(button->text())) + 2 * frame + 4;
        return width <= button->width() && fm.height() + 2 * frame <= button->height();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) return true;
        const QSize hint = label->sizeHint();
        return hint.width() <= label->width() && hint.height() <= label->height() + 1;
    }
    return true;
}

bool captionsfit(const QWidget* window) {
    const auto children = window->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        // A hidden control shows no caption, and one not laid out yet has no size to judge.
        if (!w->isVisibleTo(window)) continue;
        // Controls that lay out their own pieces (the tool bar's icon buttons, the tab strip,
        // the status bar) are not placed by the window.
        bool own = false;
        for (const QWidget* a = w; a != nullptr && a != window; a = a->parentWidget())
            if (qobject_cast<const QToolBar*>(a) || qobject_cast<const QTabBar*>(a) ||
                qobject_cast<const QStatusBar*>(a))
                own = true;
        if (!own && !captionfits(w)) return false;
    }
    return true;
}

}  // namespace quendrel::ui
