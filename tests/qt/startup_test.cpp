// Start-up: the single-instance guard, the splash window, the display check, the help file's
// search path, the system look and the number format.
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/startup.h"
#include "integration/helpfile.h"
#include "integration/systemlook.h"
#include "platform/qt/qtext.h"

using namespace quendrel;
using namespace quendrel::app;

class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void secondstartcomesforward();
    void nobodylistening();
    void staleinstancesocket();
    void instancenameperuser();
    void splash();
    void display();
    void helpfile();
    void systemlook();
    void commas_data();
    void commas();
};

// A second guard with the same name reaches the first only after listen. Each ask raises
// comeforward once. QTRY is used because the signal arrives through the event loop.
void StartupTest::secondstartcomesforward() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(!first.askrunninginstance());  // nobody there yet
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    SingleInstance second(name);
    QVERIFY(second.askrunninginstance());
    QTRY_COMPARE(forward.count(), 1);
    QVERIFY(SingleInstance(name).askrunninginstance());
    QTRY_COMPARE(forward.count(), 2);
}

void StartupTest::nobodylistening() {
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    // The name is in an empty directory, so the answer must come back without waiting, within 2000
    // ms.
    QVERIFY(!SingleInstance(dir.filePath(QStringLiteral("none"))).askrunninginstance());
    QVERIFY(clock.elapsed() < 2000);  // no wait for a socket that is not there
}

void StartupTest::staleinstancesocket() {
    // An instance that died left its socket behind: the next start takes the name over.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    QFile stale(name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance next(name);
    // The leftover file must not count as a running instance, and listen must still succeed over
    // it.
    QVERIFY(!next.askrunninginstance());
    QVERIFY(next.listen());
    QVERIFY(SingleInstance(name).askrunninginstance());
}

void StartupTest::instancenameperuser() {
    // The variable is saved and later restored only if it was non-empty. With it set, the name
    // lies inside it; without it, the name contains the user id.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCOMPARE(instancename(), QDir(runtime.path()).filePath(QStringLiteral("quendrel-instance")));
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(instancename().contains(QString::number(getuid())));
    if (!saved.isEmpty()) qputenv("XDG_RUNTIME_DIR", saved);
    // Reachable by this user only.
    SingleInstance guard(runtime.filePath(QStringLiteral("guard")));
    QVERIFY(guard.listen());
    const QFileInfo socket(runtime.filePath(QStringLiteral("guard")));
    QVERIFY(socket.exists());
    // Group and other read and write bits must all be clear on the socket.
    QCOMPARE(socket.permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
}

void StartupTest::splash() {
    Tsplashform s;
    QCOMPARE(s.size(), QSize(336, 215));
    QCOMPARE(s.progresslabel->text(), QStringLiteral("0%"));
    QCOMPARE(s.title->text(), QStringLiteral("Quendrel"));
    QCOMPARE(s.subtitle->text(), QStringLiteral("German - English Translator"));
    QCOMPARE(s.loading->text(), QStringLiteral("Loading database . . ."));
    // Fonts are checked only when Garamond is missing, because then the fallback is known.
    if (!isfontinstalled(QStringLiteral("Garamond"))) {
        // Without Garamond: Times New Roman at the point sizes of the design, styles kept.
        const struct {
            QLabel* label;
            int points;
            bool bold, italic;
        } expected[] = {{s.title, 26, false, true},
                        {s.subtitle, 10, true, true},
                        {s.credit, 8, false, false},
                        {s.loading, 10, false, true},
                        {s.progresslabel, 10, false, true}};
        for (const auto& e : expected) {
            QCOMPARE(e.label->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(e.label->font().pointSize(), e.points);
            QCOMPARE(e.label->font().bold(), e.bold);
            QCOMPARE(e.label->font().italic(), e.italic);
        }
    }
    // setprogress shows the string as given, with no reformatting.
    s.setprogress("42 %");
    QCOMPARE(s.progresslabel->text(), QStringLiteral("42 %"));
}

void StartupTest::display() {
    // displayavailable must be true when any one of the three is set. Each is set alone in turn,
    // and a variable is restored only if it existed before.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        qunsetenv(names[i]);
    }
    QVERIFY(!displayavailable());
    for (const char* name : names) {
        qputenv(name, "x");
        QVERIFY(displayavailable());
        qunsetenv(name);
    }
    for (int i = 0; i < 3; ++i)
        if (!saved[i].isNull()) qputenv(names[i], saved[i]);
}

void StartupTest::helpfile() {
    QTemporaryDir program, onpath, elsewhere;
    const QString name = QStringLiteral("Quendrel.qch");
    // The current directory becomes a search place. Traced order: nothing found gives the bare
    // name; PATH is searched past a missing first entry; the program directory beats PATH; the
    // current directory beats both.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QCOMPARE(locatehelpfile(name, program.path(), onpath.path()),
             name);  // not found: the bare name
    QFile(QDir(onpath.path()).filePath(name)).open(QIODevice::WriteOnly);
    const QString path = QStringLiteral("/nonexistent") + QDir::listSeparator() + onpath.path();
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(onpath.path()).filePath(name));
    // 1000 extra characters make PATH too long, so the search falls back to the bare name.
    QCOMPARE(locatehelpfile(name, program.path(), path + QString(1000, u'x')),
             name);  // PATH too long
    QFile(QDir(program.path()).filePath(name)).open(QIODevice::WriteOnly);
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(program.path()).filePath(name));
    QFile(QDir(elsewhere.path()).filePath(name)).open(QIODevice::WriteOnly);
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(elsewhere.path()).filePath(name));
    // Leaving the temporary directory lets it be removed.
    QDir::setCurrent(QDir::tempPath());
}

void StartupTest::systemlook() {
    QVERIFY(isvistaorlater());
    QVERIFY(!isfontinstalled(QStringLiteral("No Such Font Family")));
    const QString installed = QFontDatabase::families().value(0);
    // The bracketed foundry part is cut off and the name upper-cased, so the lookup must ignore
    // both case and foundry.
    QVERIFY(isfontinstalled(installed.section(QStringLiteral(" ["), 0, 0).toUpper()));
    QWidget w;
    w.setFont(platformdefaultfont());
    // The platform default is 9 pt. applysystemfont switches to Segoe UI at 10 pt when it is
    // installed and otherwise leaves the font unchanged.
    QCOMPARE(w.font().pointSize(), 9);
    applysystemfont(&w);
    if (isfontinstalled(QStringLiteral("Segoe UI"))) {
        QCOMPARE(w.font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(w.font().pointSize(), 10);
    } else {
        QCOMPARE(w.font(), platformdefaultfont());
    }
}

void StartupTest::commas_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("text");  // with "," for the system's separator
    QTest::newRow("zero") << 0LL << "0";
    QTest::newRow("small") << 999LL << "999";
    QTest::newRow("thousands") << 10000LL << "10,000";
    QTest::newRow("dictionary") << 123456LL << "123,456";
    QTest::newRow("millions") << 1234567LL << "1,234,567";
}

void StartupTest::commas() {
    QFETCH(qlonglong, value);
    QFETCH(QString, text);
    // Each comma becomes the locale's group separator, so 1234567 is expected as 1.234.567 where
    // that separator is a dot.
    text.replace(u',', QLocale::system().groupSeparator());
    QCOMPARE(toqstring(quendrel::commas(value)), text);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
