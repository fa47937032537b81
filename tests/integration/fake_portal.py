#!/usr/bin/python3
"""A stand-in for the desktop's global-shortcuts portal, on the bus of DBUS_SESSION_BUS_ADDRESS.

Usage: fake_portal.py MODE. It owns org.freedesktop.portal.Desktop, prints one JSON line per
event on standard output ("ready" first, then every call it receives) and answers as MODE says:

  normal          answers each request with a Response after the method's reply, then reports
                  presses: one from another connection, one for another session, one of another
                  shortcut, and the real one
  manual          answers as normal, and reports a press of the bound shortcut on each SIGUSR1
  early           sends each Response before the method's reply
  renamed         ignores handle_token and answers on a request path of its own, a little later
  no-shortcuts    the interface is not offered (no version property)
  session-failed  CreateSession fails with an error
  session-refused CreateSession's Response says 2 (failed)
  bind-cancelled  BindShortcuts' Response says 1 (the user cancelled)
  bind-declined   BindShortcuts' Response is 0 but lists no shortcut
"""

import json
import signal
import sys

import dbus
import dbus.bus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
MODE = sys.argv[1]


def report(event, **details):
    print(json.dumps(dict(event=event, **details)), flush=True)


def plain(value):
    """D-Bus values as JSON ones."""
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Boolean, bool)):
        return bool(value)
    return int(value)


def sender_part(sender):
    return sender.lstrip(":").replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        report("Close", session=self.__dbus_object_path__)


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.requests = 0
        self.bound = None

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        report("Get", interface=interface, name=name)
        if interface != SHORTCUTS or name != "version" or MODE == "no-shortcuts":
            raise dbus.exceptions.DBusException(
                "No such property", name="org.freedesktop.DBus.Error.InvalidArgs")
        return dbus.UInt32(1, variant_level=1)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        report("CreateSession", options=plain(options))
        if MODE == "session-failed":
            raise dbus.exceptions.DBusException("No sessions today",
                                                name="org.freedesktop.portal.Error.Failed")
        session = "%s/session/%s/%s" % (PATH, sender_part(sender), options["session_handle_token"])
        Session(self.bus, session)
        code = 2 if MODE == "session-refused" else 0
        # The portal types session_handle as a string.
        return self.answer(sender, options, code, {"session_handle": dbus.String(session)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender):
        report("BindShortcuts", session=str(session), shortcuts=plain(shortcuts),
               parent=str(parent), options=plain(options))
        code = 1 if MODE == "bind-cancelled" else 0
        bound = dbus.Array([], signature="(sa{sv})")
        if MODE != "bind-declined":
            bound = dbus.Array([dbus.Struct((shortcut_id, {
                "description": properties["description"],
                "trigger_description": dbus.String("Shift+Ctrl+G"),
            }), signature="sa{sv}") for shortcut_id, properties in shortcuts],
                               signature="(sa{sv})")
        path = self.answer(sender, options, code, {"shortcuts": bound})
        if code == 0:
            self.bound = (str(session), str(shortcuts[0][0]))
            if MODE in ("normal", "early", "renamed"):
                GLib.timeout_add(300, self.press, *self.bound)
        return path

    def answer(self, sender, options, code, results):
        """The request object for a call, and its Response as the mode says."""
        self.requests += 1
        if MODE == "renamed":
            path = "%s/request/legacy/r%d" % (PATH, self.requests)
        else:
            path = "%s/request/%s/%s" % (PATH, sender_part(sender), options["handle_token"])
        request = Request(self.bus, path)

        def respond():
            report("Response", path=path, code=code)
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            return False

        if MODE == "early":
            respond()
        else:
            GLib.timeout_add(200 if MODE == "renamed" else 20, respond)
        return dbus.ObjectPath(path)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    def press(self, session, shortcut_id):
        # A press sent by a program that is not the portal, at the portal's path.
        Intruder(intruder_bus, PATH).Activated(dbus.ObjectPath(session), shortcut_id,
                                               dbus.UInt64(1), {})
        intruder_bus.flush()
        self.Activated(dbus.ObjectPath(PATH + "/session/other/s1"), shortcut_id,
                       dbus.UInt64(2), {})
        self.Activated(dbus.ObjectPath(session), "another-shortcut", dbus.UInt64(3), {})
        self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(4), {})
        report("pressed", session=session, id=shortcut_id)
        return False


    def press_bound(self):
        if self.bound:
            self.Activated(dbus.ObjectPath(self.bound[0]), self.bound[1], dbus.UInt64(5), {})
        report("pressed", session=self.bound and self.bound[0], id=self.bound and self.bound[1])
        return True


class Intruder(dbus.service.Object):
    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
portal_bus = dbus.SessionBus()
intruder_bus = dbus.bus.BusConnection(dbus.bus.BUS_SESSION)
name = dbus.service.BusName(PORTAL, portal_bus)
portal = Portal(portal_bus)
if MODE == "manual":
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, portal.press_bound)
report("ready")
GLib.MainLoop().run()
