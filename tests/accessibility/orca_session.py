#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A keyboard session with Orca listening, and what Orca said at each step.

  orca_session.py run STEPS.json
      starts the program (DTI_PROGRAM), drives it with xdotool and writes
      the time of each step; Orca must already be running.
  orca_session.py check STEPS.json ORCA-DEBUG.txt UTTERANCES.txt
      cuts Orca's speech log by those times, writes and prints what was
      said at each step, and checks it.

Runs inside the private desktop of tools/check-orca.
"""
import datetime
import json
import os
import re
import subprocess
import sys
import time

TITLE = "Debt-to-Income Ratio"

# Each step: a name, the keys pressed (or text typed), and what Orca must
# say before the next step begins (regular expressions, all must match;
# "never" ones must not); "numbers" lists the only numbers allowed.
STEPS = [
    dict(name="start", keys=[],
         expect=[(TITLE + r"\W+(frame|window)", "the window announced as a window with its title"),
                 (r"Monthly Income\W+text", "the income entry's name")]),
    dict(name="title command", keys=["Insert+KP_Enter"],
         expect=[(TITLE, "Orca's title command says the window title")]),
    # Flat review (the keypad) reads the window line by line: an empty
    # result must not be read as its caption a second time.
    dict(name="flat review: the three entry lines", keys=["KP_Up", "KP_Prior", "KP_Prior"], expect=[]),
    dict(name="flat review: the empty total's line", keys=["KP_Prior"],
         expect=[(r"Total Debt", "the total's caption")],
         never=[(r"Total Debt\W+Total Debt", "the empty total read as its caption")]),
    dict(name="flat review: the empty ratio's line", keys=["KP_Prior"],
         expect=[(r"Debt to Income Ratio", "the ratio's caption")],
         never=[(r"Debt to Income Ratio\W+Debt to Income Ratio", "the empty ratio read as its caption")]),
    dict(name="Tab to mortgage", keys=["Tab"],
         expect=[(r"Monthly Mortgage Amount\W+text", "the mortgage entry's name")]),
    dict(name="Tab to expenses", keys=["Tab"],
         expect=[(r"Total Monthly Expenses\W+text", "the expenses entry's name")]),
    dict(name="Shift+Tab twice to income", keys=["shift+Tab", "shift+Tab"],
         expect=[(r"Monthly Income\W+text", "the income entry's name")]),
    dict(name="type 500", type="500", expect=[]),
    dict(name="Tab away", keys=["Tab"], expect=[]),
    dict(name="Shift+Tab back to 500", keys=["shift+Tab"],
         expect=[(r"(?<![\d.,])500(?![\d.,])", "the typed amount read back whole"),
                 (r"Monthly Income\W+text", "the income entry's name")],
         numbers=["500"]),
    dict(name="type 150 in mortgage", keys=["Tab"], type="150", expect=[]),
    dict(name="type 30.5 in expenses", keys=["Tab"], type="30.5", expect=[]),
    dict(name="Tab to Calculate", keys=["Tab"],
         expect=[(r"Calculate\W+push button", "the Calculate button")]),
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
         expect=[(r"Calculate\W+push button", "the focus back on Calculate")]),
    dict(name="Tab to Clear, press it", keys=["Tab", "space"],
         expect=[(r"Clear\W+push button", "the Clear button")]),
    dict(name="Shift+Tab to Calculate, press it: missing income box", keys=["shift+Tab", "space"],
         expect=[(r"alert Missing Income\b", "the missing-entry box announced with its title"),
                 (r"Please enter your monthly income", "the missing-entry box's prompt")]),
    dict(name="close the box", keys=["Return"],
         expect=[(r"Monthly Income\W+text", "the focus back in the income entry")]),
    dict(name="Shift+Tab to Close, press it", keys=["shift+Tab", "space"], expect=[]),
]

SETTLE = 1.5    # seconds for Orca to finish speaking after a step


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=20)


def find_window(timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + TITLE + "$"],
                               capture_output=True, text=True, timeout=10)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    return None


def wait_for_orca(timeout):
    """Orca is ready to listen once it is on the accessibility bus."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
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


