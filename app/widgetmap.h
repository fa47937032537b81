// Where the main window's controls are, written to a file for the end-to-end tests: they click
// controls by name instead of working out the window's layout again. Only made when the
// environment names the file (QUENDREL_WIDGET_MAP), so a user's program never writes it.
#pragma once

#include <QObject>
#include <QTimer>

#include <string>

class QWidget;

namespace quendrel::app {

class WidgetMap final : public QObject {
  public:
    /// Keeps `path` up to date with `window`'s controls while the window lives.
    WidgetMap(QWidget& window, std::string path);

    /// The file named by QUENDREL_WIDGET_MAP, or empty when it is not set.
    static std::string requestedpath();

    /// The map as written: "window ID", then "NAME X Y WIDTH HEIGHT" for every visible named
    /// control in the window's coordinates (toolbar buttons by their action's name, tabs as
    /// TABAREA.tabN).
    std::string describe() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void write();

    QWidget& window_;
    std::string path_;
    QTimer later_;  ///< one write for a burst of moves
};

}  // namespace quendrel::app
