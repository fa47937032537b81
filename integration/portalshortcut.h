// Shift-Ctrl-G through the desktop's global-shortcuts portal (org.freedesktop.portal.
// GlobalShortcuts), for desktops where a program may not grab keys itself (Wayland). Where the
// session bus offers the portal, the program opens a session with it and asks it to bind the
// key; the portal then reports each press with its Activated signal. Everything runs from the
// event loop: nothing waits on the bus, and a missing, refusing or failing portal leaves the
// program as it was, without a word (the X11 hook and quendrel --selection stay).
//
// The conversation: the version property of the interface shows that it is offered;
// CreateSession and BindShortcuts each answer with a request object whose Response signal
// carries the outcome. The Response is subscribed to before the call, at the path the portal
// derives from our handle_token, so that an early answer is not missed.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace quendrel {

/// The shortcut's id, description and the trigger it asks for, as the portal is told them.
inline constexpr char portalshortcutid[] = "translate-selection";
inline constexpr char portalshortcutdescription[] = "Translate the selected text in Quendrel";
inline constexpr char portalshortcuttrigger[] = "SHIFT+CTRL+g";

class PortalShortcut : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Idle,         ///< start() not called yet
        Probing,      ///< asking whether the portal offers global shortcuts
        Opening,      ///< CreateSession sent, waiting for its Response
        Binding,      ///< BindShortcuts sent, waiting for its Response
        Bound,        ///< the portal reports presses
        Unavailable,  ///< no portal, no global shortcuts, refused or failed: nothing more happens
    };
    Q_ENUM(State)

    /// `onactivated` runs from the event loop for each press of the bound shortcut.
    explicit PortalShortcut(std::function<void()> onactivated,
                            QDBusConnection bus = QDBusConnection::sessionBus(),
                            QObject* parent = nullptr);
    /// Closes the portal session, without waiting for an answer.
    ~PortalShortcut() override;
    PortalShortcut(const PortalShortcut&) = delete;
    PortalShortcut& operator=(const PortalShortcut&) = delete;

    /// Begins the conversation; returns at once.
    void start();

    State state() const { return state_; }
    /// The trigger as the portal describes it once bound (may be empty: not every portal says).
    QString triggerdescription() const { return trigger_; }

  signals:
    /// The conversation moved on (tests and the status bar follow it).
    void statechanged(quendrel::PortalShortcut::State state);

  private slots:
    void response(const QDBusMessage& message);
    void activated(const QDBusMessage& message);

  private:
    void versionreceived(QDBusPendingCallWatcher* watcher);
    void opensession();
    void bind();
    void bound(const QVariantMap& results);
    /// Sends a request-making call: subscribes to the Response at the path the portal will use
    /// for `token` first, and follows the path the portal returns when it differs.
    void sendrequest(const QString& method, const QVariantList& arguments, const QString& token);
    void watchrequest(const QString& path);
    void unwatchrequest();
    void setstate(State state);
    void fail();

    std::function<void()> onactivated_;
    QDBusConnection bus_;
    State state_ = State::Idle;
    QString request_;  ///< the request object whose Response is awaited; empty when none
    QString session_;  ///< the session's object path once opened
    QString trigger_;
};

}  // namespace quendrel
