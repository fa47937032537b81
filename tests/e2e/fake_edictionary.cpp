// A stand-in for an external e-dictionary, for the end-to-end test of the hand-over: it opens a
// top-level window with the given title and, for every WM_LOOKUPCLIPBOARD client message it
// receives, reads the CLIPBOARD as UTF-8 and appends one line to the log file:
// "<message number> <wparam> <lparam> <text>". Plain Xlib, so that it shares nothing with the
// program it tests.
// usage: fake_edictionary TITLE LOGFILE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

/// The clipboard's text, asked of its owner; empty when it offers none within the wait.
std::string clipboardtext(Display* display, Window window) {
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom target = XInternAtom(display, "FAKE_EDICTIONARY_TEXT", False);
    XConvertSelection(display, clipboard, utf8, target, window, CurrentTime);
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == SelectionNotify) break;
    }
    if (event.xselection.property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, target, 0, 65536, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fake_edictionary TITLE LOGFILE\n");
        return 2;
    }
    const char* title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fake_edictionary: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 240, 80, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
    XMapWindow(display, window);
    XFlush(display);

    const Atom lookup = XInternAtom(display, "WM_LOOKUPCLIPBOARD", False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != lookup) continue;
        const long number = event.xclient.data.l[0];
        const long wparam = event.xclient.data.l[1];
        const long lparam = event.xclient.data.l[2];
        const std::string text = clipboardtext(display, window);
        if (FILE* log = std::fopen(argv[2], "a")) {
            std::fprintf(log, "%ld %ld %ld %s\n", number, wparam, lparam, text.c_str());
            std::fclose(log);
        }
    }
}
