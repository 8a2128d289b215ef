#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Text interface of every text-bearing control, asked over AT-SPI.

  atspi_text_table.py REPORT.txt

Starts the program (DTI_PROGRAM) inside the private desktop of
tools/check-orca. For each entry and each test text (set through the
EditableText interface), each result in each state the program can put it
in (empty, after a calculation, in four locales, two of them right to
left), and each caption, it asks every offset from -1 to length+1 with every
boundary type, and the attribute runs. Every answer must come within a
second and agree with the text: the range holds the offset, the content is
the text of the range, successive ranges tile the text to its end.

A call that gets no answer is a hang: the program's state and CPU use are
recorded, the program is killed and started afresh for the next case.
"""
import json
import os
import pathlib
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LIMIT = 1.0     # seconds for any one answer
MAX_HANGS = 3   # restarts of the program within one case
LOG_DIR = "."   # beside the report

TEXTS = [
    "",
    "500",
    "1.500,50",
    "$180.50",
    "a b",
    "Income 4,250.00 less rent 1,200.00. Food, fuel and the loan: 980.75! "
    "What is left? 2,069.25 a month.",
    "הכנסה חודשית 500",
]

B = Atspi.TextBoundaryType
BOUNDARIES = [B.CHAR, B.WORD_START, B.WORD_END, B.SENTENCE_START, B.SENTENCE_END,
              B.LINE_START, B.LINE_END]

# The results the program shows, by locale: (income, mortgage, expenses).
CALCULATIONS = {
    "en_US.UTF-8": [("500", "150", "30.5"), ("0.5", "123456789012345678", "0")],
    "de_DE.UTF-8": [("10000", "0", "1.500,50")],
    "he_IL.UTF-8": [("500", "150", "30.5")],
    "ar_EG.UTF-8": [("٥٠٠", "150", "٣٠٫٥")],
}


class Hang(Exception):
    pass


class Program:
    """The program, started in a locale, and its controls by kind."""

    def __init__(self, locale):
        self.locale = locale
        env = dict(os.environ, LANG=locale, LC_ALL=locale)
        self.log = open(os.path.join(LOG_DIR, "text-table-program.log"), "a")
        self.process = subprocess.Popen([os.environ["DTI_PROGRAM"]], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = self.find_app(15)
        if self.app is None:
            self.stop()
            raise RuntimeError("the program did not appear on the accessibility bus within 15 s")
        self.find_controls()

    def find_app(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = Atspi.get_desktop(0)
            try:
                for i in range(desktop.get_child_count()):
                    app = desktop.get_child_at_index(i)
                    if app is not None and app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                        return app
            except GLib.Error:
                pass
            time.sleep(0.2)
        return None

    def find_controls(self):
        self.window = self.app.get_child_at_index(0)
        self.entries, labels, self.buttons = [], [], {}
        stack = [self.window.get_child_at_index(i) for i in range(self.window.get_child_count())]
        while stack:
            a = stack.pop(0)
            role = a.get_role()
            if role == Atspi.Role.PUSH_BUTTON:
                self.buttons[a.get_name()] = a
            elif a.get_editable_text_iface() is not None:
                self.entries.append(a)
            elif role in (Atspi.Role.LABEL, Atspi.Role.STATIC, Atspi.Role.TEXT):
                labels.append(a)
            stack.extend(a.get_child_at_index(i) for i in range(a.get_child_count()))
        # Results stand in the entries' column, captions left of it (or,
        # right to left, right of it).
        entry_x = {self.x(e) for e in self.entries}
        self.results = [a for a in labels if self.x(a) in entry_x]
        self.captions = [a for a in labels if a not in self.results]

    @staticmethod
    def x(a):
        return a.get_extents(Atspi.CoordType.WINDOW).x

    def alive(self):
        return self.process.poll() is None

    def cpu(self):
        with open("/proc/%d/stat" % self.process.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return fields[0], int(fields[11]) + int(fields[12])

    def hang_evidence(self):
        try:
            state, before = self.cpu()
            time.sleep(0.5)
            state, after = self.cpu()
            return "state %s, %d CPU ticks in 0.5 s" % (state, after - before)
        except (OSError, IndexError, ValueError):
            return "process gone"

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)
        self.log.close()


def timed(what, call, *args):
    t0 = time.monotonic()
    try:
        answer = call(*args)
    except GLib.Error as e:
        if time.monotonic() - t0 >= LIMIT * 0.9 or "reply" in e.message:
            raise Hang("%s: no answer within %.0f s" % (what, LIMIT))
        raise
    took = time.monotonic() - t0
    if took > LIMIT:
        raise Hang("%s: answered after %.2f s" % (what, took))
    return answer, took


class Case:
    def __init__(self, kind, locale, control, text, prepare=None):
        self.kind, self.locale, self.control, self.text, self.prepare = kind, locale, control, text, prepare
        self.failures = []
        self.calls = 0
        self.slowest = 0.0
        self.done = set()       # calls answered, not asked again after a restart
        self.hung = set()       # (call, boundary) pairs that hung: not asked again

    def title(self):
        return "%s %d (%s) %r" % (self.kind, self.control, self.locale.split(".")[0], self.text)

    def ask(self, what, call, *args, pair=None):
        if what in self.done or (pair is not None and pair in self.hung):
            return None
        try:
            answer, took = timed(what, call, *args)
        except Hang:
            if pair is not None:
                self.hung.add(pair)
            self.done.add(what)
            raise
        self.done.add(what)
        self.calls += 1
        self.slowest = max(self.slowest, took)
        return answer

    def fail(self, message):
        if message not in self.failures:
            self.failures.append(message)


def check_ranges(case, text, method, boundary, offset, got):
    content, start, end = got.content, got.start_offset, got.end_offset
    n = len(text)
    where = "%s(%d, %s)" % (method, offset, boundary.value_nick)
    # Nothing found: Qt gives "" with -1 for the offsets it has none for.
    if content == "" and (start == end or start < 0 or end < 0):
        empty_ok = not (method == "at" and 0 <= offset < n)
        if not empty_ok:
            case.fail("%s: empty answer (%d, %d) inside the text" % (where, start, end))
        return
    if not (0 <= start <= end <= n) or text[start:end] != content:
        case.fail("%s: %r at (%d, %d) is not the text of that range" % (where, content, start, end))
        return
    if method == "at" and 0 <= offset < n and not (start <= offset < end):
        case.fail("%s: (%d, %d) does not hold the offset" % (where, start, end))
    if boundary == B.CHAR and 0 <= offset < n:
        want = {"at": offset, "before": offset - 1, "after": offset + 1}[method]
        if 0 <= want < n and (start, end) != (want, want + 1):
            case.fail("%s: character range (%d, %d), not (%d, %d)" % (where, start, end, want, want + 1))


def ask_text(case, accessible, text):
    iface = accessible.get_text_iface()
    if iface is None:
        case.fail("no Text interface (name %r)" % accessible.get_name())
        return
    n = timed("GetCharacterCount", Atspi.Text.get_character_count, accessible)[0]
    whole = timed("GetText(0, -1)", Atspi.Text.get_text, accessible, 0, -1)[0]
    if text is not None and (whole != text or n != len(text)):
        case.fail("holds %r (%d characters), not %r" % (whole, n, text))
    if case.text is None:
        case.text = whole      # a caption or result: the text it shows
    text = whole
    n = len(text)
    calls = {"at": Atspi.Text.get_text_at_offset, "before": Atspi.Text.get_text_before_offset,
             "after": Atspi.Text.get_text_after_offset}
    # The offset before the text comes last, so that a hang there does not
    # hide those inside it.
    for offset in [*range(0, n + 2), -1]:
        for boundary in BOUNDARIES:
            for method, call in calls.items():
                what = "getText%sOffset(%d, %s) on %r" % (method.capitalize(), offset, boundary.value_nick, text)
                got = case.ask(what, call, accessible, offset, boundary, pair=(method, boundary))
                if got is not None:
                    check_ranges(case, text, method, boundary, offset, got)
        for defaults in (False, True):
            run = case.ask("getAttributeRun(%d, %s) on %r" % (offset, defaults, text),
                           Atspi.Text.get_attribute_run, accessible, offset, defaults, pair=("run", defaults))
            if run is None:
                continue
            start, end = run[1], run[2]
            if 0 <= offset < n and not (0 <= start <= offset < end <= n):
                case.fail("getAttributeRun(%d, %s): (%d, %d) does not hold the offset" % (offset, defaults, start, end))
    # Successive ranges tile the text, and the last one reaches its end.
    for boundary in BOUNDARIES:
        if ("at", boundary) in case.hung:
            continue
        offset, pieces = 0, []
        while offset < n:
            got = timed("tiling", Atspi.Text.get_text_at_offset, accessible, offset, boundary)[0]
            if not (got.start_offset <= offset < got.end_offset):
                break
            pieces.append(got.content)
            offset = got.end_offset
        if "".join(pieces) != text:
            case.fail("%s ranges from 0 give %r, not the whole text" % (boundary.value_nick, "".join(pieces)))
    offset = 0
    while offset < n and ("run", False) not in case.hung:
        run = timed("tiling runs", Atspi.Text.get_attribute_run, accessible, offset, False)[0]
        if not (run[1] <= offset < run[2]):
            break
        offset = run[2]
    if offset < n:
        case.fail("attribute runs from 0 stop at %d of %d characters (%r is lost)" % (offset, n, text[offset:]))


# The buttons' captions, as the window takes them.
CAPTIONS = json.loads((pathlib.Path(__file__).resolve().parents[2] / "calc" / "captions.json")
                      .read_text(encoding="utf-8"))


def press(program, control):
    """Presses the button of that name (Command1), found by its caption."""
    name = CAPTIONS[control]
    button = program.buttons[name]
    timed("press %s" % name, Atspi.Action.do_action, button, 0)


def close_box(program, timeout=5):
    """Presses OK in the message box that the last command opened."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for i in range(program.app.get_child_count()):
            top = program.app.get_child_at_index(i)
            if top is None or top == program.window:
                continue
            stack = [top]
            while stack:
                a = stack.pop()
                if a.get_role() == Atspi.Role.PUSH_BUTTON:
                    timed("press OK", Atspi.Action.do_action, a, 0)
                    return True
                stack.extend(a.get_child_at_index(j) for j in range(a.get_child_count()))
        time.sleep(0.1)
    return False


