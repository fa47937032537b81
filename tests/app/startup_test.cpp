// Start-up: the single-instance guard, the splash window, the display check, the help file's
// search path, the system look and the number format.
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <vector>

#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/startup.h"
#include "integration/helpfile.h"
#include "integration/systemlook.h"
#include "laterstart.h"
#include "platform/qt/qtext.h"
#include "platform/qt/qtmessages.h"

using namespace quendrel;
using namespace quendrel::app;
using quendrel::test::fromlaterstart;

namespace {

/// A later start asks the instance listening on `name` to come forward.
bool askfromlaterstart(const QString& name) {
    return fromlaterstart([name] { return SingleInstance(name).askrunninginstance(); });
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void secondstartcomesforward();
    void secondstarthandsoverafile_data();
    void secondstarthandsoverafile();
    void fileargument_data();
    void fileargument();
    void nobodylistening();
    void staleinstancesocket();
    void instancenameperuser();
    void privatedirectorywithoutruntime();
    void runtimedirectorythatisnotprivate();
    void listensagainafterlosingthesocket();
    void clientsthatneverfinish();
    void requestsnottakenarereported();
    void aninstancethatended();
    void commandline_data();
    void commandline();
    void helpwithoutadisplay();
    void manualpagehastheoptionsofhelp();
    void splash();
    void splashstepsaside();
    void display();
    void helpfile();
    void systemlook();
    void commas_data();
    void commas();
};

void StartupTest::secondstartcomesforward() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(!first.askrunninginstance());  // nobody there yet
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    QVERIFY(askfromlaterstart(name));
    QTRY_COMPARE(forward.count(), 1);
    QVERIFY(askfromlaterstart(name));
    QTRY_COMPARE(forward.count(), 2);
}

void StartupTest::secondstarthandsoverafile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << QStringLiteral("/home/u/Brief.txt");
    QTest::newRow("umlauts and blanks") << QStringLiteral("/home/u/Grüße an Köln.rtf");
    QTest::newRow("a line feed in the name") << QStringLiteral("/tmp/a\nQuendrel\nb.txt");
    QTest::newRow("long") << QStringLiteral("/tmp/") + QString(4000, u'x');
}

void StartupTest::secondstarthandsoverafile() {
    // quendrel FILE while Quendrel runs: the name arrives whole, and nothing else happens.
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    QSignalSpy selections(&first, &SingleInstance::selection);
    QSignalSpy files(&first, &SingleInstance::openfile);
    QVERIFY(fromlaterstart([name, path] { return SingleInstance(name).handfile(path); }));
    QTRY_COMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(0).toString(), path);
    QCOMPARE(forward.count(), 0);
    QCOMPARE(selections.count(), 0);
}

void StartupTest::fileargument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");  // empty: none
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{"quendrel"} << QString();
    QTest::newRow("options only") << QStringList{"quendrel", "--selection"} << QString();
    QTest::newRow("relative") << QStringList{"quendrel", "Brief.txt"} << here + "/Brief.txt";
    QTest::newRow("absolute") << QStringList{"quendrel", "/a/b.rtf"} << "/a/b.rtf";
    QTest::newRow("the first of two")
        << QStringList{"quendrel", "-x", "/a/one.txt", "/a/two.txt"} << "/a/one.txt";
    QTest::newRow("after --") << QStringList{"quendrel", "--", "-dash.txt"} << here + "/-dash.txt";
}

void StartupTest::fileargument() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const std::optional<QString> found = firstfileargument(arguments);
    QCOMPARE(found.value_or(QString()), file);
}

void StartupTest::nobodylistening() {
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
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
    QVERIFY(!next.askrunninginstance());
    QVERIFY(!next.refused());
    QVERIFY(next.listen());
    QVERIFY(askfromlaterstart(name));
}

