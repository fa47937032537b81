// Loading, starting, stopping and unloading the hotkey library, with test libraries in its
// place: missing, not a library, an export missing, no record, a key that cannot be grabbed,
// and a complete one started twice.
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include "integration/hookbinding.h"
#include "testsupport.h"

using namespace quendrel;

struct FakeHookCalls {
    int starts = 0;
    int stops = 0;
    int activeatstart = -1;
    unsigned windowatstart = 0;
    int reserved12atstart = -1;
};

class HookTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { unloaddll(); }
    void loading_data();
    void loading();
    void startedonce();
    void stopandunload();
    void retriedwhennotgrabbed();
};

namespace {

/// A program directory holding `library` (a path, or nothing) as the hook library.
std::string programdir(QTemporaryDir& dir, const QString& library) {
    if (!library.isEmpty())
        QFile::copy(library, dir.filePath(QString::fromLatin1(hooklibraryname)));
    return dir.path().toStdString();
}

FakeHookCalls& calls() {
    auto lookup =
        reinterpret_cast<FakeHookCalls* (*)()>(hookstate.library->resolve("fakehookcalls"));
    return *lookup();
}

}  // namespace

void HookTest::loading_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("started");
    QTest::newRow("missing") << QString() << QStringLiteral("libquendrelhook.so not found") << false
                             << int(HookStart::NotStarted);
    QTest::newRow("not a library")
        << QStringLiteral(QUENDREL_NOT_A_LIBRARY)
        << QStringLiteral("Cannot load libquendrelhook.so") << false << int(HookStart::NotStarted);
    QTest::newRow("export missing") << QStringLiteral(QUENDREL_HOOK_NO_STOP) << QString() << false
                                    << int(HookStart::NotStarted);
    QTest::newRow("no record") << QStringLiteral(QUENDREL_HOOK_NULL_RECORD) << QString() << true
                               << int(HookStart::NotStarted);
    QTest::newRow("complete") << QStringLiteral(QUENDREL_HOOK_FAKE) << QString() << true
                              << int(HookStart::Watching);
}

void HookTest::loading() {
    QFETCH(QString, library);
    QFETCH(QString, message);
    QFETCH(bool, loaded);
    QFETCH(int, started);
    QTemporaryDir dir;
    test::RecordingMessages messages;
    const HookStart result = setuphookdll(messages, programdir(dir, library), 0x1234567);
    QCOMPARE(int(result), started);
    if (message.isEmpty())
        QVERIFY(messages.shown.empty());
    else
        QCOMPARE(messages.shown, std::vector<std::string>{message.toStdString()});
    QCOMPARE(hookstate.hookloaded, loaded);
    QCOMPARE(hookstate.library != nullptr, loaded);
    if (!loaded) {
        QVERIFY(hookstate.gethookrecpointer == nullptr && hookstate.startkeyboardhook == nullptr &&
                hookstate.stopkeyboardhook == nullptr && hookstate.record == nullptr);
    }
    if (started == int(HookStart::Watching)) {
        QCOMPARE(calls().starts, 1);
        QCOMPARE(calls().activeatstart, 0);
        QCOMPARE(calls().windowatstart, 0x1234567u);
        QCOMPARE(calls().reserved12atstart, 0);
    }
    // Whatever was loaded goes again, the library without a record included.
    unloaddll();
    QVERIFY(!hookstate.hookloaded);
    QVERIFY(hookstate.library == nullptr);
}

void HookTest::startedonce() {
    // A second start while the key is grabbed (after the options dialog with HotKey on) keeps
    // the running hook: the same key cannot be grabbed twice.
    QTemporaryDir dir;
    test::RecordingMessages messages;
    const std::string program = programdir(dir, QStringLiteral(QUENDREL_HOOK_FAKE));
    QCOMPARE(int(setuphookdll(messages, program, 7)), int(HookStart::Watching));
    QCOMPARE(int(setuphookdll(messages, program, 7)), int(HookStart::Watching));
    QCOMPARE(calls().starts, 1);
    QCOMPARE(calls().stops, 0);
}

void HookTest::stopandunload() {
    QTemporaryDir dir;
    test::RecordingMessages messages;
    setuphookdll(messages, programdir(dir, QStringLiteral(QUENDREL_HOOK_FAKE)), 7);
    FakeHookCalls seen;
    reinterpret_cast<void (*)(FakeHookCalls*)>(hookstate.library->resolve("fakehooksink"))(&seen);
    unloaddll();
    QCOMPARE(seen.stops, 1);
    QVERIFY(!hookstate.hookloaded);
    unloaddll();  // nothing loaded: nothing happens
    QCOMPARE(seen.stops, 1);
}

void HookTest::retriedwhennotgrabbed() {
    // A start that could not grab the key (no X11, or another program holds it) is tried again
    // on the next call; the library is not stopped, as it never watched.
    QTemporaryDir dir;
    test::RecordingMessages messages;
    const std::string program = programdir(dir, QStringLiteral(QUENDREL_HOOK_NO_GRAB));
    QCOMPARE(int(setuphookdll(messages, program, 7)), int(HookStart::Unavailable));
    QCOMPARE(int(setuphookdll(messages, program, 7)), int(HookStart::Unavailable));
    QCOMPARE(calls().starts, 2);
    unloaddll();
    QVERIFY(!hookstate.hookloaded);
    QVERIFY(messages.shown.empty());
}

QTEST_GUILESS_MAIN(HookTest)
#include "hook_test.moc"
