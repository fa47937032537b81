#include "app/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "app/selection.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quendrel::app {
namespace {

const QByteArray comeforwardrequest = QByteArrayLiteral("Quendrel\n");
constexpr int waitms = 2000;
/// Later starts talking at once; further connections are closed at once.
constexpr int maxconnections = 8;
/// The longest request: a selection's header line and its text.
constexpr qint64 maxrequestbytes = maxselectionbytes + 256;
/// A client that has not sent its request by then is dropped.
constexpr int requesttimeoutms = 5000;
/// How often the running instance checks that it still listens.
constexpr int watchms = 2000;

#ifdef Q_OS_UNIX
// A directory of this user's alone, made when missing: a directory, not a link, owned by the user,
// closed to everybody else. Empty when it cannot be made so.
QString privatedirectory(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat status {};
    if (::lstat(local.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 077) != 0)
        return {};
    return path;
}
#endif

}  // namespace

QString instancename() {
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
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

bool SingleInstance::send(const QByteArray& message) {
    if (name_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(waitms)) return false;
    socket.write(message);
    socket.flush();
    socket.waitForBytesWritten(waitms);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(waitms);
    return true;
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
        // run, the socket's deletion among them.
        socket->disconnectFromServer();
        emit selection(text);
        return;
    }
    const bool forward = socket->readLine(end + 1) == comeforwardrequest;
    socket->disconnectFromServer();
    if (forward) emit comeforward();
}

}  // namespace quendrel::app