def run(steps_file):
    if not wait_for_orca(30):
        print("orca_session: Orca did not come up on the accessibility bus within 30 s", file=sys.stderr)
        return 1
    time.sleep(1)   # and greets
    log = open(os.path.join(os.path.dirname(steps_file), "program.log"), "w")
    # The amounts below are those of this locale ("$180.50", "36.10%").
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    program = subprocess.Popen([os.environ["DTI_PROGRAM"]], env=env, stdout=log, stderr=subprocess.STDOUT)
    record = dict(steps=[], exit=None)
    try:
        record["steps"].append(dict(name=STEPS[0]["name"], time=now()))
        window = find_window(15)
        if window is None:
            print("orca_session: the window did not appear within 15 s", file=sys.stderr)
            return 1
        xdotool("windowactivate", "--sync", window)
        time.sleep(SETTLE + 1.5)   # Orca picks up the new application
        for step in STEPS[1:]:
            record["steps"].append(dict(name=step["name"], time=now()))
            for key in step.get("keys", []):
                xdotool("key", "--clearmodifiers", key)
                time.sleep(0.3)
            if "type" in step:
                xdotool("type", "--delay", "80", step["type"])
            time.sleep(SETTLE)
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


# The voice follows the text as {...}, or as [{...}] for flat review.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(\{[^{}]*\}|\[\{[^{}]*\}\])?\s*$")
KEY_ECHO = re.compile(r"^(tab|left shift|space|return|insert|enter|\S)\s*$", re.I)


def utterances(debug_file):
    with open(debug_file, errors="replace") as f:
        for line in f:
            m = SPEECH.match(line)
            if m:
                yield m.group(1), m.group(2)


def check(steps_file, debug_file, out_file):
    with open(steps_file) as f:
        record = json.load(f)
    said = list(utterances(debug_file)) if os.path.exists(debug_file) else []
    times = [s["time"] for s in record["steps"]]
    failures = []
    lines = []
    by_step = [[] for _ in STEPS]
    for t, text in said:
        i = sum(1 for s in times if s <= t) - 1
        if 0 <= i < len(STEPS):
            by_step[i].append(text)
    if not said:
        failures.append("Orca's debug file holds no speech")
    if len(record["steps"]) < len(STEPS) + 1:
        failures.append("the session stopped after %d of %d steps" % (len(record["steps"]) - 1, len(STEPS)))
    for step, heard in zip(STEPS, by_step):
        spoken = [h for h in heard if not KEY_ECHO.match(h)]
        joined = " ".join(spoken)
        lines.append("== %s" % step["name"])
        lines.extend("   %r" % h for h in heard)
        for pattern, what in step["expect"]:
            ok = re.search(pattern, joined) is not None
            lines.append("   %s %s" % ("PASS" if ok else "FAIL", what))
            if not ok:
                failures.append("%s: %s (heard: %s)" % (step["name"], what, joined or "nothing"))
        for pattern, what in step.get("never", []):
            ok = re.search(pattern, joined) is None
            lines.append("   %s not %s" % ("PASS" if ok else "FAIL", what))
            if not ok:
                failures.append("%s: %s (heard: %s)" % (step["name"], what, joined))
        if "numbers" in step:
            wrong = [n for n in re.findall(r"\d[\d.,]*", joined) if n.rstrip(".,") not in step["numbers"]]
            ok = not wrong
            lines.append("   %s no other number heard%s" % ("PASS" if ok else "FAIL",
                                                           "" if ok else ": " + ", ".join(wrong)))
            if not ok:
                failures.append("%s: heard %s as well as %s" % (step["name"], ", ".join(wrong),
                                                                 "/".join(step["numbers"])))
    closed = record.get("exit") == 0
    lines.append("== the program %s" % ("ended with 0 after Close" if closed
                                         else "did not end cleanly after Close: %r" % record.get("exit")))
    if not closed:
        failures.append("Close did not end the program with 0: %r" % record.get("exit"))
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
    if len(sys.argv) == 3 and sys.argv[1] == "run":
        sys.exit(run(sys.argv[2]))
    if len(sys.argv) == 5 and sys.argv[1] == "check":
        sys.exit(check(*sys.argv[2:]))
    sys.exit(__doc__)
