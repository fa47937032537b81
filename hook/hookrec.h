/* The record that the keyboard-hook library shares with the translator, and the library's
 * three exports. Plain C, so that the library needs nothing but Xlib. The translator relies on
 * the first four 32-bit fields at fixed offsets; the library may keep more after them. */
#ifndef QUENDREL_HOOKREC_H
#define QUENDREL_HOOKREC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The client message the library sends to `targetwindow` when a selection has been taken:
 * its type is the atom of this name, data.l[0] holds the number, data.l[1] is 1 when text was
 * put on the clipboard and 0 when there was none to take. */
#define WM_SELECTIONREADY 0x8190
#define WM_SELECTIONREADY_NAME "WM_SELECTIONREADY"

typedef struct hookrec {
    int32_t hookactive;    /* non-zero while Shift-Ctrl-G is grabbed */
    int32_t reserved4;     /* not used by the translator */
    uint32_t targetwindow; /* the translator's main window (an X11 window id) */
    int32_t reserved12;    /* cleared by the translator before starting */
} hookrec;

#if defined(_WIN32)
#define QUENDREL_HOOK_EXPORT __declspec(dllexport)
#else
#define QUENDREL_HOOK_EXPORT __attribute__((visibility("default")))
#endif

/* The address of the record; it stays valid while the library is loaded. */
QUENDREL_HOOK_EXPORT hookrec* GETHOOKRECPOINTER(void);
/* Grabs Shift-Ctrl-G and watches for it; `hookactive` is non-zero afterwards when that worked. */
QUENDREL_HOOK_EXPORT void STARTKEYBOARDHOOK(void);
/* Lets the key go and ends the watching; afterwards the library can be unloaded. */
QUENDREL_HOOK_EXPORT void STOPKEYBOARDHOOK(void);

#ifdef __cplusplus
}
#endif

#endif
