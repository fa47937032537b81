/*
 * Finds a window by its title and asks it to look up a word, with XCB requests on the X connection
 * Qt already holds. Small helpers each wrap one round trip (interning an atom, reading a property,
 * querying the window tree), and every reply is freed through a unique_ptr with std::free. The
 * constructor takes the connection and the first screen's root; when it fails, findwindow returns
 * 0 and lookupclipboard returns false.
 */
#include "platform/qt/x11edictionarylink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/qt/qtext.h"

namespace quendrel {

namespace {

// XCB replies are allocated with malloc and belong to the caller, so std::free is the deleter;
// early returns still release them.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

// With onlyifexists true the server creates nothing and answers XCB_ATOM_NONE for a name no client
// has interned; a failed request also gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name, bool onlyifexists = false) {
    const auto r = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyifexists, static_cast<std::uint16_t>(strlen(name)), name),
        nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::vector<char> bytes;
};

Property property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    Property p;
    // Titles and client lists are short: 64 KiB of 32-bit units is far more than enough.
    const auto r = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384), nullptr));
    if (!r) return p;
    p.type = r->type;
    const auto* data = static_cast<const char*>(xcb_get_property_value(r.get()));
    const int length = xcb_get_property_value_length(r.get());
    // The length is in bytes whatever the property's format: a 32-bit list of three windows gives
    // 12.
    if (length > 0) p.bytes.assign(data, data + length);
    return p;
}

std::vector<xcb_window_t> windows(const Property& p) {
    // Integer division drops a trailing partial entry (10 bytes give 2 windows); memcpy avoids
    // reading window ids straight from a char buffer that may not be aligned for them.
    std::vector<xcb_window_t> list(p.bytes.size() / sizeof(xcb_window_t));
    if (!list.empty()) std::memcpy(list.data(), p.bytes.data(), list.size() * sizeof(xcb_window_t));
    return list;
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window) {
    const auto r = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!r) return {};
    const xcb_window_t* first = xcb_query_tree_children(r.get());
    return {first, first + xcb_query_tree_children_length(r.get())};
}

}  // namespace

X11EDictionaryLink::X11EDictionaryLink() {
    // qGuiApp is null without a QGuiApplication, and nativeInterface returns null when Qt's
    // platform is not xcb (a Wayland session, for one).
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    connection_ = x11->connection();
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // A setup with no screens gives no root to search; clearing connection_ makes available()
    // false.
    if (screens.rem == 0) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
}

WindowId X11EDictionaryLink::findwindow(std::string_view title) {
    if (connection_ == nullptr) return 0;
    xcb_connection_t* c = connection_;
    const xcb_atom_t netwmname = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const QString wanted = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));

    // _NET_WM_NAME counts only when it is UTF8_STRING and non-empty; otherwise WM_NAME is read, as
    // UTF-8 if so typed and as Latin-1 otherwise. The comparison is exact and case-sensitive.
    const auto titled = [&](xcb_window_t window) {
        Property name = property(c, window, netwmname);
        QString text;
        if (name.type == utf8 && !name.bytes.empty()) {
            text = QString::fromUtf8(name.bytes.data(), static_cast<qsizetype>(name.bytes.size()));
        } else {
            name = property(c, window, XCB_ATOM_WM_NAME);
            if (name.bytes.empty()) return false;
            const auto size = static_cast<qsizetype>(name.bytes.size());
            text = name.type == utf8 ? QString::fromUtf8(name.bytes.data(), size)
                                     : QString::fromLatin1(name.bytes.data(), size);
        }
        return text == wanted;
    };

    // Passing true means that a missing atom is not created, so XCB_ATOM_NONE shows that no client
    // ever named a client list.
    const xcb_atom_t clientlist = atom(c, "_NET_CLIENT_LIST", true);
    if (clientlist != XCB_ATOM_NONE) {
        const std::vector<xcb_window_t> clients = windows(property(c, root_, clientlist));
        for (xcb_window_t window : clients)
            if (titled(window)) return window;
        // A non-empty client list is taken as complete: no match there returns 0 without walking
        // the tree. An absent or empty list falls through to the tree.
        if (!clients.empty()) return 0;
    }
    // No window manager list: the top-level windows are the root's children, or their children
    // where a window manager puts frames around them.
    std::vector<xcb_window_t> level = children(c, root_);
    // Breadth first, at most three levels below the root: every window of one level is tested
    // before any of the next, and the first match in that order wins.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t window : level) {
            if (titled(window)) return window;
            for (xcb_window_t child : children(c, window)) next.push_back(child);
        }
        level = std::move(next);
    }
    return 0;
}

bool X11EDictionaryLink::lookupclipboard(WindowId window, std::string_view word) {
    if (connection_ == nullptr || window == 0) return false;
    // The word must be on the clipboard before the message goes out, since the window reads it
    // from there on receipt.
    QGuiApplication::clipboard()->setText(toqstring(word), QClipboard::Clipboard);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 carries the data as five 32-bit words; the two not set here stay 0 from the
    // value-initialisation above.
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom(connection_, "WM_LOOKUPCLIPBOARD");
    message.data.data32[0] = WM_LOOKUPCLIPBOARD;
    message.data.data32[1] = 0;
    message.data.data32[2] = 0;
    const xcb_void_cookie_t cookie =
        xcb_send_event_checked(connection_, 0, static_cast<xcb_window_t>(window),
                               XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // Waiting for the check flushes the message and tells whether the window still exists.
    xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
    // An error, such as the window having been destroyed since findwindow, makes the hand-over
    // fail.
    const bool sent = error == nullptr;
    std::free(error);
    return sent;
}

}  // namespace quendrel