void StartupTest::instancenameperuser() {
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
    QCOMPARE(socket.permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
}

void StartupTest::privatedirectorywithoutruntime() {
    // Without a runtime directory the socket goes into a directory of this user's alone in the
    // temporary directory, never straight into the shared one.
    const QByteArray savedruntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedtmp = qgetenv("TMPDIR");
    QTemporaryDir tmp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString directory =
        QDir(tmp.path()).filePath(QStringLiteral("quendrel-%1").arg(getuid()));
    QCOMPARE(instancename(), QDir(directory).filePath(QStringLiteral("quendrel-instance")));
    QFileInfo made(directory);
    QVERIFY(made.isDir());
    QCOMPARE(made.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QCOMPARE(instancename(), QDir(directory).filePath(QStringLiteral("quendrel-instance")));
    // A directory that others may write into (made by someone else, say) is not used: no
    // guard, rather than a socket that someone else could have put there.
    QVERIFY(QFile::setPermissions(directory, QFile::permissions(directory) | QFile::WriteOther |
                                                 QFile::ExeOther | QFile::ReadOther));
    QCOMPARE(instancename(), QString());
    QVERIFY(!SingleInstance(QString()).askrunninginstance());
    QVERIFY(!SingleInstance(QString()).listen());
    // Nor a link to a directory.
    QVERIFY(QDir(directory).removeRecursively());
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("elsewhere")));
    QVERIFY(QFile::link(QDir(tmp.path()).filePath(QStringLiteral("elsewhere")), directory));
    QCOMPARE(instancename(), QString());
    if (!savedruntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", savedruntime);
    if (savedtmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedtmp);
}

void StartupTest::runtimedirectorythatisnotprivate() {
    // XDG_RUNTIME_DIR may name a directory that others can write into or that is not this
    // user's: a socket planted there would take the requests (and the selected text). Such a
    // directory is passed over for the private one in the temporary directory.
    const QByteArray savedruntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedtmp = qgetenv("TMPDIR");
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString fallback =
        QDir(QDir(tmp.path()).filePath(QStringLiteral("quendrel-%1").arg(getuid())))
            .filePath(QStringLiteral("quendrel-instance"));
    const QString runtime = QDir(tmp.path()).filePath(QStringLiteral("runtime"));
    const QString link = QDir(tmp.path()).filePath(QStringLiteral("link"));
    const struct {
        const char* name;
        mode_t mode;
        bool otherowner, throughlink, used;
    } cases[] = {
        {"private", 0700, false, false, true},
        {"writable by everybody", 0777, false, false, false},
        {"sticky and writable by everybody", 01777, false, false, false},
        {"writable by the group", 0770, false, false, false},
        {"readable by others", 0755, false, false, false},
        {"another user's", 0700, true, false, false},
        {"a link to a private directory", 0700, false, true, false},
    };
    for (const auto& c : cases) {
        if (c.otherowner && getuid() != 0) continue;  // only root can give a directory away
        QVERIFY2(QDir(runtime).removeRecursively() && QDir().mkdir(runtime), c.name);
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), c.mode), 0);
        if (c.otherowner)
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        QFile::remove(link);
        if (c.throughlink) QVERIFY(QFile::link(runtime, link));
        qputenv("XDG_RUNTIME_DIR", (c.throughlink ? link : runtime).toLocal8Bit());
        const QString expected =
            c.used ? QDir(runtime).filePath(QStringLiteral("quendrel-instance")) : fallback;
        QVERIFY2(instancename() == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), instancename())));
    }
    if (savedruntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedruntime);
    if (savedtmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedtmp);
}

void StartupTest::listensagainafterlosingthesocket() {
    // Qt closes the server and removes its socket when a connection cannot be accepted for want
    // of file descriptors; the running instance must take the name again, or the next start
    // opens a second window.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    QLocalSocket client;
    client.connectToServer(name);
    QVERIFY(client.waitForConnected(2000));
    {
        rlimit old{};
        getrlimit(RLIMIT_NOFILE, &old);
        rlimit low = old;
        low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 512);
        setrlimit(RLIMIT_NOFILE, &low);
        std::vector<int> taken;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
        QCoreApplication::processEvents();  // the accept fails
        for (int fd : taken) ::close(fd);
        setrlimit(RLIMIT_NOFILE, &old);
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(name), 10000);
    QVERIFY(askfromlaterstart(name));
    QTRY_COMPARE(forward.count(), 1);
}

