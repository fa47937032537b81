/*
 * Reads the desktop's selected text and frames it for the single-instance socket. selectionrequest
 * builds the header line "Quendrel selection N" followed by N bytes of UTF-8, capped at
 * maxselectionbytes. selectionrequestsize checks a received header line and returns N, so the
 * receiver knows how many bytes to wait for.
 */
#include "app/selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace quendrel::app {
namespace {

const QByteArray header = QByteArrayLiteral("Quendrel selection ");

}  // namespace

QString readselection() {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        const QString wlpaste = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
        if (!wlpaste.isEmpty()) {
            QProcess paste;
            paste.start(wlpaste, {QStringLiteral("--primary"), QStringLiteral("--no-newline"),
                                  QStringLiteral("--type"), QStringLiteral("text")});
            // wl-paste gets at most five seconds. A timeout, crash or non-zero exit falls through
            // to Qt's clipboard.
            if (paste.waitForFinished(5000) && paste.exitStatus() == QProcess::NormalExit &&
                paste.exitCode() == 0)
                return QString::fromUtf8(paste.readAllStandardOutput());
        }
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) return clipboard->text(QClipboard::Selection);
    return clipboard->text(QClipboard::Clipboard);
}

QByteArray selectionrequest(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > maxselectionbytes) {
        // Cut at a character's start, so that the text stays valid UTF-8.
        qsizetype end = maxselectionbytes;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
        // Continuation bytes have 10 in their top two bits. The cut moves back past them to the
        // lead byte, so a character that straddles the limit is dropped whole.
        bytes.truncate(end);
    }
    return header + QByteArray::number(bytes.size()) + '\n' + bytes;
}

std::optional<qsizetype> selectionrequestsize(const QByteArray& line) {
    if (!line.startsWith(header) || !line.endsWith('\n')) return std::nullopt;
    const QByteArray digits = line.mid(header.size(), line.size() - header.size() - 1);
    // At most eight digits keeps the number small enough to parse before it is checked against the
    // limit.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const qsizetype size = digits.toLongLong();
    if (size > maxselectionbytes) return std::nullopt;
    return size;
}

}  // namespace quendrel::app
