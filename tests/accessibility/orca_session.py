#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A keyboard session with Orca listening, and what Orca said at each step.

  orca_session.py run SESSION STEPS.json
      starts the program (DTI_PROGRAM) or, for SESSION chromium, firefox or
      epiphany,
      serves the web page (DTI_WEB, a build folder) on loopback and opens it
      in that browser; drives it with xdotool and writes the time of each
      step; Orca must already be running.
  orca_session.py check SESSION STEPS.json ORCA-DEBUG.txt UTTERANCES.txt
      cuts Orca's speech log by those times, writes and prints what was
      said at each step, and checks it.
  SESSION: window, chromium, firefox or epiphany.

Runs inside the private desktop of tools/check-orca.
"""
import datetime
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# The title and captions, as the window and the page take them; said()
# makes one a regular expression for what Orca says. TITLE stays plain:
# xdotool's window names are POSIX regular expressions of their own.
CAPTIONS = json.loads((pathlib.Path(__file__).resolve().parents[2] / "calc" / "captions.json")
                      .read_text(encoding="utf-8"))
TITLE = CAPTIONS["title"]


def said(name):
    return re.escape(CAPTIONS[name])


ENTRY_CAPTIONS = ["Label1", "Label2", "Label3"]


def twice(amount):
    """Finds the amount (a regular expression) said twice, whole each time."""
    whole = r"(?<![\d.,])%s(?![\d,]|\.\d)" % amount
    return whole + ".*" + whole


# Orca's word for a selection gone from the control it is in.
UNSELECTED = r"\bunselected\b"


# Each step: a name, the keys pressed (or text typed), and what Orca must
# say before the next step begins (regular expressions, all must match;
# "never" ones must not); "numbers" lists the only numbers allowed.
STEPS = [
    dict(name="start", keys=[],
         expect=[(said("title") + r"\W+(frame|window)", "the window announced as a window with its title"),
                 (said("Label1") + r"\W+text", "the income entry's name")]),
    dict(name="title command", keys=["Insert+KP_Enter"],
         expect=[(said("title"), "Orca's title command says the window title")]),
    # Flat review (the keypad) reads the window line by line: an empty
    # entry or result must not be read as its caption a second time.
    dict(name="flat review: the three entry lines", keys=["KP_Up", "KP_Prior", "KP_Prior"],
         expect=[(said(c) + r"\W+text", "the caption %s and its entry" % CAPTIONS[c]) for c in ENTRY_CAPTIONS],
         never=[(said(c) + r"\W+" + said(c), "the empty entry read as its caption %s" % CAPTIONS[c])
                for c in ENTRY_CAPTIONS]),
    dict(name="flat review: the empty total's line", keys=["KP_Prior"],
         expect=[(said("Label4"), "the total's caption")],
         never=[(said("Label4") + r"\W+" + said("Label4"), "the empty total read as its caption")]),
    dict(name="flat review: the empty ratio's line", keys=["KP_Prior"],
         expect=[(said("Label5"), "the ratio's caption")],
         never=[(said("Label5") + r"\W+" + said("Label5"), "the empty ratio read as its caption")]),
    dict(name="Tab to mortgage", keys=["Tab"],
         expect=[(said("Label2") + r"\W+text", "the mortgage entry's name")]),
    dict(name="Tab to expenses", keys=["Tab"],
         expect=[(said("Label3") + r"\W+text", "the expenses entry's name")]),
    dict(name="Shift+Tab twice to income", keys=["shift+Tab", "shift+Tab"],
         expect=[(said("Label1") + r"\W+text", "the income entry's name")]),
    dict(name="type 500", type="500", expect=[]),
    dict(name="Tab away", keys=["Tab"], expect=[]),
    # Into a filled entry, either way: its caption, then its amount once,
    # selected (the selection made on the way in is not said on its own).
    dict(name="Shift+Tab back to 500", keys=["shift+Tab"],
         expect=[(said("Label1") + r"\W+text\W+500 selected", "the caption, then the amount, selected")],
         never=[(twice("500"), "the amount heard twice")],
         numbers=["500"]),
    # Out of a selected amount: the next control, not the selection gone.
    dict(name="type 150 in mortgage", keys=["Tab"], type="150", expect=[],
         never=[(UNSELECTED, "the selection left behind said")]),
    dict(name="type 30.5 in expenses", keys=["Tab"], type="30.5", expect=[]),
    dict(name="Shift+Tab back to 150", keys=["shift+Tab"],
         expect=[(said("Label2") + r"\W+text\W+150 selected", "the caption, then the amount, selected")],
         never=[(twice("150"), "the amount heard twice")],
         numbers=["150"]),
    dict(name="Tab on to 30.5", keys=["Tab"],
         expect=[(said("Label3") + r"\W+text\W+30\.5 selected", "the caption, then the amount, selected")],
         never=[(twice(r"30\.5"), "the amount heard twice"), (UNSELECTED, "the selection left behind said")],
         numbers=["30.5"]),
    dict(name="Tab to Calculate", keys=["Tab"],
         expect=[(said("Command1") + r"\W+push button", "the Calculate button")],
         never=[(UNSELECTED, "the selection left behind said")]),
    dict(name="press Calculate: verdict box", keys=["space"],
         expect=[(r"Sorry, your debt to income ratio is too high\.", "the verdict box's prompt"),
                 (r"alert Ratio\b", "the verdict box announced with its title"),
                 (r"\$180\.50", "the total heard with the verdict"),
                 (r"36\.10\s*%", "the ratio heard with the verdict")],
         never=[(r"\$180\.50.*\$180\.50", "the total heard twice"),
                (r"36\.10\s*%.*36\.10\s*%", "the ratio heard twice")]),
    dict(name="title command in the box", keys=["Insert+KP_Enter"],
         expect=[(r"\bRatio\b", "the box's title")]),
    dict(name="close the box", keys=["Return"],
         expect=[(said("Command1") + r"\W+push button", "the focus back on Calculate")]),
    dict(name="Tab to Clear, press it", keys=["Tab", "space"],
         expect=[(said("Command2") + r"\W+push button", "the Clear button")]),
    dict(name="Shift+Tab to Calculate, press it: missing income box", keys=["shift+Tab", "space"],
         expect=[(r"alert Missing Income\b", "the missing-entry box announced with its title"),
                 (r"Please enter your monthly income", "the missing-entry box's prompt")]),
    dict(name="close the box", keys=["Return"],
         expect=[(said("Label1") + r"\W+text", "the focus back in the income entry")]),
    dict(name="Shift+Tab to Close, press it", keys=["shift+Tab", "space"], expect=[]),
]

# The web page, in each browser: the same keyboard session, as the page
# has it, and browse mode over the results. Orca calls a web page's text
# field an "entry". "focus" is what must have the keyboard focus (AT-SPI
# role and name, as regular expressions) before Orca's speech is awaited,
# "value" what that entry then holds. Shift+Tab from the first entry leaves
# the page, as on any page, so the way to Close is Tab.
ENTRY = r"\W+(entry|text)"
BUTTON = r"\W+push button"
# 500 whole, though a full stop may end the sentence it is in.
AMOUNT_500 = r"(?<![\d.,])500(?![\d,]|\.\d)"
PAGE_STEPS = [
    # A load that is heard to begin is heard to end.
    dict(name="start", keys=[], focus=("entry", CAPTIONS["Label1"]),
         expect=[(said("title"), "the page announced with its title"),
                 (said("Label1") + ENTRY, "the income entry's name")],
         never=[(r"Please wait\.(?!.*Finished loading)", "the load begun and never finished")]),
    dict(name="Tab to mortgage", keys=["Tab"], focus=("entry", CAPTIONS["Label2"]),
         expect=[(said("Label2") + ENTRY, "the mortgage entry's name")]),
    dict(name="Tab to expenses", keys=["Tab"], focus=("entry", CAPTIONS["Label3"]),
         expect=[(said("Label3") + ENTRY, "the expenses entry's name")]),
    dict(name="Shift+Tab twice to income", keys=["shift+Tab", "shift+Tab"], focus=("entry", CAPTIONS["Label1"]),
         expect=[(said("Label1") + ENTRY, "the income entry's name")]),
    dict(name="type 500", type="500", expect=[]),
    dict(name="Tab away", keys=["Tab"], focus=("entry", CAPTIONS["Label2"]), expect=[]),
    dict(name="Shift+Tab back to 500", keys=["shift+Tab"], focus=("entry", CAPTIONS["Label1"]),
         expect=[(AMOUNT_500, "the typed amount read back whole"),
                 (said("Label1") + ENTRY, "the income entry's name")],
         numbers=["500"]),
    dict(name="where am I", keys=["KP_Enter"],
         expect=[(AMOUNT_500, "the typed amount")],
         numbers=["500"]),
    # Out of a selected amount: the next control, not the selection gone.
    dict(name="type 150 in mortgage", keys=["Tab"], type="150", expect=[],
         never=[(UNSELECTED, "the selection left behind said")]),
    dict(name="type 30.5 in expenses", keys=["Tab"], type="30.5", expect=[]),
    dict(name="Tab to Calculate", keys=["Tab"], focus=("push button", CAPTIONS["Command1"]),
         expect=[(said("Command1") + BUTTON, "the Calculate button")]),
    dict(name="press Calculate: verdict box", keys=["space"], focus=("push button", "OK"),
         expect=[(r"\bRatio\b", "the verdict box's title"),
                 (r"Sorry, your debt to income ratio is too high\.", "the verdict box's prompt"),
                 (r"\$180\.50", "the total heard with the verdict"),
                 (r"36\.10\s*%", "the ratio heard with the verdict")],
         never=[(r"too high.*too high", "the verdict heard twice"),
                (r"\$180\.50.*\$180\.50", "the total heard twice"),
                (r"36\.10\s*%.*36\.10\s*%", "the ratio heard twice")]),
    dict(name="OK on the verdict box", keys=["Return"], focus=("push button", CAPTIONS["Command1"]),
         expect=[(said("Command1") + BUTTON, "the focus back on Calculate")],
         never=[(r"\$180\.50|36\.10", "the results heard again")]),
    dict(name="browse mode: up to the ratio", keys=["Up"],
         expect=[(said("Label5"), "the ratio's caption"),
                 (r"36\.10\s*%", "the ratio's amount")]),
    # Each result stands under its caption, a line of its own.
    dict(name="browse mode: up to the ratio's caption", keys=["Up"],
         expect=[(said("Label5"), "the ratio's caption")],
         never=[(r"\$180\.50|36\.10", "an amount heard with the caption alone")]),
    dict(name="browse mode: up to the total", keys=["Up"],
         expect=[(said("Label4"), "the total's caption"),
                 (r"\$180\.50", "the total's amount")]),
    dict(name="back to Calculate", keys=["Down", "Down", "Down"], expect=[]),
    dict(name="Tab to Clear, press it", keys=["Tab", "space"], focus=("push button", CAPTIONS["Command2"]),
         expect=[(said("Command2") + BUTTON, "the Clear button")]),
    dict(name="Shift+Tab to Calculate, press it: missing income box", keys=["shift+Tab", "space"],
         focus=("push button", "OK"),
         expect=[(r"Missing Income\b", "the missing-entry box's title"),
                 (r"Please enter your monthly income", "the missing-entry box's prompt")],
         never=[(r"Please enter your monthly income.*Please enter your monthly income", "the prompt heard twice")]),
    dict(name="OK on the missing income box", keys=["Return"], focus=("entry", CAPTIONS["Label1"]),
         expect=[(said("Label1") + ENTRY, "the focus back in the income entry")]),
    # Typed into the entry, not taken as browse mode's quick keys, and read
    # back as before the box. ("Where am I" with the caret after the last
    # digit says no amount in Chromium, on any page: its text field has no
    # line at that offset.)
    dict(name="type 500 after the box", type="500", expect=[]),
    dict(name="Tab away after the box", keys=["Tab"], focus=("entry", CAPTIONS["Label2"]), expect=[]),
    dict(name="Shift+Tab back to 500 after the box", keys=["shift+Tab"], focus=("entry", CAPTIONS["Label1"]),
         value="500",
         expect=[(AMOUNT_500, "the amount typed after the box"),
                 (said("Label1") + ENTRY, "the income entry's name")],
         numbers=["500"]),
    dict(name="where am I after the box", keys=["KP_Enter"],
         expect=[(AMOUNT_500, "the amount typed after the box")],
         numbers=["500"]),
    # Back in a filled entry after a box: its text said once, with it.
    dict(name="type abc in mortgage", keys=["Tab"], type="abc", expect=[]),
    dict(name="Tab to Calculate, press it: missing mortgage box", keys=["Tab", "Tab", "space"],
         focus=("push button", "OK"),
         expect=[(r"Missing Mortgage\b", "the missing-entry box's title"),
                 (r"Please enter the mortgage amount", "the missing-entry box's prompt")]),
    dict(name="OK on the missing mortgage box", keys=["Return"], focus=("entry", CAPTIONS["Label2"]),
         value="abc",
         expect=[(said("Label2") + ENTRY, "the focus back in the mortgage entry"),
                 (r"\babc\b", "the entry's text")],
         never=[(r"\babc\b.*\babc\b", "the entry's text heard again on its own")]),
    dict(name="Tab to Close, press it", keys=["Tab"] * 4 + ["space"], focus=("status bar", ""),
         expect=[(r"The calculator has ended", "the calculator ended")],
         never=[(r"has ended.*has ended", "the end heard twice")]),
    # Read with the arrow keys before, the results left the caret behind:
    # "where am I" must say the notice, not name the page.
    dict(name="where am I on the end notice", keys=["KP_Enter"],
         expect=[(r"The calculator has ended", "the end notice")],
         never=[(said("title") + r"\W+document", "the page's document named in place of the notice")]),
]

# What Orca 43 does with the page today that it should not, by browser and
# step: reported with every run, not failed on, until it is mended. A
# fault is its reason, or its reason and the only checks of the step that
# it excuses (each as the check is named). A check of any other step that
# fails is a failure.
KNOWN_FAULTS = {
    # The page starts its focus two frames after the load event, and on a
    # quiet machine Orca hears the load end first, then the entry; on a
    # busy one Chromium mostly sends both in one batch again, or Orca,
    # behind, finds the focus already in the entry as it takes in the load.
    # Orca says the title with the load's end ("Finished loading ..."), so
    # the title goes unsaid with it where Chromium's window had the focus
    # before the page had its title ("Chromium frame.").
    ("chromium", "start"): (
        "on a busy machine Chromium still tells of the load's end after the focus that the "
        "page gives two frames after its load event, and Orca, already in the entry's focus mode, "
        "says only \"Loading. Please wait.\" and, without the load's end, not the title; or Orca takes "
        "in the load's end late, finds the focus in the entry then, and says only \"Focus mode\" for it",
        {"the load begun and never finished", "the page announced with its title", "the income entry's name"}),
    ("chromium", "OK on the missing mortgage box"): (
        "as the modal box closes, Chromium adds the page behind it back to the tree, with a text insertion "
        "for each filled entry after the focus event, and Orca echoes the focused entry's as if typed",
        {"the entry's text heard again on its own"}),
}
# Orca 43 reads Epiphany with a script of its own for WebKitGTK, not the one
# for Chromium and Firefox. It drops a focus event on the object where it
# last saw the caret move, and takes no note of the caret moves that Tab and
# Shift+Tab make: the focus back into an entry whose caret moved last (the
# page's focus on load, digits typed in it) goes unspoken, and "where am I"
# then names the entry before.
_STALE_CARET = ("Orca 43's WebKitGTK script ignores the focus coming back to the entry where it last saw the "
                "caret move (Tab and Shift+Tab do not count as moves), says nothing and keeps the entry before "
                "as the focus")
_NO_BROWSE_MODE = "Orca 43 has no browse mode in WebKitGTK: it leaves the arrow keys to the browser and says nothing"
KNOWN_FAULTS.update({
    ("epiphany", "start"):
        "WebKitGTK tells of the caret in the income entry, moved by the page's focus, before the focus itself, "
        "and Orca 43's WebKitGTK script then ignores the focus event as already there: only the title is said",
    ("epiphany", "Shift+Tab twice to income"): _STALE_CARET,
    ("epiphany", "Shift+Tab back to 500"): _STALE_CARET + " (the selection, \"500 selected\", is said)",
    ("epiphany", "where am I"): "Orca 43 still takes the mortgage entry for the focus (Shift+Tab back to 500)",
    # No browse mode: the script leaves the arrow keys to the browser, and
    # reads by line only with Epiphany's caret browsing (F7). With it on,
    # Orca fell minutes behind, swamped by state changes of Epiphany's
    # Fullscreen menu item, the verdict box went unspoken and the focus
    # ended up in the toolbar.
    ("epiphany", "browse mode: up to the ratio"): _NO_BROWSE_MODE,
    ("epiphany", "browse mode: up to the ratio's caption"): _NO_BROWSE_MODE,
    ("epiphany", "browse mode: up to the total"): _NO_BROWSE_MODE,
    ("epiphany", "Shift+Tab back to 500 after the box"): _STALE_CARET + " (the selection, \"500 selected\", is said)",
    ("epiphany", "where am I after the box"):
        "Orca 43 still takes the mortgage entry for the focus (Shift+Tab back to 500 after the box)",
    ("epiphany", "OK on the missing mortgage box"): _STALE_CARET + " (the caret last moved there as abc was typed)",
})

# A step is over once what it must say has been said and Orca has then
# been quiet for QUIET seconds; HEARD_LIMIT bounds the wait for a step
# whose speech never comes (a failure, which the check reports). Generous:
# on a busy machine Orca hears of a box seconds after it opened, and a step
# that moved on before then had the box gone before it was ever spoken.
QUIET = 1.5
HEARD_LIMIT = 30


# Times of day, as Orca's debug file gives them.
def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def seconds_after(t, since):
    """Seconds from one time of day to another, both as now() writes them,
    negative where t comes first. A session takes minutes, so the two are
    within half a day of each other; one that runs past midnight goes on
    into the next day (as texts, 00:00:01 would come before 23:59:59)."""
    def clock(hms):
        h, m, s = hms.split(":")
        return int(h) * 3600 + int(m) * 60 + float(s)
    day = 24 * 3600
    d = (clock(t) - clock(since)) % day
    return d if d < day / 2 else d - day


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=20)


GREETING = r"Screen reader on"


def find_window(timeout, name="^" + TITLE + "$", process=None):
    """The first visible window so named; None after timeout, or at once
    once process (the one that is to show it) has ended."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and (process is None or process.poll() is None):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True, text=True, timeout=10)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    return None


