#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <optional>

#include "app/selection.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quendrel::app {
namespace {

const QByteArray comeforwardrequest = QByteArrayLiteral("Quendrel\n");
/// The running instance's answer once it has a request whole.
const QByteArray takenanswer = QByteArrayLiteral("Quendrel taken\n");
constexpr int waitms = 2000;
/// How long a later start waits for the answer: the running instance answers from its event
/// loop, which does not run while it loads the dictionary.
constexpr int answerwaitms = 15000;
/// Later starts talking at once; further connections are closed at once.
constexpr int maxconnections = 8;
/// The longest request: a selection's header line and its text.
constexpr qint64 maxrequestbytes = maxselectionbytes + 256;
/// A client that has not sent its request by then is dropped.
constexpr int requesttimeoutms = 5000;
/// How often the running instance checks that it still listens.
constexpr int watchms = 2000;
/// A file to open: the header, the name's size in bytes, a line feed, the name (which may hold
/// any byte but NUL, a line feed included).
const QByteArray openheader = QByteArrayLiteral("Quendrel open ");
constexpr qsizetype maxpathbytes = 64 * 1024;

QByteArray openrequest(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return openheader + QByteArray::number(name.size()) + '\n' + name;
}

// The name's size, when `line` is the header of a request to open a file within the limit.
std::optional<qsizetype> openrequestsize(const QByteArray& line) {
    if (!line.startsWith(openheader) || !line.endsWith('\n')) return std::nullopt;
    const QByteArray digits = line.mid(openheader.size(), line.size() - openheader.size() - 1);
    if (digits.isEmpty() || digits.size() > 6) return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const qsizetype size = digits.toLongLong();
    if (size == 0 || size > maxpathbytes) return std::nullopt;
    return size;
}

#ifdef Q_OS_UNIX
// A directory of this user's alone: a directory, not a link, owned by the user, closed to
// everybody else. Another user who may write into it could put a socket of theirs there first.
bool isprivatedirectory(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// A private directory, made when missing. Empty when it cannot be made so.
QString privatedirectory(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST) return {};
    return isprivatedirectory(path) ? path : QString();
}
#endif

}  // namespace

QString instancename() {
#ifdef Q_OS_UNIX
    // The runtime directory is the user's own by its definition, but the variable can name any
    // directory: one that is not private is passed over.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isprivatedirectory(runtime) && QFileInfo(runtime).isWritable())
        return QDir(runtime).filePath(QStringLiteral("quendrel-instance"));
    // The temporary directory is shared: a name there could be taken by another user first.
    const QString directory = privatedirectory(
        QDir(QDir::tempPath()).filePath(QStringLiteral("quendrel-%1").arg(::getuid())));
    if (directory.isEmpty()) return {};
    return QDir(directory).filePath(QStringLiteral("quendrel-instance"));
#else
    return QStringLiteral("Quendrel-%1").arg(qEnvironmentVariable("USERNAME"));
#endif
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

bool SingleInstance::askrunninginstance() {
    return send(comeforwardrequest);
}

bool SingleInstance::handselection(const QString& text) {
    return send(selectionrequest(text));
}

bool SingleInstance::handfile(const QString& path) {
    return send(openrequest(path));
}

bool SingleInstance::send(const QByteArray& message) {
    refused_ = false;
    if (name_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(waitms)) return false;
    // From here on an instance is there: a request that it does not confirm was lost (it had
    // too many connections at once, or it does not answer), and no second window may open.
    socket.write(message);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.contains('\n') && answer.size() <= takenanswer.size()) {
        const qint64 left = answerwaitms - clock.elapsed();
        if (socket.bytesAvailable() == 0 && (left <= 0 || !socket.waitForReadyRead(int(left))))
            break;
        answer += socket.read(takenanswer.size() + 1 - answer.size());
    }
    socket.abort();
    if (answer == takenanswer) return true;
    // An instance that was ending (killed a moment before) took the connection and went: when
    // nobody is there any more, this start becomes the running instance.
    QLocalSocket probe;
    probe.connectToServer(name_);
    refused_ = probe.waitForConnected(waitms);
    probe.abort();
    return false;
}

bool SingleInstance::listen() {
    if (name_.isEmpty()) {
        qWarning(
            "quendrel: no private directory for the single-instance socket; a second start "
            "opens a second window");
        return false;
    }
    if (server_ == nullptr) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        server_->setMaxPendingConnections(maxconnections);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptconnections);
    }
    if (!server_->listen(name_)) {
        // Nobody answered on it a moment ago: what is left is the socket of an instance that
        // ended without closing it.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    if (watch_ == nullptr) {
        watch_ = new QTimer(this);
        connect(watch_, &QTimer::timeout, this, &SingleInstance::checklistening);
        watch_->start(watchms);
    }
    return true;
}

void SingleInstance::checklistening() {
    if (server_->isListening()) return;
    // Another instance that started meanwhile keeps the name; this one stays without it.
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(100)) {
        probe.abort();
        watch_->stop();
        return;
    }
    QLocalServer::removeServer(name_);
    server_->listen(name_);  // tried again at the next check when it fails
}

void SingleInstance::acceptconnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (connections_ >= maxconnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(maxrequestbytes + 1);
        QTimer::singleShot(requesttimeoutms, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readrequest(socket); });
    }
}

void SingleInstance::readrequest(QLocalSocket* socket) {
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxrequestbytes) drop();
        return;
    }
    const QByteArray head = socket->peek(256);
    const qsizetype end = head.indexOf('\n') + 1;
    if (end == 0) {  // a line longer than any request's first line
        drop();
        return;
    }
    if (const auto size = selectionrequestsize(head.left(end))) {
        // A selection: the text follows the header line; wait until it is all in.
        if (socket->bytesAvailable() < end + *size) return;
        socket->read(end);
        const QString text = QString::fromUtf8(socket->read(*size));
        // Done with the socket first: taking the text translates it, which lets queued events
        // run, the socket's deletion among them, and may take longer than the client waits for
        // the answer, so the answer goes out now.
        socket->write(takenanswer);
        socket->flush();
        socket->disconnectFromServer();
        emit selection(text);
        return;
    }
    if (const auto size = openrequestsize(head.left(end))) {
        if (socket->bytesAvailable() < end + *size) return;
        socket->read(end);
        const QString path = QFile::decodeName(socket->read(*size));
        // Answered first, as a selection is: opening a large file takes longer than the client
        // waits, and the file's own messages are the running window's to show.
        socket->write(takenanswer);
        socket->flush();
        socket->disconnectFromServer();
        emit openfile(path);
        return;
    }
    const bool forward = socket->readLine(end + 1) == comeforwardrequest;
    if (forward) {
        socket->write(takenanswer);
        socket->flush();
    }
    socket->disconnectFromServer();
    if (forward) emit comeforward();
}

}  // namespace quendrel::app
