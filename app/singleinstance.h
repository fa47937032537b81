// Only one Quendrel per user: the first start listens on a local socket under a per-user name;
// a later start connects to it, asks it to come forward, and ends. The socket is reachable by
// the same user only, in a directory of that user's alone.
//
// The protocol: a client sends one request (a line; for a selection a line and its text, for a
// file to open "Quendrel open N" and N bytes of its absolute name in UTF-8); the
// running instance answers "Quendrel taken" once it has the request whole and closes the
// connection. The running instance takes a few connections at a
// time, each for a few seconds and one request of limited size, and listens again when the system
// took its socket away (as Qt does when a connection cannot be accepted for want of file
// descriptors).
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace quendrel::app {

/// The socket's name: in the user's runtime directory (XDG_RUNTIME_DIR) when it is set and
/// private (the user's own, a directory and not a link, closed to others), else in a private
/// directory of the user's in the temporary directory (created with mode 0700). Empty when that
/// directory is not private either (another user made it, or it lets others in): the program then
/// runs without the guard.
QString instancename();

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QString name = instancename(), QObject* parent = nullptr);

    /// Another instance answered and has been asked to come forward.
    bool askrunninginstance();
    /// Another instance answered and has been handed the selected text (quendrel --selection).
    bool handselection(const QString& text);
    /// Another instance answered and has been handed a file to open as the source (quendrel
    /// FILE). `path` should be absolute: the running instance has a working directory of its own.
    bool handfile(const QString& path);
    /// After a request that failed: another instance listens but did not take the request (it
    /// held too many connections, or did not answer in time). Starting a second window then
    /// would be wrong; the start reports the failure instead.
    bool refused() const { return refused_; }
    /// Becomes the running instance. On failure the program runs without the guard.
    bool listen();

  signals:
    /// A later start asked this instance to come forward.
    void comeforward();
    /// quendrel --selection handed over the text selected on the desktop.
    void selection(const QString& text);
    /// quendrel FILE handed over a file to open as the source.
    void openfile(const QString& path);

  private:
    void acceptconnections();
    void readrequest(QLocalSocket* socket);
    /// Listens again when the socket was taken away, unless another instance has the name now.
    void checklistening();

    bool send(const QByteArray& message);

    QString name_;
    QLocalServer* server_ = nullptr;
    QTimer* watch_ = nullptr;
    int connections_ = 0;
    bool refused_ = false;
};

}  // namespace quendrel::app
