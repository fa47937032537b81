// Taking the PRIMARY selection as the hotkey library does, on a real X server (run it under
// xvfb-run): from an owner of our own that answers in one property or in INCR pieces of a chosen
// size, that stops in the middle or refuses, and from xclip, which serves large selections in
// INCR pieces.
#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "hook/hookrec.h"
#include "hook/selection.h"

extern char** environ;

namespace {

/// How an owner answers.
struct Serving {
    std::size_t piece = 0;  ///< INCR pieces of this many bytes; 0: all in one property
    int stopafter = -1;     ///< stop answering after this many pieces (-1: never)
    bool refuse = false;    ///< answer that the target cannot be had
};

/// Owns PRIMARY on a display connection of its own and answers requests for UTF8_STRING from a
/// thread, as another program would.
class Owner {
  public:
    Owner(std::string text, Serving serving) : text_(std::move(text)), serving_(serving) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        incr_ = XInternAtom(display_, "INCR", False);
        XSetSelectionOwner(display_, XA_PRIMARY, window_, CurrentTime);
        XSync(display_, False);
        owns_ = XGetSelectionOwner(display_, XA_PRIMARY) == window_;
        thread_ = std::thread([this] { serve(); });
    }
    ~Owner() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    bool owns() const { return owns_; }

  private:
    void serve() {
        std::size_t sent = 0;
        int pieces = 0;
        bool sending = false;  // an INCR transfer is under way
        Window requestor = None;
        Atom property = None;
        while (!stop_) {
            if (XPending(display_) == 0) {
                pollfd fd{ConnectionNumber(display_), POLLIN, 0};
                poll(&fd, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.time = request.time;
                reply.xselection.property = None;
                if (!serving_.refuse && request.target == utf8_) {
                    if (serving_.piece == 0) {
                        XChangeProperty(display_, request.requestor, request.property, utf8_, 8,
                                        PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(text_.data()),
                                        static_cast<int>(text_.size()));
                    } else {
                        // The requestor's deletions of the property ask for the pieces.
                        XSelectInput(display_, request.requestor, PropertyChangeMask);
                        const long size = static_cast<long>(text_.size());
                        XChangeProperty(display_, request.requestor, request.property, incr_, 32,
                                        PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(&size), 1);
                        sending = true;
                        sent = 0;
                        pieces = 0;
                        requestor = request.requestor;
                        property = request.property;
                    }
                    reply.xselection.property = request.property;
                }
                XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
                XFlush(display_);
            } else if (event.type == PropertyNotify && sending &&
                       event.xproperty.window == requestor && event.xproperty.atom == property &&
                       event.xproperty.state == PropertyDelete) {
                if (pieces == serving_.stopafter) {
                    sending = false;  // gone quiet in the middle
                    continue;
                }
                const std::size_t n = std::min(serving_.piece, text_.size() - sent);
                XChangeProperty(display_, requestor, property, utf8_, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data() + sent),
                                static_cast<int>(n));
                XFlush(display_);
                sent += n;
                ++pieces;
                if (n == 0) sending = false;  // the piece of no bytes ends it
            }
        }
    }

    std::string text_;
    Serving serving_;
    Display* display_ = nullptr;
    Window window_ = None;
    Atom utf8_ = None, incr_ = None;
    bool owns_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

/// The keyboard-hook library as the program loads it: its record and its start and stop.
struct HookLibrary {
    void* handle = dlopen(QUENDREL_HOOK_LIBRARY, RTLD_NOW);
    hookrec* record = nullptr;
    void (*start)() = nullptr;
    void (*stop)() = nullptr;

