#!/usr/bin/python3
"""The program as a screen reader meets it.

Starts the built program once per module on the accessibility bus and visits its screens over
AT-SPI, as a screen reader sees them. Fails when a control a person can use has no name or
role, when a value a person must read (the cue, the choices, the message line, the exercise
number) is not there with its label, or when the feedback after an answer is not announced.

Run inside a virtual display and a private session bus (see run-walk.sh).
Usage: walk_screens.py path/to/tutor [module ...]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_SCROLL_BAR,
}
# Roles that say nothing about what a control is.
NO_ROLE = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_REDUNDANT_OBJECT}

problems = []
announced = []  # (role, name, description) of every alert that showed


def problem(screen, path, what):
    problems.append(f"{screen}: {path}: {what}")
    print(f"a11y: PROBLEM {screen}: {path}: {what}", flush=True)


def step(text):
    print(f"a11y: {text}", flush=True)


def pump(seconds):
    """Lets bus events arrive while waiting."""
    end = time.time() + seconds
    ctx = GLib.MainContext.default()
    while time.time() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.05)


def safe(f, default=None):
    try:
        return f()
    except Exception:  # an object may go away while we look at it
        return default


def states(o):
    return safe(lambda: o.getState(), None)


def showing(o):
    s = states(o)
    return s is not None and s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def children(o):
    return [c for c in (safe(lambda: list(o), []) or []) if c is not None]


def label_of(o):
    """The name a reader speaks: its own, else the label it is labelled by."""
    name = safe(lambda: o.name, "") or ""
    if name.strip():
        return name
    return labelled_by(o)


def labelled_by(o):
    for rel in safe(lambda: o.getRelationSet(), []) or []:
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(rel.getNTargets()):
                t = rel.getTarget(i)
                if t is not None and (t.name or "").strip():
                    return t.name
    return ""


def node_text(o):
    role = safe(lambda: o.getRoleName(), "?")
    return f"{role} \"{safe(lambda: o.name, '') or ''}\""


def walk(o, path, visit, depth=0):
    if depth > 25:
        return
    visit(o, path)
    for i, c in enumerate(children(o)):
        walk(c, path + [f"{node_text(c)}[{i}]"], visit, depth + 1)


def shot(screen):
    """A picture of the screen when A11Y_SHOTS names a folder (for looking, not for judging)."""
    folder = os.environ.get("A11Y_SHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    name = re.sub(r"[^a-z0-9]+", "-", screen.lower()).strip("-")
    subprocess.run(["import", "-window", "root", os.path.join(folder, f"{os.environ.get('A11Y_SHOT_PREFIX', 'a11y')}-{name}.png")],
                   capture_output=True)


def check_window(screen, window):
    """Every control a person can reach has a role and a name."""
    seen = 0
    shot(screen)

    def visit(o, path):
        nonlocal seen
        role = safe(lambda: o.getRole(), pyatspi.ROLE_INVALID)
        st = states(o)
        if st is None:
            return
        focusable = st.contains(pyatspi.STATE_FOCUSABLE)
        # Menus and their items are checked whether open or not: a reader lists them.
        in_menu = role in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                           pyatspi.ROLE_RADIO_MENU_ITEM)
        if not in_menu and not showing(o):
            return
        where = " > ".join(path)
        if role in NO_ROLE and (focusable or "Action" in safe(lambda: pyatspi.listInterfaces(o), [])):
            problem(screen, where, "a control without a role")
            return
        if role == pyatspi.ROLE_SEPARATOR:
            return
        if role in INTERACTIVE or (focusable and role not in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)):
            seen += 1
            if role == pyatspi.ROLE_SCROLL_BAR:
                return  # named by its orientation; readers say "scroll bar"
            if role == pyatspi.ROLE_COMBO_BOX and not labelled_by(o):
                # Qt names a list by its current entry: without a label a reader hears only that.
                rels = [(r.getRelationType(), [safe(lambda: r.getTarget(i).name) for i in range(r.getNTargets())])
                        for r in safe(lambda: o.getRelationSet(), []) or []]
                problem(screen, where, f"a list without a label (a reader hears only \"{o.name}\"; relations {rels})")
                return
            if not label_of(o).strip():
                problem(screen, where, "a control without a name")

    walk(window, [node_text(window)], visit)
    step(f"{screen}: {seen} controls looked at")
    if os.environ.get("A11Y_DUMP"):
        walk(window, [], lambda o, p: print("  " * len(p) + node_text(o) + " desc=" + repr(safe(lambda: o.description, ""))
                                            + " value=" + repr(exposed_value(o)) + (" SHOWING" if showing(o) else "")
                                            + " rel=" + repr([(r.getRelationType(), [safe(lambda: r.getTarget(i).name) for i in range(r.getNTargets())]) for r in safe(lambda: o.getRelationSet(), []) or []])))
    return seen


def find(root, pred, only_showing=True):
    out = []

    def visit(o, _path):
        if (not only_showing or showing(o)) and safe(lambda: pred(o), False):
            out.append(o)

    walk(root, [], visit)
    return out


def find_named(root, role, pattern):
    rx = re.compile(pattern)
    return find(root, lambda o: o.getRole() == role and rx.search(o.name or ""))


def exposed_value(o):
    """What a reader can read as an object's value: its description, text or current value."""
    desc = safe(lambda: o.description, "") or ""
    if desc.strip():
        return desc
    text = safe(lambda: o.queryText().getText(0, -1), "") or ""
    if text.strip():
        return text
    value = safe(lambda: o.queryValue().currentValue, None)
    if value is not None:
        return str(value)
    for c in children(o):
        if safe(lambda: c.getState().contains(pyatspi.STATE_SELECTED), False) and (c.name or "").strip():
            return c.name
    return ""


