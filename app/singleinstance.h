// Only one Quendrel per user: the first start listens on a local socket under a per-user name;
// a later start connects to it, asks it to come forward, and ends. The socket is reachable by
// the same user only.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace quendrel::app {

/// The socket's name: in the user's runtime directory when there is one (XDG_RUNTIME_DIR), else
/// a name with the user's id in the temporary directory.
QString instancename();

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QString name = instancename(), QObject* parent = nullptr);

    /// Another instance answered and has been asked to come forward.
    bool askrunninginstance();
    /// Becomes the running instance. On failure the program runs without the guard.
    bool listen();

  signals:
    /// A later start asked this instance to come forward.
    void comeforward();

  private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace quendrel::app