def atspi():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
    return Atspi, GLib


def wait_for_orca(timeout):
    """Orca is ready to listen once it is on the accessibility bus."""
    Atspi, GLib = atspi()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            desktop = Atspi.get_desktop(0)
            names = [desktop.get_child_at_index(i).get_name() for i in range(desktop.get_child_count())]
            if "orca" in names:
                return True
        except GLib.Error:
            pass
        time.sleep(0.2)
    return False


class Speech:
    """What Orca has said so far: the feed (DTI_SPEECH_FEED), written by
    tools/check-orca's speech-dispatcher module as each text comes, and the
    speech in Orca's debug file (DTI_ORCA_DEBUG), which is complete but
    written in blocks. Either alone misses some: the feed never gets a text
    that Orca cancels at once (the entry's name on the page's first focus,
    cut short by "Focus mode"), the debug file the last block."""

    # All that was said, from Orca's start.
    START = (0, None)

    def __init__(self):
        self.feed = os.environ["DTI_SPEECH_FEED"]
        self.debug = os.environ.get("DTI_ORCA_DEBUG")
        self.debug_read, self.debug_said = 0, []

    def mark(self):
        try:
            return os.path.getsize(self.feed), now()
        except OSError:
            return 0, now()

    def since(self, mark):
        size, when = mark
        try:
            with open(self.feed, "rb") as f:
                f.seek(size)
                fed = f.read().decode(errors="replace")
        except OSError:
            fed = ""
        if self.debug:
            try:
                with open(self.debug, "rb") as f:
                    f.seek(self.debug_read)
                    block = f.read()
            except OSError:
                block = b""
            whole = block[:block.rfind(b"\n") + 1]
            self.debug_read += len(whole)
            for line in whole.decode(errors="replace").splitlines():
                m = SPEECH.match(line)
                if m:
                    self.debug_said.append((m.group(1), m.group(2)))
        logged = " ".join(text for t, text in self.debug_said
                          if when is None or seconds_after(t, when) >= 0)
        return fed + " " + logged

    def activity(self):
        """How much Orca has said and logged so far. Orca logs as it handles
        each event, and is idle between steps: a step whose speech has
        come may still have events on their way, and a key pressed then
        (Orca's own commands among them) met an Orca still busy."""
        sizes = []
        for name in (self.feed, self.debug):
            try:
                sizes.append(os.path.getsize(name) if name else 0)
            except OSError:
                sizes.append(0)
        return tuple(sizes)

    def wait(self, mark, patterns, limit=HEARD_LIMIT):
        """Until every pattern has been said since mark and Orca has been
        quiet, neither speaking nor logging, for QUIET seconds, or limit
        seconds have gone by; returns the seconds waited and the patterns
        never heard."""
        start = time.monotonic()
        seen, changed = self.activity(), start
        while True:
            t = time.monotonic()
            now_seen = self.activity()
            if now_seen != seen:
                seen, changed = now_seen, t
            text = " ".join(self.since(mark).split())
            missing = [p for p in patterns if not re.search(p, text)]
            if (not missing and t - changed >= QUIET) or t - start > limit:
                return round(t - start, 1), missing
            time.sleep(0.1)


