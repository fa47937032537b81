/*
 * Keeps a text file listing where this window's visible, named controls sit. The constructor
 * installs an application-wide event filter and starts a zero-interval single-shot timer. Every
 * move, resize, show or hide of a widget in the window restarts that timer, so a burst of such
 * events ends in one write. write() builds the text with describe() and replaces the file whole.
 */
#include "app/widgetmap.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <utility>

#include "platform/files.h"

namespace quendrel::app {
namespace {

// One map line: name "go" at (10,20), 80 by 24, gives "go 10 20 80 24\n".
std::string line(const QString& name, const QRect& r) {
    return name.toStdString() + ' ' + std::to_string(r.x()) + ' ' + std::to_string(r.y()) + ' ' +
           std::to_string(r.width()) + ' ' + std::to_string(r.height()) + '\n';
}

// A toolbar's buttons are made by the toolbar: they go by the name of their action.
QString nameof(const QWidget& w) {
    // Names beginning with qt_ count as no name, so such a widget falls through to the
    // toolbar-button case or stays unnamed.
    if (!w.objectName().isEmpty() && !w.objectName().startsWith(QLatin1String("qt_")))
        return w.objectName();
    if (const auto* tool = qobject_cast<const QToolButton*>(&w); tool && tool->defaultAction())
        return tool->defaultAction()->objectName();
    // An empty name keeps the widget's own line out of the map, but a tab bar's tabs are still
    // listed.
    return {};
}

}  // namespace

WidgetMap::WidgetMap(QWidget& window, std::string path) : window_(window), path_(std::move(path)) {
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &WidgetMap::write);
    // Filtering on qApp sees events of every widget, including widgets made later; eventFilter
    // keeps only this window's.
    qApp->installEventFilter(this);
    // The first write waits until the event loop runs the timer.
    later_.start();
}

std::string WidgetMap::requestedpath() {
    return qEnvironmentVariable("QUENDREL_WIDGET_MAP").toStdString();
}

std::string WidgetMap::describe() const {
    std::string out = "window " + std::to_string(window_.winId()) + '\n';
    for (const QWidget* w : window_.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window_) || w->window() != &window_) continue;
        // Position relative to the window's top-left corner, not the parent's.
        const QRect place(w->mapTo(&window_, QPoint(0, 0)), w->size());
        if (const QString name = nameof(*w); !name.isEmpty()) out += line(name, place);
        // Tabs take the tab bar's parent's name: parent "pages" with three tabs gives pages.tab0
        // to pages.tab2, each tabRect moved from tab-bar to window coordinates.
        if (const auto* tabs = qobject_cast<const QTabBar*>(w); tabs && w->parentWidget()) {
            const QString area = nameof(*w->parentWidget());
            for (int i = 0; i < tabs->count(); ++i)
                out += line(area + QStringLiteral(".tab") + QString::number(i),
                            tabs->tabRect(i).translated(place.topLeft()));
        }
    }
    return out;
}

bool WidgetMap::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // Restarting a running single-shot timer pushes the write back, so many events give
            // one write.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_)
                later_.start();
            break;
        default:
            break;
    }
    // False, so every event still reaches its widget.
    return false;
}

// Replaced whole, so that a test never reads half a map.
void WidgetMap::write() {
    replacewholefile(path_, describe());
}

}  // namespace quendrel::app
