// What the widget tests share: a scratch program directory with a small dictionary, an
// in-memory settings key, scripted message boxes, and the main window built on them.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "dictionary/tables.h"
#include "dictionary/wordsfile.h"
#include "engine/enginestate.h"
#include "filesizelimit.h"
#include "platform/memory/memorysettingsstore.h"
#include "settings/settings.h"
#include "testsupport.h"
#include "ui/mainform.h"

namespace quendrel::test {

/// The dictionary of the widget tests (UTF-8; written to words.dat in CP1252).
inline Entries smalldictionary() {
    Entries e = {
        {"der", "the"},
        {"Hund", "dog"},
        {"ist", "is"},
        {"im", "in the"},
        {"Haus", "house (building, home)"},
        {"gut", "good"},
        {"Tag", "day"},
        {"guten", "good"},
        {"die", "the"},
        {"Katze", "cat"},
        {"und", "and"},
        {"schläft", "sleeps"},
    };
    for (auto& [g, m] : e) {
        g = cp(g);
        m = cp(m);
    }
    std::sort(e.begin(), e.end(),
              [](const auto& a, const auto& b) { return comparebytes(a.first, b.first) < 0; });
    return e;
}

inline void writebytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WindowFixture {
  public:
    WindowFixture() {
        resetstore();
        resetsettings();
        resetengine();
        std::vector<wordrectype> entries;
        for (const auto& [g, m] : smalldictionary()) entries.push_back({g, m});
        writebytes(file("words.dat"), encodewordsdb(entries));
        writebytes(file("phrases.txt"), "");
        key.keyexists = false;
        // The scratch program directory has no hotkey library.
        settings.HotKey = false;
    }

    std::string dir() const { return programdir.path().toStdString(); }
    std::string file(std::string_view name) const { return dir() + "/" + std::string(name); }

    /// Builds the window (the whole start-up of the window) and shows it unless told not to.
    ui::TTranslate& open(bool show = true) {
        window = std::make_unique<ui::TTranslate>(
            ui::WindowServices{.key = key, .messages = messages, .programdir = dir()});
        if (show) {
            window->show();
            QApplication::processEvents();
        }
        return *window;
    }
    /// Destroys the window as the program's end does (the settings are stored).
    void destroy() { window.reset(); }

    QTemporaryDir programdir;
    MemorySettingsStore key;
    RecordingMessages messages;
    std::unique_ptr<ui::TTranslate> window;
};

/// Runs `act` on the next modal window that opens, from inside its event loop.
inline void onnextmodal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

}  // namespace quendrel::test