    HookLibrary() {
        if (handle == nullptr) return;
        if (auto* get = reinterpret_cast<hookrec* (*)()>(dlsym(handle, "GETHOOKRECPOINTER")))
            record = get();
        start = reinterpret_cast<void (*)()>(dlsym(handle, "STARTKEYBOARDHOOK"));
        stop = reinterpret_cast<void (*)()>(dlsym(handle, "STOPKEYBOARDHOOK"));
    }
    ~HookLibrary() {
        if (stop != nullptr) stop();  // its thread must end before its code goes (idempotent)
        if (handle != nullptr) dlclose(handle);
    }
    HookLibrary(const HookLibrary&) = delete;
    HookLibrary& operator=(const HookLibrary&) = delete;
    bool loaded() const { return record != nullptr && start != nullptr && stop != nullptr; }
};

/// The requesting side: a window of its own with PropertyChangeMask, as the library has.
class SelectionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XInitThreads(); }
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, window_, PropertyChangeMask);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        property_ = XInternAtom(display_, "QUENDREL_SELECTION", False);
    }
    void TearDown() override {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    struct Taken {
        bool some = false;
        std::string text;
        double seconds = 0;
    };
    Taken take(std::size_t maxbytes = 8u << 20, int timeoutms = 2000) {
        std::size_t length = 0;
        const auto start = std::chrono::steady_clock::now();
        unsigned char* bytes =
            quendrel_takeselection(display_, window_, XA_PRIMARY, utf8_, property_, CurrentTime,
                                   maxbytes, timeoutms, &length);
        Taken taken;
        taken.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (bytes != nullptr) {
            taken.some = true;
            taken.text.assign(reinterpret_cast<char*>(bytes), length);
            EXPECT_EQ(bytes[length], 0);
            std::free(bytes);
        }
        return taken;
    }

    Display* display_ = nullptr;
    Window window_ = None;
    Atom utf8_ = None, property_ = None;
};

/// `n` bytes of German text with umlauts, so that pieces and limits fall inside characters.
std::string germantext(std::size_t n) {
    const std::string sentence = "Der Bär läuft über die Straße, größer als gestern. ";
    std::string text;
    while (text.size() < n) text += sentence;
    text.resize(n);
    while (static_cast<unsigned char>(text.back()) >= 0x80) text.pop_back();  // whole characters
    return text;
}

TEST_F(SelectionTest, ArrivesWholeInOnePropertyOrInPieces) {
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t piece;
    };
    const Case cases[] = {
        {"small, in one property", 1000, 0},
        {"1 MB in one property", 1u << 20, 0},
        {"300 KB in pieces of 4,000 bytes", 300000, 4000},
        {"pieces of 1,001 bytes, cut inside characters", 50000, 1001},
        {"2 MB in pieces of 64 KB", 2u << 20, 65536},
        {"a text smaller than one piece", 500, 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = germantext(c.size);
        Owner owner(text, Serving{c.piece});
        ASSERT_TRUE(owner.owns());
        const Taken taken = take();
        ASSERT_TRUE(taken.some);
        EXPECT_EQ(taken.text.size(), text.size());
        EXPECT_TRUE(taken.text == text);
    }
}

TEST_F(SelectionTest, ALargerSelectionKeepsWholeCharactersUpToTheLimit) {
    const std::string text = germantext(2u << 20);
    for (std::size_t piece : {std::size_t{0}, std::size_t{65536}}) {
        SCOPED_TRACE(piece);
        for (std::size_t limit : {std::size_t{100000}, std::size_t{100001}, std::size_t{100002}}) {
            Owner owner(text, Serving{piece});
            ASSERT_TRUE(owner.owns());
            const Taken taken = take(limit);
            ASSERT_TRUE(taken.some);
            EXPECT_LE(taken.text.size(), limit);
            EXPECT_GE(taken.text.size() + 1, limit);  // ä and ß are two bytes
            EXPECT_EQ(taken.text, text.substr(0, taken.text.size()));
            EXPECT_NE(static_cast<unsigned char>(text[taken.text.size()]) & 0xC0, 0x80)
                << "cut inside a character";
        }
        // The owner was allowed to finish: the next request is answered at once.
        Owner owner(germantext(100), Serving{piece});
        EXPECT_EQ(take().text, germantext(100));
    }
}

TEST_F(SelectionTest, NothingWhenTheOwnerRefusesOrStopsInTheMiddle) {
    {
        Owner owner(germantext(100), Serving{0, -1, true});
        ASSERT_TRUE(owner.owns());
        EXPECT_FALSE(take().some);
    }
    {
        Owner owner(germantext(100000), Serving{4000, 3});
        ASSERT_TRUE(owner.owns());
        const Taken taken = take(8u << 20, 500);
        EXPECT_FALSE(taken.some) << "a part was taken for the whole";
        EXPECT_LT(taken.seconds, 5);
    }
    {
        // Nobody owns the selection.
        XSetSelectionOwner(display_, XA_PRIMARY, None, CurrentTime);
        XSync(display_, False);
        EXPECT_FALSE(take(8u << 20, 500).some);
    }
    // What the quiet owner left does not spoil the next transfer.
    const std::string text = germantext(300000);
    Owner owner(text, Serving{4000});
    EXPECT_TRUE(take().text == text);
}