void StartupTest::clientsthatneverfinish() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);

    // A request line without end is cut off before it fills the memory.
    QLocalSocket endless;
    endless.connectToServer(name);
    QVERIFY(endless.waitForConnected(2000));
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < 12 && endless.state() == QLocalSocket::ConnectedState; ++i) {
        endless.write(chunk);
        while (endless.bytesToWrite() > 0 && endless.state() == QLocalSocket::ConnectedState)
            QTest::qWait(5);
    }
    QTRY_COMPARE_WITH_TIMEOUT(endless.state(), QLocalSocket::UnconnectedState, 10000);

    // Clients that connect and say nothing are dropped after a while, and while they wait they
    // hold only a few places.
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(name);
        QVERIFY(silent.back()->waitForConnected(2000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::count_if(silent.begin(), silent.end(),
                                           [](const auto& s) {
                                               return s->state() == QLocalSocket::UnconnectedState;
                                           }) >= 12,
                             3000);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(silent.begin(), silent.end(),
                    [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; }),
        10000);
    // The guard still answers.
    QVERIFY(askfromlaterstart(name));
    QTRY_COMPARE(forward.count(), 1);
}

void StartupTest::requestsnottakenarereported() {
    // While the running instance holds as many connections as it takes, it drops the next one
    // unread: that start must not count its request as delivered (quendrel --selection would
    // end with success and the text lost), nor open a second window.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    QSignalSpy forward(&first, &SingleInstance::comeforward);
    QSignalSpy selections(&first, &SingleInstance::selection);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(name);
        QVERIFY(idle.back()->waitForConnected(2000));
    }
    QTest::qWait(200);  // the instance has taken them all
    const auto [handed, refused] = fromlaterstart([name] {
        SingleInstance later(name);
        const bool delivered = later.handselection(QStringLiteral("Hund"));
        return std::pair(delivered, later.refused());
    });
    QVERIFY(!handed);
    QVERIFY(refused);
    const auto [asked, askrefused] = fromlaterstart([name] {
        SingleInstance later(name);
        const bool delivered = later.askrunninginstance();
        return std::pair(delivered, later.refused());
    });
    QVERIFY(!asked);
    QVERIFY(askrefused);
    QCOMPARE(selections.count(), 0);
    QCOMPARE(forward.count(), 0);
    // Once the places are free again, requests are taken and confirmed.
    idle.clear();
    QTRY_COMPARE(first.findChildren<QLocalSocket*>().size(), 0);  // the instance saw them go
    QVERIFY(fromlaterstart(
        [name] { return SingleInstance(name).handselection(QStringLiteral("Katze")); }));
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).toString(), QStringLiteral("Katze"));
}

void StartupTest::aninstancethatended() {
    // The running instance was killed just as a later start connected: the connection goes
    // unanswered, and the socket is left behind. Nobody is there to take the request, so the
    // later start becomes the running instance instead of reporting a refusal.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 4), 0);
    auto asked = std::async(std::launch::async, [name] {
        SingleInstance later(name);
        const bool delivered = later.askrunninginstance();
        return std::pair(delivered, later.refused());
    });
    pollfd waiting{listener, POLLIN, 0};
    QCOMPARE(::poll(&waiting, 1, 5000), 1);  // the request is there, not taken
    ::close(listener);                       // and the instance is gone
    const auto [delivered, refused] = asked.get();
    QVERIFY(!delivered);
    QVERIFY(!refused);
    SingleInstance later(name);
    QVERIFY(later.listen());
    QVERIFY(askfromlaterstart(name));
}

void StartupTest::commandline_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");  // -1: the program starts
    QTest::addColumn<QString>("printed");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QString::fromUtf8(quendrelusage);
    QTest::newRow("-h after a file")
        << QStringList{"brief.txt", "-h"} << 0 << QString::fromUtf8(quendrelusage);
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("quendrel 1.8\n");
    QTest::newRow("--selection") << QStringList{"--selection"} << -1 << QString();
    QTest::newRow("a file") << QStringList{"brief.txt"} << -1 << QString();
    QTest::newRow("a file named --help") << QStringList{"--", "--help"} << -1 << QString();
}

void StartupTest::commandline() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    std::vector<QByteArray> bytes{QByteArrayLiteral("quendrel")};
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    const std::optional<int> answered = answercommandline(int(argv.size()), argv.data(), out);
    std::fclose(out);
    const QString text = QString::fromUtf8(buffer, qsizetype(size));
    std::free(buffer);
    QCOMPARE(answered.value_or(-1), status);
    QCOMPARE(text, printed);
}

