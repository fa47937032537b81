// The splash window (module splash): shown while the dictionary loads, with the load progress.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/messages.h"

class QLabel;

namespace quendrel::app {

class Tsplashform : public QWidget {
    Q_OBJECT
  public:
    explicit Tsplashform(QWidget* parent = nullptr);

    /// Shows the window and paints it as soon as the window system shows it: under a window
    /// manager that is only once the manager has framed it, and the loading that follows lets
    /// no events run to paint it later.
    void showpainted();
    /// Shows the window without waiting for the window system: the start-up goes on while a
    /// window manager frames it, and paintifshown or waitpainted paint it.
    void showsoon();
    /// Paints the window if the window system has shown it since; never waits.
    void paintifshown();
    /// Waits until the window system shows the window (not for long) and paints it.
    void waitpainted();
    /// Shows a progress text at once, while loading goes on on the same thread.
    void setprogress(const std::string& text);

    QLabel* title;
    QLabel* subtitle;
    QLabel* credit;
    QLabel* loading;
    QLabel* progresslabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool painted_ = false;  ///< painted since it was last shown
};

/// The program's messages while the splash window may be up. The splash window stays above
/// every other window, so a box under it could be neither seen nor answered: it steps aside for
/// each box, which then shows and takes the keyboard, and comes back after it. Without a splash
/// window the messages go straight through.
class SplashMessages final : public Messages {
  public:
    SplashMessages(Messages& messages, Tsplashform* splash)
        : messages_(messages), splash_(splash) {}
    /// The splash window to move aside (none once it is gone).
    void setsplash(Tsplashform* splash) { splash_ = splash; }

    void showmessage(std::string_view text) override;
    bool askyesno(std::string_view text) override;
    Answer askyesnocancel(std::string_view text) override;

  private:
    template <typename Box>
    auto aside(Box box);

    Messages& messages_;
    QPointer<Tsplashform> splash_;
};

}  // namespace quendrel::app
