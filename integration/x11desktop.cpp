/*
 * Ties the main window to the X server through Qt's own xcb connection: SelectionReadyFilter picks
 * the hook library's client message out of the native events, x11windowid gives the window id the
 * library sends to, and forceforeground adds a _NET_ACTIVE_WINDOW request to Qt's activation. Off
 * the xcb platform the connection is null, so the filter never matches, x11windowid gives 0 and
 * forceforeground uses Qt alone.
 */
#include "integration/x11desktop.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "hook/hookrec.h"

namespace quendrel {
namespace {

xcb_connection_t* x11connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::uint32_t internatom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    // An atom of 0 is what the filter reads as no X11, so a failed lookup disables it.
    if (reply == nullptr) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

SelectionReadyFilter::SelectionReadyFilter(QWidget* window, std::function<void(bool)> onready)
    : window_(window), onready_(std::move(onready)) {
    // Off X11 atom_ stays 0 and nativeEventFilter returns false for every event.
    if (xcb_connection_t* c = x11connection()) atom_ = internatom(c, WM_SELECTIONREADY_NAME);
}

bool SelectionReadyFilter::nativeEventFilter(const QByteArray& type, void* message,
                                             qintptr* /*result*/) {
    if (atom_ == 0 || type != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent with SendEvent, as the library's are; masking it lets them
    // match.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != atom_ || client->format != 32 ||
        client->window != static_cast<xcb_window_t>(window_->winId()))
        return false;
    // The library's second data word is nonzero when the selection was captured.
    const bool captured = client->data.data32[1] != 0;
    // Handled as a posted message: after the event that brought it, from the event loop.
    QTimer::singleShot(0, window_, [this, captured] { onready_(captured); });
    // Returning true keeps Qt from handling the message any further.
    return true;
}

std::uint32_t x11windowid(QWidget* window) {
    if (x11connection() == nullptr) return 0;
    return static_cast<std::uint32_t>(window->winId());
}

bool forceforeground(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
    if (window->isActiveWindow()) return true;
    window->show();
    window->raise();
    window->activateWindow();
    if (xcb_connection_t* c = x11connection()) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window->winId());
        event.type = internatom(c, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;  // source: a pager or task bar, acting for the user
        event.data.data32[1] = XCB_CURRENT_TIME;
        // The root window of the connection's first screen, where the window manager takes
        // requests through substructure redirect.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c);
    }
    // The request is asynchronous, so false here only means the window was not yet active when
    // asked.
    return window->isActiveWindow();
}

}  // namespace quendrel
