/* libquendrelhook.so: the Shift-Ctrl-G hotkey for the translator, on X11.
 *
 * STARTKEYBOARDHOOK opens a display connection of the library's own, grabs Shift-Ctrl-G on the
 * root window (with every combination of Num Lock and Caps Lock) and hands the connection to a
 * thread that waits for the key. On the key the thread asks the owner of the PRIMARY selection
 * (the text selected in the other program) for it as UTF-8 (selection.c, in pieces when it is
 * large), offers that text on the CLIPBOARD, and sends the client message WM_SELECTIONREADY to
 * the translator's window. The thread keeps answering requests for the CLIPBOARD until another
 * program takes it over or the hook stops. STOPKEYBOARDHOOK wakes the thread through a pipe,
 * which lets the key go and closes the connection. Only the thread touches the connection after
 * the start. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "hookrec.h"
#include "selection.h"

/* The most text taken from a selection: two million characters of up to four bytes. */
#define MAX_SELECTION_BYTES (8u * 1024u * 1024u)
/* How long the owner of the selection may take to answer, and to send each further piece. */
#define SELECTION_TIMEOUT_MS 2000

static hookrec record;

static struct {
    int running;
    pthread_t thread;
    int wake[2];
    Display* display;
    Window root;
    Window window; /* ours: receives the selection and owns the CLIPBOARD */
    KeyCode key;
    unsigned int numlock;
    Atom clipboard, utf8, targets, text, property, ready;
    unsigned char* offered; /* what the CLIPBOARD holds while we own it */
    size_t offeredlength;
} hook;

static int graberror;

static int traperror(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    graberror = 1;
    return 0;
}

static unsigned int numlockmask(Display* display) {
    unsigned int mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    KeyCode numlock = XKeysymToKeycode(display, XK_Num_Lock);
    if (map == NULL) return 0;
    for (int modifier = 0; modifier < 8 && numlock != 0; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[modifier * map->max_keypermod + k] == numlock)
                mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
}

/* The four modifier states that all mean Shift-Ctrl-G. */
static unsigned int variant(int i) {
    unsigned int extra = 0;
    if (i & 1) extra |= LockMask;
    if (i & 2) extra |= hook.numlock;
    return ShiftMask | ControlMask | extra;
}

static void ungrab(void) {
    for (int i = 0; i < 4; ++i) XUngrabKey(hook.display, hook.key, variant(i), hook.root);
}

static void answerrequest(const XSelectionRequestEvent* request) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request->display;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;
    /* Old clients name no property: the target's name stands for it. */
    Atom property = request->property != None ? request->property : request->target;

    if (request->selection == hook.clipboard && hook.offered != NULL) {
        if (request->target == hook.targets) {
            Atom offered[] = {hook.targets, hook.utf8, hook.text, XA_STRING};
            XChangeProperty(hook.display, request->requestor, property, XA_ATOM, 32,
                            PropModeReplace, (unsigned char*)offered, 4);
            reply.xselection.property = property;
        } else if (request->target == hook.utf8 || request->target == hook.text) {
            XChangeProperty(hook.display, request->requestor, property, hook.utf8, 8,
                            PropModeReplace, hook.offered, (int)hook.offeredlength);
            reply.xselection.property = property;
        } else if (request->target == XA_STRING) {
            /* Latin-1: characters beyond it become a question mark. */
            unsigned char* latin = malloc(hook.offeredlength + 1);
            size_t n = 0;
            if (latin != NULL) {
                for (size_t i = 0; i < hook.offeredlength; ++i) {
                    unsigned char c = hook.offered[i];
                    if (c < 0x80) {
                        latin[n++] = c;
                    } else if ((c & 0xE0) == 0xC0 && i + 1 < hook.offeredlength) {
                        unsigned int code = ((c & 0x1Fu) << 6) | (hook.offered[i + 1] & 0x3Fu);
                        latin[n++] = code < 0x100 ? (unsigned char)code : '?';
                        ++i;
                    } else if ((c & 0xC0) != 0x80) {
                        latin[n++] = '?';
                    }
                }
                XChangeProperty(hook.display, request->requestor, property, XA_STRING, 8,
                                PropModeReplace, latin, (int)n);
                free(latin);
                reply.xselection.property = property;
            }
        }
    }
    XSendEvent(hook.display, request->requestor, False, NoEventMask, &reply);
    XFlush(hook.display);
}

static void dropoffer(void) {
    free(hook.offered);
    hook.offered = NULL;
    hook.offeredlength = 0;
}

static void sendready(int captured) {
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = (Window)record.targetwindow;
    message.xclient.message_type = hook.ready;
    message.xclient.format = 32;
    message.xclient.data.l[0] = WM_SELECTIONREADY;
    message.xclient.data.l[1] = captured;
    XSendEvent(hook.display, (Window)record.targetwindow, False, NoEventMask, &message);
    XFlush(hook.display);
}