def set_entries(program, texts):
    for entry, text in zip(program.entries, texts):
        timed("SetTextContents(%r)" % text, Atspi.EditableText.set_text_contents, entry, text)


def calculate(inputs):
    def prepare(program):
        set_entries(program, inputs)
        press(program, "Command1")
        if not close_box(program):
            raise RuntimeError("no message box after Calculate")
        time.sleep(0.3)
    return prepare


def clear(program):
    press(program, "Command2")
    time.sleep(0.3)


def cases():
    yield from (Case("caption", "en_US.UTF-8", i, None) for i in range(5))
    for i in range(3):
        for text in TEXTS:
            yield Case("entry", "en_US.UTF-8", i, text,
                       lambda p, i=i, text=text: set_entries(p, [text if j == i else "" for j in range(3)]))
    for i in range(2):
        yield Case("result", "en_US.UTF-8", i, "", clear)
    for locale, inputs in CALCULATIONS.items():
        for values in inputs:
            for i in range(2):
                yield Case("result", locale, i, None, calculate(values))
    yield from (Case("caption", "ar_EG.UTF-8", i, None) for i in range(5))


def main(report_file):
    global LOG_DIR
    LOG_DIR = os.path.dirname(os.path.abspath(report_file))
    Atspi.set_timeout(int(LIMIT * 1000), int(LIMIT * 1000))
    program = None
    done, failed, calls = [], 0, 0
    lines, report = [], []
    for case in cases():
        hangs = 0
        while True:
            try:
                if program is not None and (program.locale != case.locale or not program.alive()):
                    program.stop()
                    program = None
                if program is None:
                    program = Program(case.locale)
                if case.prepare:
                    case.prepare(program)
                group = {"entry": program.entries, "result": program.results,
                         "caption": program.captions}[case.kind]
                if case.control >= len(group):
                    case.fail("no such control: %d %s(s) found" % (len(group), case.kind))
                else:
                    ask_text(case, group[case.control], case.text)
            except Hang as hang:
                hangs += 1
                case.fail("HANG: %s; the program: %s" % (hang, program.hang_evidence()))
                program.stop()
                program = None
                # Afresh, for what is left of this case, a few times.
                if hangs < MAX_HANGS:
                    continue
                case.fail("%d hangs: the rest of this case not asked" % hangs)
            except (GLib.Error, RuntimeError) as e:
                case.fail("error: %s" % e)
            break
        calls += case.calls
        failed += bool(case.failures)
        line = "%-40s %5d calls, slowest %.3f s: %s" % (case.title(), case.calls, case.slowest,
                                                        "ok" if not case.failures else "%d fault(s)" % len(case.failures))
        # Hangs first; the report file has every fault, the screen a few.
        faults = sorted(case.failures, key=lambda f: not f.startswith("HANG"))
        report.append(line)
        report.extend("    " + f for f in faults)
        lines.append(line)
        lines.extend("    " + f for f in faults[:6])
        if len(faults) > 6:
            lines.append("    ... and %d more in %s" % (len(faults) - 6, os.path.basename(report_file)))
        done.append(case)
    if program is not None:
        program.stop()
    lines.append("text table over AT-SPI: %d cases, %d calls, %d case(s) failed" % (len(done), calls, failed))
    report.append(lines[-1])
    with open(report_file, "w") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(lines))
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