TEST_F(SelectionTest, FromXclip) {
    const char* xclip = "/usr/bin/xclip";
    if (access(xclip, X_OK) != 0) GTEST_SKIP() << "xclip is not installed";
    const std::string text = germantext(2u << 20);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quendrel-selection-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary) << text;
    // xclip answers one request in the foreground, in INCR pieces for a text of this size.
    const std::string path = file.string();
    const char* argv[] = {"xclip",   "-quiet", "-loops",     "1",    "-selection",
                          "primary", "-i",     path.c_str(), nullptr};
    XSetSelectionOwner(display_, XA_PRIMARY, None, CurrentTime);
    XSync(display_, False);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, xclip, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    for (int i = 0; i < 500 && XGetSelectionOwner(display_, XA_PRIMARY) == None; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Taken taken = take();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove(file);
    ASSERT_TRUE(taken.some);
    EXPECT_EQ(taken.text.size(), text.size());
    EXPECT_TRUE(taken.text == text);
}

TEST_F(SelectionTest, TheHotkeyLibraryOffersALargeSelectionWhole) {
    // The library itself: Shift-Ctrl-G (pressed by xdotool) takes 2 MB from an owner that sends
    // them in pieces, offers them on the CLIPBOARD and tells the target window so.
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
    HookLibrary hook;
    ASSERT_TRUE(hook.loaded()) << dlerror();
    hookrec* record = hook.record;
    record->targetwindow = static_cast<uint32_t>(window_);
    hook.start();
    ASSERT_NE(record->hookactive, 0) << "Shift-Ctrl-G could not be grabbed";

    const std::string text = germantext(2u << 20);
    {
        Owner owner(text, Serving{65536});
        ASSERT_TRUE(owner.owns());
        ASSERT_EQ(std::system("xdotool key shift+ctrl+g"), 0);
        const Atom ready = XInternAtom(display_, WM_SELECTIONREADY_NAME, False);
        XEvent event{};
        bool told = false;
        for (int waited = 0; waited < 15000 && !told; waited += 10) {
            while (!told && XCheckTypedWindowEvent(display_, window_, ClientMessage, &event))
                told = event.xclient.message_type == ready;
            if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(told) << "no WM_SELECTIONREADY";
        EXPECT_EQ(event.xclient.data.l[0], WM_SELECTIONREADY);
        EXPECT_EQ(event.xclient.data.l[1], 1) << "nothing taken";
    }
    std::size_t length = 0;
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    unsigned char* offered = quendrel_takeselection(display_, window_, clipboard, utf8_, property_,
                                                    CurrentTime, 8u << 20, 5000, &length);
    hook.stop();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(length, text.size());
    EXPECT_TRUE(std::string(reinterpret_cast<char*>(offered), length) == text);
    std::free(offered);
}

TEST_F(SelectionTest, TheHotkeyLibraryOutlivesItsXServer) {
    // The X server of the library's connection ends (a session's end): the library's thread ends
    // quietly and leaves ending the program to the program, instead of ending it from its thread.
    int number = 90;
    while (number < 200 && access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0)
        ++number;
    const std::string name = ":" + std::to_string(number);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0",
              "320x240x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int waited = 0; waited < 10000 && access(socket.c_str(), F_OK) != 0; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    HookLibrary hook;
    ASSERT_TRUE(hook.loaded()) << dlerror();
    hookrec* record = hook.record;
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", name.c_str(), 1);
    hook.start();
    setenv("DISPLAY", display.c_str(), 1);
    const bool started = record->hookactive != 0;
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    // Time for the thread to notice; had it ended the process, this test would not go on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    hook.stop();
    EXPECT_TRUE(started) << "Shift-Ctrl-G could not be grabbed on the new server";
}

}  // namespace