def drive(steps, record, speech, before_speech=lambda step: None):
    """Presses and types each step's keys, then waits for Orca to say what
    the step must say (record["waits"]: how long it took)."""
    for step in steps:
        mark = speech.mark()
        record["steps"].append(dict(name=step["name"], time=now()))
        # Paced as a quick typist presses them.
        for key in step.get("keys", []):
            xdotool("key", "--clearmodifiers", key)
            time.sleep(0.3)
        if "type" in step:
            xdotool("type", "--delay", "80", step["type"])
        before_speech(step)
        waited, missing = speech.wait(mark, [p for p, _ in step["expect"]])
        record.setdefault("waits", []).append(dict(step=step["name"], seconds=waited, unheard=missing))


def run_window(steps_file, speech):
    log = open(os.path.join(os.path.dirname(steps_file), "program.log"), "w")
    # The amounts below are those of this locale ("$180.50", "36.10%").
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    mark = speech.mark()
    program = subprocess.Popen([os.environ["DTI_PROGRAM"]], env=env, stdout=log, stderr=subprocess.STDOUT)
    record = dict(steps=[], exit=None)
    try:
        record["steps"].append(dict(name=STEPS[0]["name"], time=now()))
        window = find_window(60)
        if window is None:
            print("orca_session: the window did not appear within 60 s", file=sys.stderr)
            return 1
        xdotool("windowactivate", "--sync", window)
        drive_start(speech, mark, STEPS[0], record)
        drive(STEPS[1:], record, speech)
        record["steps"].append(dict(name="end", time=now()))
        try:
            record["exit"] = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            record["exit"] = "still running after Close"
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(timeout=10)
        with open(steps_file, "w") as f:
            json.dump(record, f, indent=1)
    return 0