class Program:
    def __init__(self, tutor, module):
        self.module = module
        self.home = tempfile.mkdtemp(prefix="a11y-walk-")
        env = dict(os.environ)
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.home + "/.config",
                   XDG_DATA_HOME=self.home + "/.local/share", QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("SESSION_MANAGER", None)
        scheme = os.environ.get("A11Y_SCHEME")
        if scheme:
            # The general client's own settings, as the options menu would have left them.
            folder = os.path.join(self.home, ".config", "lexavo-tutor")
            os.makedirs(folder, mode=0o700)
            for name in ("P0.ini", "C0.ini"):
                with open(os.path.join(folder, name), "w") as f:
                    f.write(f"[Display]\nColour Scheme={scheme}\n")
        self.out = open(os.path.join(self.home, "out.txt"), "w")
        self.proc = subprocess.Popen([tutor, str(module)], env=env, stdout=self.out, stderr=subprocess.STDOUT)
        self.app = None
        # The bus and the program's bridge come up in their own time: retry.
        for _ in range(120):
            self.app = self._find_app()
            if self.app is not None and children(self.app):
                break
            self.alive_or_fail("starting")
            pump(0.5)
        if self.app is None:
            self.fail("starting", "the program never showed on the accessibility bus")

    def _find_app(self):
        desktop = safe(lambda: pyatspi.Registry.getDesktop(0))
        for a in children(desktop) if desktop else []:
            if safe(lambda: a.get_process_id()) == self.proc.pid:
                return a
        return None

    def alive_or_fail(self, doing):
        if self.proc.poll() is not None:
            self.fail(doing, f"the program ended (status {self.proc.returncode})")

    def fail(self, doing, what):
        problems.append(f"module {self.module}: while {doing}: {what}")
        print(f"a11y: FAILED module {self.module} while {doing}: {what}", flush=True)
        print("--- windows on the bus:", [w.name for w in self.windows()] if self.app else [])
        self.out.flush()
        print("--- program output:\n" + open(os.path.join(self.home, "out.txt")).read())
        raise RuntimeError(what)

    def windows(self):
        return [w for w in children(self.app) if showing(w)]

    def window(self, pattern, seconds=30, doing=None):
        rx = re.compile(pattern)
        end = time.time() + seconds
        while time.time() < end:
            self.alive_or_fail(doing or f"waiting for {pattern}")
            for w in reversed(self.windows()):
                if rx.search(w.name or ""):
                    return w
            pump(0.2)
        self.fail(doing or "waiting", f"no window \"{pattern}\" within {seconds} s; open: "
                  + ", ".join(repr(w.name) for w in self.windows()))

    def frame(self, seconds, doing):
        """The first main window (the splash and the dialogs are not frames)."""
        end = time.time() + seconds
        while time.time() < end:
            self.alive_or_fail(doing)
            for w in self.windows():
                if safe(lambda: w.getRole()) == pyatspi.ROLE_FRAME:
                    return w
            pump(0.2)
        self.fail(doing, "no main window; open: " + ", ".join(repr(w.name) for w in self.windows()))

    def maybe_window(self, pattern, seconds):
        try:
            rx = re.compile(pattern)
            end = time.time() + seconds
            while time.time() < end:
                for w in reversed(self.windows()):
                    if rx.search(w.name or ""):
                        return w
                pump(0.2)
        except Exception:
            pass
        return None

    def gone(self, pattern, seconds=20):
        rx = re.compile(pattern)
        end = time.time() + seconds
        while time.time() < end:
            if not any(rx.search(w.name or "") for w in self.windows()):
                return
            pump(0.2)
        self.fail(f"closing {pattern}", "the window stayed open")

    def press(self, window, pattern, role=pyatspi.ROLE_PUSH_BUTTON):
        found = find_named(window, role, pattern)
        if not found:
            self.fail(f"pressing {pattern} in {window.name}", "no such control")
        act = found[0].queryAction()
        for i in range(act.nActions):
            if act.getName(i).lower() in ("press", "click", "toggle"):
                safe(lambda: act.doAction(i))  # a modal box it opens answers late: not an error
                pump(0.5)
                return
        self.fail(f"pressing {pattern}", "the control has no press action")

    def menu(self, window, pattern):
        """Chooses a menu command through its accessible action, as a reader's user would."""
        rx = re.compile(pattern)
        items = find(window, lambda o: o.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                                                         pyatspi.ROLE_RADIO_MENU_ITEM)
                     and rx.search((o.name or "").replace("&", "")), only_showing=False)
        if not items:
            return False
        if not safe(lambda: items[0].getState().contains(pyatspi.STATE_ENABLED), True):
            return "disabled"
        act = safe(lambda: items[0].queryAction())
        if act is None or act.nActions == 0:
            return False
        # A command that opens a modal box answers only when the box closes: do not wait for it.
        Atspi.set_timeout(300, 30000)
        safe(lambda: act.doAction(0))
        Atspi.set_timeout(3000, 30000)
        pump(0.5)
        return True

    def keys(self, window_title, *keys):
        """Keys to the window (there is no window manager to give it the focus)."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_title],
                             capture_output=True, text=True).stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], capture_output=True)
        pump(0.3)
        for k in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", k], capture_output=True)
            pump(0.6)

    def close_tips(self, check=None):
        """Answers the boxes that may stand in front: the sound test, tips, the keyboard card."""
        answers = [(r"^Testing Sound$", r"^Yes$"), (r"^Retest Sound\?$", r"^Continue without sound$"),
                   (r"^No sound device$", r"^Yes$"),
                   (r"^(Quick ?Tip.*|Did You Know.*)$", r"^Close"), (r"^You can use the keyboard", None)]
        pattern = "|".join(f"(?:{a})" for a, _ in answers)
        for _ in range(6):
            w = self.maybe_window(pattern, 0.8)
            if w is None:
                return
            if check:
                check(w)
            step(f"answering \"{w.name}\"")
            button = next((b for a, b in answers if re.search(a, w.name or "")), None)
            if button and find_named(w, pyatspi.ROLE_PUSH_BUTTON, button):
                self.press(w, button)
            else:
                self.keys("^" + re.escape(w.name) + "$", "Return")
            pump(0.5)

    def close(self, w):
        """Closes a window: Escape, then a Close/OK/Cancel/Done button, then any box in front."""
        wname = w.name
        self.keys("^" + re.escape(wname) + "$", "Escape")
        still = self.maybe_window("^" + re.escape(wname) + "$", 0.5)
        if still is not None:
            for b in ("^Close$", "^Cancel$", "^OK$", "^Done$", "^No$", "^Yes$", "Close"):
                if find_named(still, pyatspi.ROLE_PUSH_BUTTON, b):
                    self.press(still, b)
                    break
        pump(0.5)
        self.close_tips()

    def close_new(self, before):
        """Closes every window that opened since the names in before were open."""
        for _ in range(6):
            new = [w for w in self.windows() if w.name not in before]
            if not new:
                return
            self.close(new[-1])
        self.fail("closing a dialog", "windows stayed open: " + ", ".join(repr(w.name) for w in self.windows()))

    def end(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.out.close()
        shutil.rmtree(self.home, ignore_errors=True)


def on_event(event):
    src = event.source
    role = safe(lambda: src.getRole())
    if role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_NOTIFICATION) or (role in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME)
                                      and event.type.startswith("object:state-changed:showing")
                                      and safe(lambda: src.getRole()) == pyatspi.ROLE_ALERT):
        if event.type.startswith("object:state-changed:showing") and not event.detail1:
            return
        announced.append((safe(lambda: src.getRoleName()), safe(lambda: src.name, ""),
                          safe(lambda: src.description, ""), event.type))


def check_exercise(program, title, screen):
    w = program.window(title, 30, f"opening the {screen}")
    pump(1.0)
    program.close_tips(lambda t: check_window(f"{screen}: {t.name}", t))
    w = program.window(title, 10)
    check_window(screen, w)
    # What a person must read, each with its label.
    number = find(w, lambda o: o.getRole() == pyatspi.ROLE_COMBO_BOX and re.search(r"^Exercise", labelled_by(o)))
    if not number:
        problem(screen, "the exercise number", "no list labelled \"Exercise\"")
    elif not re.search(r"\d", number[0].name or ""):
        problem(screen, "the exercise number", f"the list labelled \"Exercise\" says \"{number[0].name}\", not a number")
    values = {
        "the message line": (None, r"^Instructions and messages$"),
    }
    for what, (role, pattern) in values.items():
        found = find(w, lambda o, p=pattern, r=role: re.search(p, o.name or "") and (r is None or o.getRole() == r))
        if not found:
            problem(screen, what, "not exposed under its label")
        elif not exposed_value(found[0]).strip():
            problem(screen, what, f"\"{found[0].name}\" is there but its value is empty")
    cue = find(w, lambda o: re.search(r"^(Exercise text|Story|Exercise picture|Printed page)", o.name or ""))
    if not cue:
        problem(screen, "the cue", "no cue (exercise text, story or picture) is exposed under its label")
    elif not any(exposed_value(c).strip() or ":" in (c.name or "") for c in cue):
        problem(screen, "the cue", f"\"{cue[0].name}\" is there but says nothing of what it shows")
    choices = find(w, lambda o: re.search(r"^Choice \d", o.name or ""))
    answer_box = find(w, lambda o: o.name == "Your answer")
    if not choices and not answer_box:
        problem(screen, "the choices", "neither choices nor the answer box is exposed under its label")
    for c in choices:
        if not re.search(r"^Choice \d+: \S", c.name or ""):
            problem(screen, f"choice \"{c.name}\"", "the choice's word is not in what a reader hears")
    return w


def expect_message_line_announced(screen, since):
    """The message line is spoken when it changes, as a notification a reader presents."""
    said = [n for n in announced[since:] if n[1] == "Instructions and messages"]
    if not said:
        problem(screen, "the message line", "its changes are not announced on the bus")
    elif not any((n[2] or "").strip() for n in said):
        problem(screen, "the message line", f"it is announced without its message: {said}")
    else:
        step(f"{screen}: message line announced: {said[-1][2]!r}")


def expect_window(program, pattern, name, how):
    """The window an action opened, checked; None, and a problem, when none opened."""
    opened = program.maybe_window(pattern, 10)
    if opened is None:
        problem(name, "opening it", f"{how} opened no window \"{pattern}\"; open: "
                + ", ".join(repr(x.name) for x in program.windows()))
        return None
    pump(0.5)
    check_window(name, opened)
    return opened


def visit_from_exercise(program, title, screen, module):
    """The screens the exercise screen opens: its instructions, and the page full screen."""
    w = program.window(title, 10)
    before = {x.name for x in program.windows()}
    if not program.menu(w, r"^Instructions$"):
        problem(f"{screen}: instructions", "opening them", "no Help > Instructions command")
    else:
        expect_window(program, r"^Instructions$", f"{screen}: instructions", "Help > Instructions")
        program.close_new(before)
    if module == 4:
        program.keys(title, "F11")
        if expect_window(program, r"^Page$", f"{screen}: full-screen page", "F11") is not None:
            program.keys("^Page$", "Escape")
            program.gone(r"^Page$", 10)


def answer_and_expect_feedback(program, title, screen, typed):
    before = len(announced)
    if typed:
        program.keys(title, "a", "Return")
    else:
        program.keys(title, "space", "Return")
    # The feedback box itself, not the message line (checked on its own).
    def feedback():
        return [n for n in announced[before:] if n[1] != "Instructions and messages"]
    end = time.time() + 8
    while time.time() < end and not feedback():
        pump(0.2)
    news = feedback()
    if not news:
        problem(screen, "feedback after an answer", "no alert was announced on the bus")
    elif not any((n[1] or "").strip() and (n[2] or "").strip() for n in news):
        problem(screen, "feedback after an answer", f"the alert carries no message: {news}")
    else:
        step(f"{screen}: feedback announced: {news[0][1]!r}: {news[0][2]!r}")
    pump(3.0)  # the feedback closes by itself
    program.close_tips()


def leave_lesson_with_results(program, title, screen):
    program.keys(title, "Escape")
    results = program.window(r"^Lesson Results|^Lesson Statistics", 30, "leaving the lesson")
    pump(0.5)
    check_window(f"{screen}: results report", results)
    program.keys("^Lesson Results|^Lesson Statistics", "Return")
    program.gone(r"^Lesson Results|^Lesson Statistics", 15)


def press_and_check(program, window, button, title, name, button_role=pyatspi.ROLE_PUSH_BUTTON):
    """Presses a button of a window and checks the window it opens; returns it, or None."""
    program.press(window, button, button_role)
    return expect_window(program, title, name, f"\"{button}\"")


def visit_feedback_sounds(program, hints):
    """From the options: the feedback sounds screen, and the recorder it opens."""
    before = {x.name for x in program.windows()}
    sounds = press_and_check(program, hints, r"^Change Feedback Sounds", r"^Record new Feedback sounds$",
                             "feedback sounds")
    if sounds is not None:
        # The sound to replace first, as Record asks.
        program.press(sounds, r"^Correct #2$", pyatspi.ROLE_RADIO_BUTTON)
        press_and_check(program, sounds, r"^Record new sound$", r"^Sound Recorder", "sound recorder")
    program.close_new(before)


def visit_print_dialog(program, progress):
    """From the progress screen: the print dialog."""
    before = {x.name for x in program.windows()}
    press_and_check(program, progress, r"^Print", r"^Print progress$", "print dialog")
    program.close_new(before)


# Screens reached from a main-menu dialog, visited before it closes.
DEEPER = {"hints and options": visit_feedback_sounds, "progress over time": visit_print_dialog}


MODULE_TITLES = {1: "Words", 2: "Sentences", 3: "Stories", 4: "Functional", 11: "Synonyms", 15: "WH"}


def tour(tutor, module, full):
    program = Program(tutor, module)
    try:
        clients = program.window(r"^Select a client$", 60, "opening the client screen")
        pump(0.5)
        if full:
            check_window("client screen", clients)
        program.press(clients, r"^OK$")
        program.gone(r"^Select a client$")
        menu = program.frame(30, "opening the main menu")
        menu_title = menu.name
        pump(2.5)  # the splash goes two seconds after the menu shows
        program.close_tips(lambda t: check_window(f"module {module}: cue card \"{t.name}\"", t))
        menu = program.window("^" + re.escape(menu_title) + "$", 10)
        check_window(f"main menu of module {module}", menu)
        mt = "^" + re.escape(menu_title) + "$"

        # The lesson shown selected; in the first module also a lesson answered by typing.
        for lesson in ([None, r"^Letter Copying"] if module == 1 else [None]):
            menu = program.window(mt, 10)
            if lesson:
                program.press(menu, lesson, pyatspi.ROLE_RADIO_BUTTON)
            program.keys(mt, "Return")
            pump(1.0)
            ask = program.maybe_window(r"^Select \d or more", 1.5)
            if ask is not None:
                # Understanding questions wants the kinds of question first: two are ticked.
                check_window(f"module {module}: \"{ask.name}\"", ask)
                program.close(ask)
                menu = program.window(mt, 10)
                boxes = find(menu, lambda o: o.getRole() == pyatspi.ROLE_CHECK_BOX
                             and not o.getState().contains(pyatspi.STATE_CHECKED) and re.search(r"^(Who|What|Where|When|Why|How)", o.name or ""))
                for box in boxes[:2]:
                    program.press(menu, "^" + re.escape(box.name) + "$", pyatspi.ROLE_CHECK_BOX)
                program.keys(mt, "Return")
                pump(1.0)
            program.close_tips(lambda t: check_window(f"module {module}: cue card \"{t.name}\"", t))
            lesson_title = "^" + re.escape(menu_title) + " ?: "
            kind = f"exercise screen of module {module}" + (f" ({lesson.strip('^')})" if lesson else "")
            opened_at = len(announced)
            w = check_exercise(program, lesson_title, kind)
            if full or module == 4:
                visit_from_exercise(program, lesson_title, kind, module)
            typed = bool(find(w, lambda o: o.name == "Your answer")) and not find(w, lambda o: re.search(r"^Choice \d", o.name or ""))
            answer_and_expect_feedback(program, lesson_title, kind, typed)
            expect_message_line_announced(kind, opened_at)
            leave_lesson_with_results(program, lesson_title, kind)
        if full:
            # Dialogs of the main menu, each opened through its menu command and closed again.
            for item, pattern, name in [
                (r"^More Therapy Options", r"^More Therapy Options", "hints and options"),
                (r"^Progress over time", r"^Progress over time: ", "progress over time"),
                (r"^Info about this program", r"^About ", "about"),
                (r"^Help with this program", r"^Help$", "help"),
                (r"^Set Sound Volume", r"^Retest Sound|Volume", "sound volume"),
                (r"^Test Sound", r"^Test|^Testing|Did you hear|^No sound device$", "sound test"),
                (r"^Change how sound is played", r"sound|Sound", "how sound is played"),
                (r"^Show progress data", r"^Lesson Statistics|[Ss]tatistics|^Progress|GENERAL CLIENT", "progress record"),
                (r"^Show All QuickTips", r"^Quick ?Tip|Did You Know", "quick tips"),
            ]:
                menu = program.window(mt, 10)
                before = {w.name for w in program.windows()}
                chosen = program.menu(menu, item)
                if chosen == "disabled":
                    step(f"{name}: not offered in module {module} (its command is disabled)")
                    continue
                if not chosen:
                    problem(name, "opening it", f"no menu command \"{item}\" on the main menu")
                    continue
                w = program.maybe_window(pattern, 8)
                if w is None or w.name in before:
                    problem(name, "opening it", f"no window \"{pattern}\" after its menu command; open: "
                            + ", ".join(repr(x.name) for x in program.windows()))
                    continue
                pump(0.5)
                check_window(name, w)
                deeper = DEEPER.get(name)
                if deeper:
                    deeper(program, w)
                program.close_new(before)

        menu = program.window(mt, 10)
        program.keys(mt, "alt+x")
        for _ in range(50):
            if program.proc.poll() is not None:
                break
            pump(0.2)
    except RuntimeError:
        pass
    finally:
        program.end()


def main():
    tutor = os.path.abspath(sys.argv[1])
    modules = [int(m) for m in sys.argv[2:]] or [1, 2, 3, 4, 11, 15]
    Atspi.set_timeout(3000, 30000)
    # Retry the bus: the accessibility bus starts on first use and may be slow to answer.
    for attempt in range(20):
        if safe(lambda: pyatspi.Registry.getDesktop(0)) is not None:
            break
        time.sleep(0.5)
    else:
        print("a11y: FAILED: no accessibility bus")
        return 1
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:showing", "window:create", "window:activate"):
        listener.register(kind)
    for i, module in enumerate(modules):
        step(f"module {module}")
        tour(tutor, module, full=(i == 0))
    if problems:
        print(f"a11y: FAILED with {len(problems)} problem(s):")
        for p in problems:
            print("  " + p)
        return 1
    print("a11y: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
