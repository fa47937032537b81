/* Taking a selection from its owner over Xlib, whole: in one property, or in pieces by the
 * INCR protocol that owners use for text larger than one request may carry. Plain C, for the
 * hook library; its tests call it directly against a real X server. */
#ifndef QUENDREL_SELECTION_H
#define QUENDREL_SELECTION_H

#include <X11/Xlib.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Asks the owner of `selection` for it as `target` into `property` of `window` and waits for
 * it: up to `timeoutms` for the answer, and as long again for each further piece. `window` must
 * have PropertyChangeMask selected, so that no piece's notice is missed. Returns the bytes
 * (with a NUL after them, for the caller's convenience) and their number in `length`, or NULL
 * when the owner offered nothing, refused, stopped answering in the middle, or sent no text.
 * Of a selection longer than `maxbytes` the first `maxbytes` bytes are kept, cut back to the
 * start of a UTF-8 character; the rest is still taken from the owner, so that it finishes. */
unsigned char* quendrel_takeselection(Display* display, Window window, Atom selection, Atom target,
                                      Atom property, Time when, size_t maxbytes, int timeoutms,
                                      size_t* length);

#ifdef __cplusplus
}
#endif

#endif
