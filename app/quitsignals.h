// SIGTERM and SIGHUP, which end a session or a shutdown (and `kill`), as a Qt signal. A signal
// handler may do almost nothing safely: it writes the signal's number into a socket pair, and the
// event loop reads it there and tells the program, which then saves and quits as it chooses.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quendrel::app {

class QuitSignals final : public QObject {
    Q_OBJECT
  public:
    /// Takes SIGTERM and SIGHUP over for the life of the object (one at a time); without a
    /// socket pair they keep their default action, which ends the program.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The handlers are in place.
    bool active() const { return notifier_ != nullptr; }

  signals:
    /// SIGTERM or SIGHUP arrived (`number` is the signal's).
    void received(int number);

  private:
    void readpending();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quendrel::app