void StartupTest::helpwithoutadisplay() {
    // quendrel --help and --version answer in the terminal, where there may be no display, and
    // open no window where there is one.
    for (const bool display : {false, true}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (display)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        for (const char* option : {"--help", "--version"}) {
            program.start(QStringLiteral(QUENDREL_PROGRAM_DIR "/quendrel"),
                          {QString::fromLatin1(option)});
            QVERIFY(program.waitForFinished(20000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            const QByteArray out = program.readAllStandardOutput();
            QVERIFY2(
                out.startsWith(qstrcmp(option, "--help") == 0 ? "usage: quendrel" : "quendrel 1."),
                out.constData());
        }
    }
}

void StartupTest::manualpagehastheoptionsofhelp() {
    QSet<QString> help, manual;
    const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"));
    for (const QString& line : QString::fromUtf8(quendrelusage).split(u'\n'))
        if (const auto m = option.match(line); m.hasMatch()) help.insert(m.captured(1));
    QFile page(QStringLiteral(QUENDREL_MANPAGES "/quendrel.1.scd"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    bool options = false;
    const QRegularExpression entry(QStringLiteral("^\\*(--[a-z-]+)\\*$"));
    for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("# "))) options = line == QStringLiteral("# OPTIONS");
        if (const auto m = entry.match(line); options && m.hasMatch()) manual.insert(m.captured(1));
    }
    QCOMPARE(help.size(), 3);
    QCOMPARE(manual, help);
}

void StartupTest::splash() {
    Tsplashform s;
    QCOMPARE(s.size(), QSize(336, 215));
    QCOMPARE(s.progresslabel->text(), QStringLiteral("0%"));
    QCOMPARE(s.title->text(), QStringLiteral("Quendrel"));
    QCOMPARE(s.subtitle->text(), QStringLiteral("German - English Translator"));
    QCOMPARE(s.loading->text(), QStringLiteral("Loading database . . ."));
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
    s.setprogress("42 %");
    QCOMPARE(s.progresslabel->text(), QStringLiteral("42 %"));
}

void StartupTest::splashstepsaside() {
    // A box shown while the splash window is up is not left under it: the splash window steps
    // aside while the box is open, the box takes the keyboard, and the splash window is back
    // after it.
    Tsplashform splash;
    splash.show();
    QtMessages boxes;
    SplashMessages messages(boxes, &splash);
    int opened = 0, waited = 0;
    bool splashshown = true, boxactive = false;
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (!box->isActiveWindow() && ++waited < 50) return;  // activation comes in a moment
        ++opened;
        splashshown = splash.isVisible();
        boxactive = box->isActiveWindow();
        text = box->text();
        box->done(QMessageBox::Ok);
    });
    poll.start();
    messages.showmessage("Can't read phrases database");
    QCOMPARE(opened, 1);
    QCOMPARE(text, QStringLiteral("Can't read phrases database"));
    QVERIFY(!splashshown);
    QVERIFY(boxactive);
    QVERIFY(splash.isVisible());

    // Once the splash window is gone, boxes go straight through.
    messages.setsplash(nullptr);
    messages.showmessage("Cannot read words database (words.dat)");
    QCOMPARE(opened, 2);
    QVERIFY(splashshown);
}

void StartupTest::display() {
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
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QCOMPARE(locatehelpfile(name, program.path(), onpath.path()),
             name);  // not found: the bare name
    QFile(QDir(onpath.path()).filePath(name)).open(QIODevice::WriteOnly);
    const QString path = QStringLiteral("/nonexistent") + QDir::listSeparator() + onpath.path();
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(onpath.path()).filePath(name));
    QCOMPARE(locatehelpfile(name, program.path(), path + QString(1000, u'x')),
             name);  // PATH too long
    QFile(QDir(program.path()).filePath(name)).open(QIODevice::WriteOnly);
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(program.path()).filePath(name));
    QFile(QDir(elsewhere.path()).filePath(name)).open(QIODevice::WriteOnly);
    QCOMPARE(locatehelpfile(name, program.path(), path), QDir(elsewhere.path()).filePath(name));
    QDir::setCurrent(QDir::tempPath());
}

void StartupTest::systemlook() {
    QVERIFY(isvistaorlater());
    QVERIFY(!isfontinstalled(QStringLiteral("No Such Font Family")));
    const QString installed = QFontDatabase::families().value(0);
    QVERIFY(isfontinstalled(installed.section(QStringLiteral(" ["), 0, 0).toUpper()));
    QWidget w;
    w.setFont(platformdefaultfont());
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
    text.replace(u',', QLocale::system().groupSeparator());
    QCOMPARE(toqstring(quendrel::commas(value)), text);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