def serve(folder, log):
    """The build folder on loopback, as any static server has it."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                              **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})

        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def log_message(self, fmt, *args):
            log.write("%s %s\n" % (now(), fmt % args))
            log.flush()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# Nothing but the page's own origin: no updates, reports, studies, remote
# settings or safe-browsing lists, and a dead proxy for anything else.
# Accessibility stays on for Orca.
FIREFOX_PREFS = {
    "accessibility.force_disabled": 0,
    "intl.accept_languages": "en-US",
    "intl.locale.requested": "en-US",
    "app.update.enabled": False,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.region.update.enabled": False,
    "browser.region.network.url": "",
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.search.update": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.tabs.warnOnClose": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.update.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.allow_hijacking_localhost": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.server": "",
    "toolkit.startup.max_resumed_crashes": -1,
}


# Epiphany's settings, for its instance alone (GLib's keyfile backend in
# a folder of its own): no filter lists or safe-browsing updates fetched,
# no question about the default browser over the page.
EPIPHANY_SETTINGS = """\
[org/gnome/epiphany]
ask-for-default=false
content-filters=@as []
[org/gnome/epiphany/web]
enable-adblock=false
enable-safe-browsing=false
[org/gnome/epiphany/state]
window-size=(1024, 800)
"""


def browser_command(session, profile, url):
    """The command line, and what the environment needs on top."""
    if session == "epiphany":
        settings = os.path.join(profile, "xdg-config")
        os.makedirs(os.path.join(settings, "glib-2.0", "settings"))
        with open(os.path.join(settings, "glib-2.0", "settings", "keyfile"), "w") as f:
            f.write(EPIPHANY_SETTINGS)
        # Anything but loopback meets a dead proxy.
        env = dict(GSETTINGS_BACKEND="keyfile", XDG_CONFIG_HOME=settings, http_proxy="http://127.0.0.1:9",
                   https_proxy="http://127.0.0.1:9", no_proxy="127.0.0.1")
        return ["epiphany-browser", "--private-instance", "--profile", os.path.join(profile, "profile"),
                url], env
    if session == "chromium":
        command = ["chromium", "--force-renderer-accessibility", "--user-data-dir=" + profile,
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--no-first-run", "--disable-quic", "--no-default-browser-check",
                   "--password-store=basic", "--proxy-server=127.0.0.1:9",
                   "--lang=en-US", "--accept-lang=en-US", "--window-position=0,0", "--window-size=1024,800"]
        # Chromium will not start as root without it; users are not root.
        if os.getuid() == 0:
            command.append("--no-sandbox")
        return command + [url], {}
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in FIREFOX_PREFS.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
            "--width", "1024", "--height", "800", url], {}


def focused(app):
    """The role and name of what has the focus inside app, or None."""
    Atspi, GLib = atspi()
    def search(node, depth):
        if node is None or depth > 40:
            return None
        # The innermost: in Epiphany the browser's view and the page's
        # document hold the focus too, around the control that has it.
        try:
            for i in range(node.get_child_count()):
                hit = search(node.get_child_at_index(i), depth + 1)
                if hit:
                    return hit
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                text = node.get_text_iface()
                return (node.get_role_name(), node.get_name(),
                        text.get_text(0, text.get_character_count()) if text else None)
        except GLib.Error:
            pass
        return None
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        node = desktop.get_child_at_index(i)
        if node is not None and re.fullmatch(app, node.get_name() or "", re.I):
            hit = search(node, 0)
            if hit:
                return hit
    return None


def wait_for_focus(app, role, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        hit = focused(app)
        if hit and re.fullmatch(role, hit[0]) and re.fullmatch(name, hit[1]):
            return hit
        if time.monotonic() > deadline:
            return hit
        time.sleep(0.1)


def running(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            return "\nState:\tZ" not in f.read()
    except OSError:
        return False


def wake_orca():
    """Orca handles a signal only when it next runs Python code, and idle
    it waits in the accessibility library's main loop: a key it hears
    (one that nothing on the screen acts on) wakes it. Unwoken, it went on
    until the browser was killed, 20 s on, and then hung on the way out."""
    xdotool("key", "shift")


def stop_orca(timeout=20):
    """Orca writes the last of its debug file as it exits. Stopped while the
    browser is still there, it exits cleanly; after the browser had gone it
    hung on the way out, was killed, and the file lost its last steps."""
    Atspi, GLib = atspi()
    desktop = Atspi.get_desktop(0)
    pids = [app.get_process_id() for app in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count()))
            if app is not None and app.get_name() == "orca"]
    for pid in pids:
        os.kill(pid, signal.SIGTERM)
    wake_orca()
    deadline = time.monotonic() + timeout
    while pids and time.monotonic() < deadline:
        # Gone, or a zombie that tools/check-orca has yet to reap.
        pids = [p for p in pids if running(p)]
        time.sleep(0.1)
    if pids:
        print("orca_session: Orca still running %d s after it was asked to stop" % timeout, file=sys.stderr)


def run_page(session, steps_file, speech):
    folder = os.path.dirname(steps_file)
    app = "firefox" if session == "firefox" else session
    server_log = open(os.path.join(folder, "server-%s.log" % session), "w")
    server = serve(os.environ["DTI_WEB"], server_log)
    profile = tempfile.mkdtemp(prefix="dti-%s-profile." % session)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    # The amounts below are those of the browser's language, en-US
    # ("$180.50", "36.10%"); Firefox asks the accessibility bus only where
    # the desktop says so.
    env = dict(os.environ, LANG="C.UTF-8", LANGUAGE="en_US", GNOME_ACCESSIBILITY="1",
               MOZ_CRASHREPORTER_DISABLE="1")
    env.pop("LC_ALL", None)
    log = open(os.path.join(folder, "%s.log" % session), "w")
    mark = speech.mark()
    command, extra = browser_command(session, profile, url)
    env.update(extra)
    browser = subprocess.Popen(command, env=env, stdout=log,
                               stderr=subprocess.STDOUT, start_new_session=True)
    record = dict(steps=[], url=url, focus=[])

    def settle(step):
        if "focus" in step:
            got = wait_for_focus(app, *step["focus"], 60)
            record["focus"].append(dict(step=step["name"], expected=list(step["focus"]), got=got,
                                        value=step.get("value")))

    try:
        record["steps"].append(dict(name=PAGE_STEPS[0]["name"], time=now()))
        # Chromium and Firefox add their own name to the page's title.
        window = find_window(60, "^" + TITLE + "( |$)", browser)
        if window is None and browser.poll() is not None:
            # Its own last words say why (a sandbox that could not start).
            log.flush()
            with open(log.name, errors="replace") as f:
                last = [line.rstrip() for line in f if line.strip()][-4:]
            code = browser.returncode
            print("orca_session: %s ended (%s) before it showed the page; the end of %s:"
                  % (session, "signal %d" % -code if code < 0 else "status %d" % code, log.name),
                  *("  " + line for line in last),
                  sep="\n", file=sys.stderr)
            return 1
        if window is None:
            print("orca_session: no %s window with the page within 60 s" % session, file=sys.stderr)
            return 1
        xdotool("windowactivate", "--sync", window)
        settle(PAGE_STEPS[0])
        drive_start(speech, mark, PAGE_STEPS[0], record)
        drive(PAGE_STEPS[1:], record, speech, settle)
        record["steps"].append(dict(name="end", time=now()))
    finally:
        stop_orca()
        try:
            os.killpg(browser.pid, signal.SIGTERM)
            browser.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(browser.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            browser.wait(timeout=10)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        with open(steps_file, "w") as f:
            json.dump(record, f, indent=1)
    return 0


def drive_start(speech, mark, step, record):
    """The first step's speech, heard from mark (before the window was
    opened): Orca has picked up the new application once it has spoken of it."""
    waited, missing = speech.wait(mark, [p for p, _ in step["expect"]], 60)
    record.setdefault("waits", []).append(dict(step=step["name"], seconds=waited, unheard=missing))


def run(session, steps_file):
    if not wait_for_orca(60):
        print("orca_session: Orca did not come up on the accessibility bus within 60 s", file=sys.stderr)
        return 1
    # Ready once it has greeted: what comes after is the session's.
    speech = Speech()
    waited, missing = speech.wait(Speech.START, [GREETING], 60)
    if missing:
        print("orca_session: Orca did not say %r within 60 s" % GREETING, file=sys.stderr)
        return 1
    if session == "window":
        return run_window(steps_file, speech)
    return run_page(session, steps_file, speech)


# The voice follows the text as {...}, or as [{...}] for flat review.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(\{[^{}]*\}|\[\{[^{}]*\}\])?\s*$")
KEY_ECHO = re.compile(r"^(tab|left shift|space|return|insert|enter|\S)\s*$", re.I)


def utterances(debug_file):
    with open(debug_file, errors="replace") as f:
        for line in f:
            m = SPEECH.match(line)
            if m:
                yield m.group(1), m.group(2)


def cut_by_steps(said, times, count):
    """What was said in each of count steps, the speech (time, text) cut by
    the times at which the steps began (and the last one ended)."""
    by_step = [[] for _ in range(count)]
    for t, text in said:
        i = sum(1 for s in times if seconds_after(t, s) >= 0) - 1
        if 0 <= i < count:
            by_step[i].append(text)
    return by_step


def check(session, steps_file, debug_file, out_file):
    steps = STEPS if session == "window" else PAGE_STEPS
    with open(steps_file) as f:
        record = json.load(f)
    said = list(utterances(debug_file)) if os.path.exists(debug_file) else []
    by_step = cut_by_steps(said, [s["time"] for s in record["steps"]], len(steps))
    failures = []
    lines = []
    if not said:
        failures.append("Orca's debug file holds no speech")
    if len(record["steps"]) < len(steps) + 1:
        failures.append("the session stopped after %d of %d steps" % (len(record["steps"]) - 1, len(steps)))
    known = set()

    # A check that a known fault excuses is reported as such when it fails.
    def verdict(step_name, what, ok, message):
        if ok:
            return "PASS"
        fault = KNOWN_FAULTS.get((session, step_name))
        if fault is not None and (isinstance(fault, str) or what in fault[1]):
            known.add(step_name)
            return "KNOWN FAULT"
        failures.append(message)
        return "FAIL"

    for step, heard in zip(steps, by_step):
        spoken = [h for h in heard if not KEY_ECHO.match(h)]
        joined = " ".join(spoken)
        lines.append("== %s" % step["name"])
        lines.extend("   %r" % h for h in heard)
        for pattern, what in step["expect"]:
            ok = re.search(pattern, joined) is not None
            lines.append("   %s %s" % (verdict(step["name"], what, ok, "%s: %s (heard: %s)" % (
                step["name"], what, joined or "nothing")), what))
        for pattern, what in step.get("never", []):
            ok = re.search(pattern, joined) is None
            lines.append("   %s not %s" % (verdict(step["name"], what, ok, "%s: %s (heard: %s)" % (
                step["name"], what, joined)), what))
        if "numbers" in step:
            wrong = [n for n in re.findall(r"\d[\d.,]*", joined) if n.rstrip(".,") not in step["numbers"]]
            ok = not wrong
            lines.append("   %s no other number heard%s" % (
                verdict(step["name"], "no other number heard", ok, "%s: heard %s as well as %s" % (
                    step["name"], ", ".join(wrong), "/".join(step["numbers"]))),
                "" if ok else ": " + ", ".join(wrong)))
    if session == "window":
        closed = record.get("exit") == 0
        lines.append("== the program %s" % ("ended with 0 after Close" if closed
                                             else "did not end cleanly after Close: %r" % record.get("exit")))
        if not closed:
            failures.append("Close did not end the program with 0: %r" % record.get("exit"))
    # The page: where the keyboard focus was, as the browser told AT-SPI.
    for seen in record.get("focus", []):
        role, name = seen["expected"]
        got = seen["got"]
        ok = got is not None and re.fullmatch(role, got[0]) is not None and re.fullmatch(name, got[1]) is not None
        if not ok:
            lines.append("== %s: FAIL the focus on %s %r, found %r" % (seen["step"], role, name, got))
            failures.append("%s: the focus on %s %r, found %r" % (seen["step"], role, name, got))
        elif seen.get("value") is not None and got[2] != seen["value"]:
            fault = "%s: the %s holds %r, not %r" % (seen["step"], role, got[2], seen["value"])
            lines.append("== %s %s" % (verdict(seen["step"], "the value", False, fault), fault))
    for (where, step_name), fault in KNOWN_FAULTS.items():
        if where == session:
            why = fault if isinstance(fault, str) else "%s (only: %s)" % (fault[0], "; ".join(sorted(fault[1])))
            lines.append("== known fault, %s: %s: %s" % (
                "seen" if step_name in known else "NOT SEEN this time", step_name, why))
    with open(out_file, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    if failures:
        print("orca session: %d check(s) failed:" % len(failures))
        for f in failures:
            print("  - " + f)
        return 1
    print("orca session: every check passed")
    return 0


if __name__ == "__main__":
    sessions = ("window", "chromium", "firefox", "epiphany")
    if len(sys.argv) == 4 and sys.argv[1] == "run" and sys.argv[2] in sessions:
        sys.exit(run(*sys.argv[2:]))
    if len(sys.argv) == 6 and sys.argv[1] == "check" and sys.argv[2] in sessions:
        sys.exit(check(*sys.argv[2:]))
    sys.exit(__doc__)
