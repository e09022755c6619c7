#!/usr/bin/env python3
"""Makes a Thunderbird profile with calendars, by Thunderbird itself.

Usage: thunderbird-profile.py PROFILE CALENDARS [--serve]

CALENDARS is a JSON list of {"name", "color" (optional), "disabled" (optional), "ics" (a file, or a folder
of .ics files)}: each becomes a local calendar of the profile holding the events of its files, stored by
Thunderbird's own calendar code. Thunderbird runs headless with a home folder of its own and is driven over
Marionette. With --serve it stays running (holding its databases as it does for a user) after printing
"ready", and adds the events of each line read from standard input, {"calendar": name, "ics": text},
printing "added" after each; it quits at the end of the input.
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

STARTUP_DEADLINE = 180


class Marionette:
    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=STARTUP_DEADLINE)
        self.buffer = b""
        self.id = 0
        self.receive()
        self.call("WebDriver:NewSession", {})
        self.call("Marionette:SetContext", {"value": "chrome"})

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.read()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.read()
        self.buffer = rest[int(length):]
        return json.loads(rest[: int(length)])

    def read(self):
        data = self.socket.recv(65536)
        if not data:
            raise RuntimeError("Thunderbird closed the Marionette connection")
        return data

    def call(self, name, parameters):
        self.id += 1
        data = json.dumps([0, self.id, name, parameters]).encode()
        self.socket.sendall(str(len(data)).encode() + b":" + data)
        while True:
            message = self.receive()
            if message[1] == self.id:
                if message[2]:
                    raise RuntimeError(f"{name}: {message[2].get('message', message[2])}")
                return message[3]

    def run(self, body, *arguments):
        script = (
            "const done = arguments[arguments.length - 1];"
            "const { cal } = ChromeUtils.importESModule('resource:///modules/calendar/calUtils.sys.mjs');"
            "function itemsOf(text) {"
            "  const parser = Cc['@mozilla.org/calendar/ics-parser;1'].createInstance(Ci.calIIcsParser);"
            "  parser.parseString(text); return parser.getItems(); }"
            f"(async () => {{ {body} }})().then(done, e => done('error: ' + e));"
        )
        value = self.call(
            "WebDriver:ExecuteAsyncScript", {"script": script, "args": list(arguments), "scriptTimeout": 120000}
        )["value"]
        if isinstance(value, str) and value.startswith("error: "):
            raise RuntimeError(value)
        return value


CREATE = """
const [name, color, disabled, text] = arguments;
const calendar = cal.manager.createCalendar('storage', Services.io.newURI('moz-storage-calendar://'));
calendar.name = name;
if (color) calendar.setProperty('color', color);
cal.manager.registerCalendar(calendar);
for (const item of itemsOf(text)) await calendar.addItem(item);
if (disabled) calendar.setProperty('disabled', true);
Services.prefs.savePrefFile(null);
return calendar.id;
"""

ADD = """
const [name, text] = arguments;
const calendar = cal.manager.getCalendars().find(c => c.name == name);
for (const item of itemsOf(text)) await calendar.addItem(item);
return 'added';
"""


def calendar_text(path):
    """The calendar of a file, or of a folder's .ics files together (their zones once each)."""
    if not os.path.isdir(path):
        with open(path) as ics:
            return ics.read()
    zones, events = {}, []
    for name in sorted(os.listdir(path)):
        if name.endswith(".ics"):
            with open(os.path.join(path, name)) as ics:
                text = ics.read()
            zones.update(dict.fromkeys(re.findall(r"BEGIN:VTIMEZONE.*?END:VTIMEZONE\r?\n", text, re.S)))
            events += re.findall(r"BEGIN:VEVENT.*?END:VEVENT\r?\n", text, re.S)
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n" + "".join(zones) + "".join(events) \
        + "END:VCALENDAR\r\n"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def connect(process, port):
    deadline = time.monotonic() + STARTUP_DEADLINE
    while True:
        try:
            return Marionette(port)
        except OSError:
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("Thunderbird did not start its Marionette server")
            time.sleep(0.2)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--serve"]
    serve = "--serve" in sys.argv[1:]
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    profile, calendars = os.path.abspath(arguments[0]), json.loads(arguments[1])
    os.makedirs(profile, exist_ok=True)
    port = free_port()
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        prefs.write(f'user_pref("marionette.port", {port});\n')
        prefs.write('user_pref("mail.shell.checkDefaultClient", false);\n')
        prefs.write('user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
    home = tempfile.mkdtemp(prefix="thunderbird-home-")
    environment = dict(os.environ, HOME=home, MOZ_HEADLESS="1", LC_ALL="C.UTF-8")
    environment.pop("DISPLAY", None)
    process = subprocess.Popen(
        ["thunderbird", "--headless", "--marionette", "--remote-allow-system-access", "--no-remote",
         "--profile", profile],
        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        marionette = connect(process, port)
        for calendar in calendars:
            marionette.run(CREATE, calendar["name"], calendar.get("color"), calendar.get("disabled", False),
                           calendar_text(calendar["ics"]))
        if serve:
            print("ready", flush=True)
            for line in sys.stdin:
                request = json.loads(line)
                print(marionette.run(ADD, request["calendar"], request["ics"]), flush=True)
        try:
            marionette.call("Marionette:Quit", {"flags": ["eAttemptQuit"]})
        except RuntimeError:
            pass
        process.wait(timeout=STARTUP_DEADLINE)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        shutil.rmtree(home, ignore_errors=True)
        os.remove(os.path.join(profile, "user.js"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
