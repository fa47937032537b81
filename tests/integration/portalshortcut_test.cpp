// Binding Shift-Ctrl-G through the global-shortcuts portal, against a fake portal
// (fake_portal.py) on a private bus of the test's own: what is asked of the portal, the presses
// that reach the program, and the portals that are missing, refuse or fail. Without dbus-daemon
// or the Python D-Bus modules the test is skipped (exit status 77).
#include <QApplication>
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#include "integration/portalshortcut.h"

using namespace quendrel;
using State = PortalShortcut::State;

namespace {

// Main returns this when dbus-daemon or the Python modules are missing, and the test is then
// counted as skipped.
constexpr int skipstatus = 77;

/// The events the fake portal reported so far, one JSON object each.
QList<QJsonObject> events(QProcess& portal, QList<QJsonObject>& seen) {
    while (portal.canReadLine()) seen.append(QJsonDocument::fromJson(portal.readLine()).object());
    // Returns the whole list gathered so far, not only the lines just read, so callers can find
    // events reported in earlier calls.
    return seen;
}

// Keeps, in their order, the events whose "event" field equals `event`; none matching gives an
// empty list.
QList<QJsonObject> named(const QList<QJsonObject>& all, const QString& event) {
    QList<QJsonObject> found;
    for (const QJsonObject& one : all)
        if (one.value(QStringLiteral("event")).toString() == event) found.append(one);
    return found;
}

}  // namespace

// Each test function gets a fresh private bus from init, and cleanup kills the portal and daemon
// and drops the connection. The conversation test runs the fake portal in each mode, while
// noportal runs none.
class PortalShortcutTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void conversation_data();
    void conversation();
    void noportal();

  private:
    /// Starts the fake portal in `mode` and waits for it to own its name.
    bool startportal(const QString& mode);

    // Holds bus.conf and the directory where the daemon makes its socket.
    QTemporaryDir dir_;
    QProcess daemon_;
    QProcess portal_;
    // The bus address that dbus-daemon printed on its first line.
    QString address_;
    // A new name for each test, so no test reuses a name that an earlier test's connection held.
    QString connectionname_;
    // Events read from the portal's stdout, kept across calls to events() within one test.
    QList<QJsonObject> seen_;
};

// Points the portal's session bus at the private bus and reads its JSON lines until a "ready"
// event appears. It fails if the process does not start within 5 s, stops running, or 20 s pass.
bool PortalShortcutTest::startportal(const QString& mode) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    portal_.setProcessEnvironment(environment);
    // Stderr goes to the test's own output, which leaves stdout carrying only the JSON event
    // lines.
    portal_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    portal_.start(QStringLiteral(QUENDREL_PYTHON), {QStringLiteral(QUENDREL_FAKE_PORTAL), mode});
    if (!portal_.waitForStarted(5000)) return false;
    QElapsedTimer waited;
    waited.start();
    while (named(events(portal_, seen_), QStringLiteral("ready")).isEmpty()) {
        if (waited.elapsed() > 20000 || portal_.state() != QProcess::Running) return false;
        // Waits at most 200 ms each round, so the timeout and the process state are checked again.
        portal_.waitForReadyRead(200);
    }
    return true;
}

void PortalShortcutTest::init() {
    QVERIFY(dir_.isValid());
    // A bus of our own that starts no services: no portal of the machine's is ever asked.
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                   .arg(dir_.path())
                   .toUtf8());
    file.close();
    // With --nofork the daemon stays a child that cleanup can kill. --print-address makes the
    // daemon write the address that is read next.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    QVERIFY(daemon_.waitForStarted(5000));
    QVERIFY(daemon_.waitForReadyRead(10000));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
    static int connections = 0;
    connectionname_ = QStringLiteral("portaltest%1").arg(++connections);
    // The test object lives through all tests, so events from the previous test must not count.
    seen_.clear();
}

void PortalShortcutTest::cleanup() {
    // Processes that never started or already ended are skipped; each one killed is waited for, up
    // to 5 s.
    for (QProcess* process : {&portal_, &daemon_}) {
        if (process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(5000);
    }
    // Drops the named connection that conversation or noportal opened for this test.
    QDBusConnection::disconnectFromBus(connectionname_);
}

void PortalShortcutTest::conversation_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<State>("outcome");
    QTest::addColumn<bool>("asked");   // BindShortcuts was called
    QTest::addColumn<bool>("closed");  // the session was closed again on failure

    QTest::newRow("bound") << "normal" << State::Bound << true << false;
    QTest::newRow("response before the reply") << "early" << State::Bound << true << false;
    QTest::newRow("request path of the portal's own") << "renamed" << State::Bound << true << false;
    // Modes that fail before binding never call BindShortcuts and leave nothing to close. Only the
    // two that fail after binding must close the session.
    QTest::newRow("no global shortcuts") << "no-shortcuts" << State::Unavailable << false << false;
    QTest::newRow("session call fails") << "session-failed" << State::Unavailable << false << false;
    QTest::newRow("session refused") << "session-refused" << State::Unavailable << false << false;
    QTest::newRow("binding cancelled") << "bind-cancelled" << State::Unavailable << true << true;
    QTest::newRow("binding declined") << "bind-declined" << State::Unavailable << true << true;
}

