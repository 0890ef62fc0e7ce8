#!/usr/bin/python3
# What mutter shows: one frame of a screen cast of its primary monitor, through its
# ScreenCast D-Bus interface on $DBUS_SESSION_BUS_ADDRESS, the frame coming by PipeWire (a
# pipewire and wireplumber of the desktop's must run).
#
# Usage: mutter-screenshot.py FILE.ppm   writes the frame as a binary PPM.
# Exit code 1 and the reason on stderr when no frame comes.
import sys

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

SCREEN_CAST = "org.gnome.Mutter.ScreenCast"


def call(bus, path, interface, method, args=None):
    return bus.call_sync(SCREEN_CAST, path, interface, method, args, None,
                         Gio.DBusCallFlags.NONE, -1, None).unpack()


# Starts a screen cast of the primary monitor; the PipeWire node of its stream.
def cast(bus):
    session = call(bus, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                   GLib.Variant("(a{sv})", ({},)))[0]
    stream = call(bus, session, SCREEN_CAST + ".Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", ("", {})))[0]
    loop = GLib.MainLoop()
    node = []

    def added(_bus, _sender, _path, _interface, _signal, parameters):
        node.append(parameters.unpack()[0])
        loop.quit()

    bus.signal_subscribe(None, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", stream, None,
                         Gio.DBusSignalFlags.NONE, added)
    call(bus, session, SCREEN_CAST + ".Session", "Start")
    GLib.timeout_add_seconds(20, loop.quit)
    loop.run()
    if not node:
        raise RuntimeError("mutter announced no PipeWire stream")
    return node[0]


def shot(path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)  # mutter ends the cast without it
    node = cast(bus)
    Gst.init(None)
    pipeline = Gst.parse_launch(
        f"pipewiresrc path={node} num-buffers=1 ! videoconvert ! video/x-raw,format=RGB "
        "! appsink name=sink")
    sink = pipeline.get_by_name("sink")
    pipeline.set_state(Gst.State.PLAYING)
    sample = sink.emit("try-pull-sample", 20 * Gst.SECOND)
    pipeline.set_state(Gst.State.NULL)
    if sample is None:
        raise RuntimeError("no frame came from the PipeWire stream")
    structure = sample.get_caps().get_structure(0)
    width, height = structure.get_value("width"), structure.get_value("height")
    buffer = sample.get_buffer()
    data = buffer.extract_dup(0, buffer.get_size())
    stride = len(data) // height
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in range(height):
            out.write(data[row * stride:row * stride + width * 3])


def main():
    if len(sys.argv) != 2:
        print("usage: mutter-screenshot.py FILE.ppm", file=sys.stderr)
        sys.exit(2)
    try:
        shot(sys.argv[1])
    except (GLib.Error, RuntimeError) as error:
        print("mutter-screenshot.py:", error, file=sys.stderr)
        sys.exit(1)


main()