static void capture(Time when) {
    size_t length = 0;
    unsigned char* text =
        quendrel_takeselection(hook.display, hook.window, XA_PRIMARY, hook.utf8, hook.property,
                               when, MAX_SELECTION_BYTES, SELECTION_TIMEOUT_MS, &length);
    int captured = 0;
    if (text != NULL) {
        dropoffer();
        hook.offered = text;
        hook.offeredlength = length;
        XSetSelectionOwner(hook.display, hook.clipboard, hook.window, when);
        captured = XGetSelectionOwner(hook.display, hook.clipboard) == hook.window;
        if (!captured) dropoffer();
    }
    /* With nothing selected the CLIPBOARD keeps what it had; the message says so. */
    sendready(captured);
}

static void handle(XEvent* event) {
    switch (event->type) {
        case KeyPress: {
            unsigned int state = event->xkey.state & ~(LockMask | hook.numlock);
            if (event->xkey.keycode == hook.key && state == (ShiftMask | ControlMask))
                capture(event->xkey.time);
            break;
        }
        case SelectionRequest:
            answerrequest(&event->xselectionrequest);
            break;
        case SelectionClear:
            if (event->xselectionclear.selection == hook.clipboard) dropoffer();
            break;
        default:
            break;
    }
}

/* Where the watch goes when the X server is gone. Xlib's own answer is to end the process, which
 * the window's connection does at the same moment from its thread: two exits at once run the
 * exit handlers twice. The watch ends on its own instead and leaves the ending to the window. */
static jmp_buf lostserver;

static void serverlost(Display* display, void* unused) {
    (void)display;
    (void)unused;
    longjmp(lostserver, 1);
}

/* Xlib's handler of a lost server is one for the whole process, and its default ends the process
 * at once: for the library's own connection it gives way to serverlost; other connections keep
 * the handler they had. */
static int (*otherlost)(Display*) = NULL;

static int lostconnection(Display* display) {
    if (display != hook.display && otherlost != NULL) return otherlost(display);
    return 0;
}

static void* watch(void* unused) {
    (void)unused;
    if (setjmp(lostserver) != 0) {
        /* The connection is broken: nothing more can be sent on it, not even its closing. */
        hook.display = NULL;
        return NULL;
    }
    XSetIOErrorExitHandler(hook.display, serverlost, NULL);
    struct pollfd fds[2] = {{ConnectionNumber(hook.display), POLLIN, 0}, {hook.wake[0], POLLIN, 0}};
    for (;;) {
        while (XPending(hook.display) > 0) {
            XEvent event;
            XNextEvent(hook.display, &event);
            handle(&event);
        }
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[1].revents != 0) break;
    }
    ungrab();
    XDestroyWindow(hook.display, hook.window);
    XCloseDisplay(hook.display);
    hook.display = NULL;
    dropoffer();
    return NULL;
}

hookrec* GETHOOKRECPOINTER(void) {
    return &record;
}

void STARTKEYBOARDHOOK(void) {
    if (hook.running) return; /* already watching: a second grab would fail */
    record.hookactive = 0;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) return;
    hook.display = display;
    hook.root = DefaultRootWindow(display);
    hook.key = XKeysymToKeycode(display, XK_g);
    hook.numlock = numlockmask(display);
    hook.clipboard = XInternAtom(display, "CLIPBOARD", False);
    hook.utf8 = XInternAtom(display, "UTF8_STRING", False);
    hook.targets = XInternAtom(display, "TARGETS", False);
    hook.text = XInternAtom(display, "TEXT", False);
    hook.property = XInternAtom(display, "QUENDREL_SELECTION", False);
    hook.ready = XInternAtom(display, WM_SELECTIONREADY_NAME, False);
    hook.window = XCreateSimpleWindow(display, hook.root, -10, -10, 1, 1, 0, 0, 0);
    /* Before any request: the pieces of a large selection are announced by property notices. */
    XSelectInput(display, hook.window, PropertyChangeMask);

    /* A key that another program has grabbed fails with an error, which the handler notes
     * for this connection's requests only while it is installed. */
    graberror = hook.key == 0;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(traperror);
    for (int i = 0; i < 4 && !graberror; ++i)
        XGrabKey(display, hook.key, variant(i), hook.root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (graberror || pipe(hook.wake) != 0) {
        if (hook.key != 0) ungrab();
        XDestroyWindow(display, hook.window);
        XCloseDisplay(display);
        hook.display = NULL;
        return;
    }
    fcntl(hook.wake[0], F_SETFD, FD_CLOEXEC);
    fcntl(hook.wake[1], F_SETFD, FD_CLOEXEC);
    {
        int (*previous)(Display*) = XSetIOErrorHandler(lostconnection);
        if (previous != lostconnection) otherlost = previous;
    }
    if (pthread_create(&hook.thread, NULL, watch, NULL) != 0) {
        ungrab();
        XDestroyWindow(display, hook.window);
        XCloseDisplay(display);
        hook.display = NULL;
        close(hook.wake[0]);
        close(hook.wake[1]);
        return;
    }
    hook.running = 1;
    record.hookactive = 1;
}

void STOPKEYBOARDHOOK(void) {
    if (!hook.running) return;
    ssize_t written;
    do written = write(hook.wake[1], "x", 1);
    while (written < 0 && errno == EINTR);
    pthread_join(hook.thread, NULL);
    close(hook.wake[0]);
    close(hook.wake[1]);
    hook.running = 0;
    record.hookactive = 0;
}