void PortalShortcutTest::conversation() {
    QFETCH(QString, mode);
    QFETCH(State, outcome);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QVERIFY(startportal(mode));
    QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionname_);
    QVERIFY(bus.isConnected());

    int presses = 0;
    // Held by unique_ptr so the shortcut can be destroyed partway through, which ends its session.
    auto shortcut = std::make_unique<PortalShortcut>([&presses] { ++presses; }, bus);
    shortcut->start();
    // start() only sends: the answers come through the event loop.
    QCOMPARE(shortcut->state(), State::Probing);
    // QTRY spins the event loop until the state equals the outcome, for up to 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(shortcut->state(), outcome, 20000);

    const QList<QJsonObject> binds = named(events(portal_, seen_), QStringLiteral("BindShortcuts"));
    // Exactly one BindShortcuts when the mode reaches binding, and none otherwise.
    QCOMPARE(binds.size(), asked ? 1 : 0);
    if (asked) {
        const QJsonObject bind = binds.first();
        const QList<QJsonObject> created = named(seen_, QStringLiteral("CreateSession"));
        QCOMPARE(created.size(), 1);
        // The session path passed to BindShortcuts must end with "/" followed by the
        // session_handle_token the program sent in CreateSession.
        QVERIFY(bind.value(QStringLiteral("session"))
                    .toString()
                    .endsWith(u'/' + created.first()
                                         .value(QStringLiteral("options"))
                                         .toObject()
                                         .value(QStringLiteral("session_handle_token"))
                                         .toString()));
        const QJsonArray shortcuts = bind.value(QStringLiteral("shortcuts")).toArray();
        QCOMPARE(shortcuts.size(), 1);
        // Each shortcut is an array of its id followed by an object of its properties.
        const QJsonArray ours = shortcuts.first().toArray();
        QCOMPARE(ours.at(0).toString(), QStringLiteral("translate-selection"));
        const QJsonObject properties = ours.at(1).toObject();
        QCOMPARE(properties.value(QStringLiteral("preferred_trigger")).toString(),
                 QStringLiteral("SHIFT+CTRL+g"));
        QVERIFY(!properties.value(QStringLiteral("description")).toString().isEmpty());
    }
    // Close may arrive after the state has settled, so this is retried rather than checked once.
    QTRY_COMPARE(named(events(portal_, seen_), QStringLiteral("Close")).size(), closed ? 1 : 0);

    if (outcome == State::Bound) {
        QCOMPARE(shortcut->triggerdescription(), QStringLiteral("Shift+Ctrl+G"));
        // The portal sends presses from elsewhere, for another session and of another shortcut
        // before ours: only ours counts.
        QTRY_VERIFY_WITH_TIMEOUT(presses >= 1, 10000);
        // After the first press, waiting a little longer lets any wrongly counted press from the
        // other sources show.
        QTest::qWait(300);
        QCOMPARE(presses, 1);
        // The session ends with the program.
        shortcut.reset();
        QTRY_COMPARE(named(events(portal_, seen_), QStringLiteral("Close")).size(), 1);
    } else {
        // Gives any stray press time to arrive before checking that none counted.
        QTest::qWait(500);
        QCOMPARE(presses, 0);
    }
}

// startportal is never called here, so nothing owns the portal's name on the private bus.
void PortalShortcutTest::noportal() {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionname_);
    QVERIFY(bus.isConnected());
    PortalShortcut shortcut([] {}, bus);
    shortcut.start();
    // Reached through the event loop, as the failed call comes back as an answer.
    QTRY_COMPARE(shortcut.state(), State::Unavailable);

    // No bus at all.
    PortalShortcut nobus([] {}, QDBusConnection(QStringLiteral("never connected")));
    nobus.start();
    // Checked at once without QTRY: with a connection that never connected, start() settles on
    // Unavailable by itself.
    QCOMPARE(nobus.state(), State::Unavailable);
}

int main(int argc, char** argv) {
    // Created before the tests, because the portal's answers arrive through its event loop.
    QApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        std::puts("SKIP: no dbus-daemon");
        return skipstatus;
    }
    // Imports the modules the fake portal needs, in the same Python interpreter, and allows 30 s
    // for it.
    QProcess probe;
    probe.start(
        QStringLiteral(QUENDREL_PYTHON),
        {QStringLiteral("-c"),
         QStringLiteral("import dbus, dbus.mainloop.glib; from gi.repository import GLib")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        std::puts("SKIP: no Python with the dbus and gi modules");
        return skipstatus;
    }
    PortalShortcutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "portalshortcut_test.moc"
