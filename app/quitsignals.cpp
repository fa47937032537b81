#include "app/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quendrel::app {

#ifndef _WIN32
namespace {

constexpr int handled[] = {SIGTERM, SIGHUP};

/// The write end for the handler; -1 while no QuitSignals exists.
volatile sig_atomic_t writeend = -1;

extern "C" void onsignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // Non-blocking: with the pair full the signal is pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(writeend, &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (writeend != -1) return;  // another object has them
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    writeend = fds_[1];
    struct sigaction action {};
    action.sa_handler = onsignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : handled) sigaction(number, &action, nullptr);
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readpending);
}

QuitSignals::~QuitSignals() {
    if (notifier_ == nullptr) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : handled) sigaction(number, &action, nullptr);
    writeend = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void QuitSignals::readpending() {
    char bytes[16];
    for (;;) {
        const ssize_t got = ::read(fds_[0], bytes, sizeof bytes);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) emit received(static_cast<unsigned char>(bytes[i]));
    }
}

#else
// Windows ends programs with window messages, which the window's close handling takes.
QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::readpending() {}
#endif

}  // namespace quendrel::app
