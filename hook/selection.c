/* Taking a selection whole, in one property or by the INCR protocol (see selection.h). */
#include "selection.h"

#include <X11/Xatom.h>

#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long nowms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* Waits for an event of `type` on `window`, up to the deadline. Other events stay queued. */
static int waitevent(Display* display, Window window, int type, XEvent* event, long long deadline) {
    for (;;) {
        if (XCheckTypedWindowEvent(display, window, type, event)) return 1;
        long long left = deadline - nowms();
        if (left <= 0) return 0;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, (int)left);
    }
}

/* The bytes taken so far. */
struct received {
    unsigned char* bytes;
    size_t length;
    size_t max;
    int full;   /* the limit was reached: further bytes are dropped */
    int failed; /* memory ran out */
};

static void append(struct received* r, const unsigned char* data, size_t n) {
    if (r->full || r->failed || n == 0) return;
    if (n > r->max - r->length) {
        n = r->max - r->length;
        /* data[n] is the first byte left out: keep no part of its character */
        while (n > 0 && (data[n] & 0xC0) == 0x80) --n;
        r->full = 1;
    }
    unsigned char* grown = realloc(r->bytes, r->length + n + 1);
    if (grown == NULL) {
        r->failed = 1;
        return;
    }
    memcpy(grown + r->length, data, n);
    r->length += n;
    grown[r->length] = 0;
    r->bytes = grown;
}

/* Reads the property and deletes it, which tells an INCR owner to send the next piece. `type`
 * is None when there is no such property; `items` is the number of items it held. Text (items
 * of 8 bits) goes into `r`. */
static int readproperty(Display* display, Window window, Atom property, Atom incr,
                        struct received* r, Atom* type, unsigned long* items) {
    int format = 0;
    unsigned long after = 0;
    unsigned char* data = NULL;
    *items = 0;
    /* Enough for all that is kept; a larger value loses only what is dropped anyway. */
    long want = (long)(r->max / 4 + 1);
    if (XGetWindowProperty(display, window, property, 0, want, True, AnyPropertyType, type, &format,
                           items, &after, &data) != Success)
        return 0;
    /* Only a property read to its end is deleted with the reading. */
    if (after > 0) XDeleteProperty(display, window, property);
    if (*type != None && *type != incr && format == 8) append(r, data, *items);
    if (data != NULL) XFree(data);
    return 1;
}

unsigned char* quendrel_takeselection(Display* display, Window window, Atom selection, Atom target,
                                      Atom property, Time when, size_t maxbytes, int timeoutms,
                                      size_t* length) {
    Atom incr = XInternAtom(display, "INCR", False);
    struct received r = {NULL, 0, maxbytes, 0, 0};
    XEvent event;
    Atom type = None;
    unsigned long items = 0;
    *length = 0;

    /* A piece left over from a transfer that was given up is not this one's. */
    XDeleteProperty(display, window, property);
    XConvertSelection(display, selection, target, property, window, when);
    XFlush(display);
    do {
        if (!waitevent(display, window, SelectionNotify, &event, nowms() + timeoutms)) return NULL;
    } while (event.xselection.selection != selection);
    if (event.xselection.property == None) return NULL; /* refused, or nothing selected */
    if (!readproperty(display, window, property, incr, &r, &type, &items)) goto failed;

    if (type == incr) {
        /* In pieces: reading (and so deleting) the INCR property asked for the first; each piece
         * comes as a new value of the property, and reading it asks for the next. A piece of no
         * bytes ends the transfer. The notice of the INCR property itself came before the
         * answer, and a notice may come after its piece was read with an earlier one: a notice
         * that finds no property is passed over. */
        for (;;) {
            long long deadline = nowms() + timeoutms;
            int notice = 0;
            while (waitevent(display, window, PropertyNotify, &event, deadline)) {
                if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue) {
                    notice = 1;
                    break;
                }
            }
            if (!notice) goto failed; /* the owner stopped in the middle */
            if (!readproperty(display, window, property, incr, &r, &type, &items)) goto failed;
            if (type == None) continue;
            if (items == 0) break;
        }
    } else if (type == None) {
        goto failed;
    }
    if (r.failed || r.length == 0) goto failed;
    *length = r.length;
    return r.bytes;

failed:
    free(r.bytes);
    return NULL;
}
