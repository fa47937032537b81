/*
 * Draws a tab-widget frame under a bare tab bar for the two translation directions, and passes the
 * bar's tab changes on as changed unless a tab is selected silently.
 */
#include "ui/tabarea.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace quendrel::ui {

TabArea::TabArea(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
    tabs_->setObjectName(QStringLiteral("directiontabs"));
    tabs_->addTab(tr("German to English"));
    tabs_->addTab(tr("English to German"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->move(0, 0);
    tabs_->resize(tabs_->sizeHint());
    // The connection is made after the tabs are added, so adding them emits nothing outward.
    connect(tabs_, &QTabBar::currentChanged, this, &TabArea::changed);
}

int TabArea::currentindex() const {
    return tabs_->currentIndex();
}

void TabArea::selectsilently(int index) {
    // The bar's signals are blocked only for this call, so changed is not emitted.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(index);
}

void TabArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the bar no wider than the area, at its own preferred height.
    tabs_->resize(std::min(width(), tabs_->sizeHint().width()), tabs_->sizeHint().height());
}

void TabArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel above the bar's bottom, so it meets the lower edge of the tabs.
    const int top = tabs_->height() - 1;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs_->size();
    frame.tabBarRect = tabs_->geometry();
    frame.selectedTabRect = tabs_->tabRect(tabs_->currentIndex());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace quendrel::ui
