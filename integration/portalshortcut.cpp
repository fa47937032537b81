/*
 * Runs the portal conversation as a chain of asynchronous steps: start reads the version property,
 * versionreceived opens a session, the Response to CreateSession stores the session path and leads
 * to bind, and the Response to BindShortcuts ends in bound. Each step moves state_ through
 * setstate, which signals only real changes. request_ names the single request object awaited;
 * Responses from any other path are dropped. Every error goes to fail, which drops the
 * subscriptions, closes an opened session and settles in Unavailable, from which start does
 * nothing more.
 */
#include "integration/portalshortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>
#include <QPair>
#include <QRandomGenerator>

#include <algorithm>

namespace quendrel {
namespace {

const QString portalservice = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalpath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsinterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestinterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessioninterface = QStringLiteral("org.freedesktop.portal.Session");

/// The portal's a(sa{sv}): each shortcut's id and its properties.
using ShortcutList = QList<QPair<QString, QVariantMap>>;

/// A fresh token for a request or session path (letters, digits and _ only).
QString newtoken() {
    // generate() gives a 32-bit unsigned number, so a token is "quendrel" and up to ten decimal
    // digits.
    return QStringLiteral("quendrel%1").arg(QRandomGenerator::global()->generate());
}

/// Where the portal puts the request object for `token`: our unique name without its colon,
/// dots made underscores.
QString requestpath(const QDBusConnection& bus, const QString& token) {
    // Example: a base service ":1.42" becomes "1_42", so the path ends in "/request/1_42/" and the
    // token.
    QString sender = bus.baseService();
    if (sender.startsWith(u':')) sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return portalpath + QStringLiteral("/request/") + sender + u'/' + token;
}

/// An object path from a variant that holds one, or a string (as the portal's session_handle
/// is typed); empty when it is no valid path.
QString objectpath(const QVariant& value) {
    // A variant of any type other than these two gives an empty path, which callers treat as no
    // session.
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() != QMetaType::fromType<QString>()) return {};
    const QString path = value.toString();
    // QDBusObjectPath refuses (empties) what is not a valid path.
    return path.isEmpty() ? path : QDBusObjectPath(path).path();
}

}  // namespace

PortalShortcut::PortalShortcut(std::function<void()> onactivated, QDBusConnection bus,
                               QObject* parent)
    : QObject(parent), onactivated_(std::move(onactivated)), bus_(std::move(bus)) {
    // Registered so that a ShortcutList can travel in a QVariant and be marshalled as a(sa{sv}) in
    // bind, and decoded again by qdbus_cast in bound.
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<ShortcutList>();
}

PortalShortcut::~PortalShortcut() {
    // Only a session opened by a successful CreateSession is closed; send does not wait for a
    // reply, so the destructor never blocks on the bus.
    if (session_.isEmpty()) return;
    bus_.send(QDBusMessage::createMethodCall(portalservice, session_, sessioninterface,
                                             QStringLiteral("Close")));
}

void PortalShortcut::start() {
    // Only the first call starts; any later one, even after Unavailable, returns without a word.
    if (state_ != State::Idle) return;
    if (!bus_.isConnected()) {
        fail();
        return;
    }
    setstate(State::Probing);
    // The interface's version property exists only where the portal offers global shortcuts.
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalservice, portalpath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << shortcutsinterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalShortcut::versionreceived);
}

void PortalShortcut::versionreceived(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    bool ok = false;
    // An error reply gives version 0, and a property that is no number leaves ok false; either
    // means no global shortcuts.
    const uint version = reply.isError() ? 0 : reply.value().variant().toUInt(&ok);
    if (!ok || version == 0) {
        fail();
        return;
    }
    opensession();
}

void PortalShortcut::opensession() {
    setstate(State::Opening);
    const QString token = newtoken();
    // handle_token names the request object that answers this call; session_handle_token is for
    // the session object the portal makes.
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("session_handle_token"), newtoken()}};
    sendrequest(QStringLiteral("CreateSession"), {options}, token);
}

void PortalShortcut::bind() {
    setstate(State::Binding);
    const QVariantMap properties{
        {QStringLiteral("description"), QString::fromUtf8(portalshortcutdescription)},
        {QStringLiteral("preferred_trigger"), QString::fromUtf8(portalshortcuttrigger)}};
    const ShortcutList shortcuts{{QString::fromUtf8(portalshortcutid), properties}};
    const QString token = newtoken();
    const QVariantMap options{{QStringLiteral("handle_token"), token}};
    // No parent window: the program's windows have no portal handle to give (X11 ids only).
    sendrequest(QStringLiteral("BindShortcuts"),
                {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts),
                 QString(), options},
                token);
}

void PortalShortcut::sendrequest(const QString& method, const QVariantList& arguments,
                                 const QString& token) {
    const QString expected = requestpath(bus_, token);
    watchrequest(expected);
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalservice, portalpath, shortcutsinterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, expected](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // The Response may have come before the reply, and the conversation moved on.
                if (request_ != expected) return;
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                if (reply.isError()) {
                    fail();
                    return;
                }
                // An older portal ignores handle_token and names its own request object.
                const QString path = reply.value().path();
                // When the portal used our expected path the subscription already fits; otherwise
                // it moves to the path the portal named.
                if (path.isEmpty() || path == expected) return;
                unwatchrequest();
                watchrequest(path);
            });
}

void PortalShortcut::watchrequest(const QString& path) {
    request_ = path;
    // The Response is matched only by service, path and interface, so any request path can be
    // followed this way.
    bus_.connect(portalservice, path, requestinterface, QStringLiteral("Response"), this,
                 SLOT(response(QDBusMessage)));
}

void PortalShortcut::unwatchrequest() {
    if (request_.isEmpty()) return;
    bus_.disconnect(portalservice, request_, requestinterface, QStringLiteral("Response"), this,
                    SLOT(response(QDBusMessage)));
    request_.clear();
}

void PortalShortcut::response(const QDBusMessage& message) {
    // Drops a Response for a request no longer awaited, and any arriving when none is awaited.
    if (request_.isEmpty() || message.path() != request_) return;
    // Each request object answers once, so its subscription ends here before the outcome is
    // judged.
    unwatchrequest();
    const QVariantList arguments = message.arguments();
    // 0 is success; 1 the user cancelled, 2 anything else.
    if (arguments.size() < 2 || arguments[0].metaType() != QMetaType::fromType<uint>() ||
        arguments[0].toUInt() != 0) {
        fail();
        return;
    }
    // results is the a{sv} of the Response; qdbus_cast decodes it whether it arrived as a map or
    // as a QDBusArgument.
    const auto results = qdbus_cast<QVariantMap>(arguments[1]);
    if (state_ == State::Opening) {
        session_ = objectpath(results.value(QStringLiteral("session_handle")));
        if (session_.isEmpty()) {
            fail();
            return;
        }
        // Activated comes from the portal's main object for every session, so activated() filters
        // on session_.
        bus_.connect(portalservice, portalpath, shortcutsinterface, QStringLiteral("Activated"),
                     this, SLOT(activated(QDBusMessage)));
        bind();
    } else if (state_ == State::Binding) {
        bound(results);
    }
}

void PortalShortcut::bound(const QVariantMap& results) {
    // The portal lists what it bound; where the user turned the shortcut down it is missing.
    // A list of another shape than the interface's says nothing either way.
    const auto listed = results.find(QStringLiteral("shortcuts"));
    if (listed != results.end() && listed->metaType() == QMetaType::fromType<QDBusArgument>() &&
        listed->value<QDBusArgument>().currentSignature() == QLatin1String("a(sa{sv})")) {
        const auto shortcuts = qdbus_cast<ShortcutList>(*listed);
        const auto ours = std::find_if(shortcuts.begin(), shortcuts.end(), [](const auto& entry) {
            return entry.first == QLatin1String(portalshortcutid);
        });
        // Our id missing from the bound list means the shortcut was turned down: the conversation
        // ends as Unavailable.
        if (ours == shortcuts.end()) {
            fail();
            return;
        }
        // A portal that gives no trigger_description leaves trigger_ empty.
        trigger_ = ours->second.value(QStringLiteral("trigger_description")).toString();
    }
    setstate(State::Bound);
}

void PortalShortcut::activated(const QDBusMessage& message) {
    // Presses that arrive before the binding is confirmed are ignored.
    if (state_ != State::Bound) return;
    const QVariantList arguments = message.arguments();
    // The first two Activated arguments are the session handle and the shortcut id; a press for
    // another session or id never reaches onactivated_.
    if (arguments.size() < 2 || objectpath(arguments[0]) != session_ ||
        arguments[1].toString() != QLatin1String(portalshortcutid))
        return;
    onactivated_();
}

void PortalShortcut::fail() {
    // Clearing session_ after sending Close keeps the destructor from closing the same session a
    // second time.
    unwatchrequest();
    if (!session_.isEmpty()) {
        bus_.disconnect(portalservice, portalpath, shortcutsinterface, QStringLiteral("Activated"),
                        this, SLOT(activated(QDBusMessage)));
        bus_.send(QDBusMessage::createMethodCall(portalservice, session_, sessioninterface,
                                                 QStringLiteral("Close")));
        session_.clear();
    }
    setstate(State::Unavailable);
}

void PortalShortcut::setstate(State state) {
    // Repeated calls with the same state, as when fail runs again, emit nothing more.
    if (state_ == state) return;
    state_ = state;
    emit statechanged(state);
}

}  // namespace quendrel
