#!/usr/bin/python3
"""A lesson played by keys while Debian's orca reads the program, and what orca said checked.

orca writes a "SPEECH OUTPUT" line to its debug file for everything it says. The lesson is
the first one of module 1 (letter matching: the cue is a letter, the answer the same letter
among look-alikes), so right and wrong answers can be given on purpose. Checked:
- each new exercise is spoken with its instruction and its cue, and without the shown answer;
- each arrow key over the choices speaks that choice and its place ("2 of 4");
- each change of the message line is spoken (a wrong answer, the "That answer is incorrect"
  reminder, the shown answer);
- the shown answer is spoken with its message, and the answer word itself;
- on the results, Tab and the arrow keys go down the figures, each spoken with its caption
  ("Total Correct: 50%").

Run inside run-orca.sh (virtual display, private session bus, sound server, window manager,
orca). Usage: orca_lesson.py path/to/tutor module orca-debug-file work-folder
"""

import os
import re
import shutil
import subprocess
import sys
import time

ANNOUNCER = "notification Instructions and messages."
PLACE = re.compile(r"^(\d+) of (\d+)\.?$")
CUE = re.compile(r"\s+(Exercise text: (?P<text>.+?)|Exercise picture)\.?$")

problems = []


def step(text):
    print(f"orca: {text}", flush=True)


def problem(what):
    problems.append(what)
    print(f"orca: PROBLEM {what}", flush=True)


class Failed(Exception):
    pass


class Speech:
    """What orca has said so far, read from its debug file as it grows."""

    # One utterance, which may run over several lines of the file.
    SAID = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established': \w+\}", re.S)

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.lines = []

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                data = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return
        data = self.partial + data
        end = 0
        for m in self.SAID.finditer(data):
            said = " ".join(m.group(1).split())
            self.lines.append(said)
            print(f"    said: {said}", flush=True)
            end = m.end()
        rest = data[end:]
        # Keep an utterance not yet written whole.
        start = rest.rfind("SPEECH OUTPUT: '")
        self.partial = rest[start:] if start >= 0 else ""

    def mark(self):
        self.poll()
        return len(self.lines)

    def since(self, mark):
        self.poll()
        return self.lines[mark:]

    def wait(self, mark, found, seconds, what):
        """The lines said since mark, once found(lines) holds; a Failed after seconds."""
        end = time.time() + seconds
        while True:
            lines = self.since(mark)
            result = found(lines)
            if result:
                return result
            if time.time() > end:
                raise Failed(f"{what}: orca did not say it within {seconds} s; it said {lines}")
            time.sleep(0.1)

    def quiet(self, seconds=0.8, longest=8):
        """Waits until orca has said nothing new for a while."""
        end = time.time() + longest
        last = self.mark()
        still = time.time()
        while time.time() < end:
            time.sleep(0.1)
            now = self.mark()
            if now != last:
                last, still = now, time.time()
            elif time.time() - still >= seconds:
                return


def announcements(lines):
    """What the message line announced: the line orca says after naming it."""
    return [lines[i + 1] for i, line in enumerate(lines[:-1]) if line == ANNOUNCER]


def choices_said(lines):
    """(choice, place, count) for every choice spoken with its place."""
    out = []
    for i, line in enumerate(lines[1:], 1):
        m = PLACE.match(line)
        if m:
            out.append((lines[i - 1].rstrip("."), int(m.group(1)), int(m.group(2))))
    return out


def ere(text):
    """Text as itself in a POSIX extended expression (xdotool's search)."""
    return re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", text)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def title(window):
    return subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout.strip()


class Program:
    def __init__(self, tutor, module, folder):
        self.home = folder
        os.makedirs(self.home, exist_ok=True)
        env = dict(os.environ)
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.home + "/.config", XDG_DATA_HOME=self.home + "/.local/share",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        # Sound as a sound test that was heard leaves it: the test's boxes are not what is checked here.
        os.makedirs(self.home + "/.config", mode=0o700, exist_ok=True)
        with open(self.home + "/.config/carvetta.ini", "w") as f:
            f.write("[Sound]\nSoundType=SOUNDCARD2\n")
        self.out = open(os.path.join(self.home, "out.txt"), "w")
        self.proc = subprocess.Popen([tutor, str(module)], env=env, stdout=self.out, stderr=subprocess.STDOUT)

    def alive(self, doing):
        if self.proc.poll() is not None:
            raise Failed(f"{doing}: the program ended (status {self.proc.returncode})")

    def titled(self, pattern, seconds=30):
        """The title of the newest visible window whose title matches."""
        return title(self.window(pattern, seconds))

    def window(self, pattern, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            self.alive(f"waiting for \"{pattern}\"")
            ids = [w for w in xdo("search", "--onlyvisible", "--name", pattern) if title(w)]
            if ids:
                return ids[-1]
            time.sleep(0.2)
        raise Failed(f"no window \"{pattern}\" within {seconds} s; open: {self.titles()}")

    def maybe_window(self, pattern, seconds):
        end = time.time() + seconds
        while time.time() < end:
            ids = xdo("search", "--onlyvisible", "--name", pattern)
            if ids:
                return ids[-1]
            time.sleep(0.2)
        return None

    def gone(self, pattern, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if not xdo("search", "--onlyvisible", "--name", pattern):
                return
            time.sleep(0.2)
        raise Failed(f"window \"{pattern}\" stayed open")

    def titles(self):
        return [title(w) for w in xdo("search", "--onlyvisible", "--name", ".")]

    def key(self, window, k):
        """A key to a window, as a person presses it: the window is brought to the front first."""
        self.alive(f"pressing {k}")
        if window:
            subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], capture_output=True)
        # The exercise screen takes keys quicker than half a second apart for a key repeat.
        time.sleep(0.7)

    def clear_boxes(self):
        """Answers the boxes that may stand in front: the sound test and the tip cards."""
        for _ in range(6):
            w = self.maybe_window(r"^(Testing Sound|Retest Sound\?|You can use the keyboard.*|Did You Know.*|Quick ?Tip.*)$", 1.0)
            if not w:
                return
            step(f"answering \"{title(w)}\"")
            self.key(w, "Return")
            time.sleep(0.5)

    def end(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.out.close()


def exercise_start(speech, mark, what):
    """The announcement of a new exercise: (instruction, cue text or None for a picture)."""
    def found(lines):
        for a in announcements(lines):
            m = CUE.search(a)
            if m:
                return a, m
        return None
    said, m = speech.wait(mark, found, 15, what)
    instruction = said[:m.start()].strip()
    step(f"{what}: \"{said}\"")
    if not instruction.startswith("Choose "):
        problem(f"{what}: the exercise is spoken without its instruction: \"{said}\"")
    if "Correct answer" in said:
        problem(f"{what}: the new exercise is spoken with a shown answer: \"{said}\"")
    return said, m.group("text")


def arrow(program, speech, lesson, key, expect_place, what):
    """One arrow key over the choices: the choice spoken, with its place. Returns (choice, place, count)."""
    mark = speech.mark()
    program.key(lesson, key)
    said = speech.wait(mark, lambda lines: choices_said(lines), 40, f"{what}: {key}")
    choice, place, count = said[-1]
    if expect_place is not None and place != expect_place:
        problem(f"{what}: {key} spoke place {place} of {count}, not {expect_place}")
    return choice, place, count


def move_to(program, speech, lesson, current, count, target, what):
    """Arrow keys until the choice at place target (1-based) is on; returns the last choice spoken."""
    choice = None
    while current != target:
        nxt = current % count + 1
        choice, current, _ = arrow(program, speech, lesson, "Down", nxt, what)
    return choice


def play(program, speech):
    program.window(r"^Select a client$", 60)
    step("client screen: Enter takes the general client")
    program.key(program.window(r"^Select a client$"), "Return")
    program.gone(r"^Select a client$")
    menu_title = program.titled(r"^Lexavo Tutor [0-9]+ :[^:]*$", 30)
    time.sleep(2.5)  # the splash goes two seconds after the menu shows
    program.clear_boxes()
    menu = program.window("^" + ere(menu_title) + "$")
    step(f"main menu \"{menu_title}\": Enter starts the lesson shown selected")
    mark = speech.mark()
    program.key(menu, "Return")
    lesson = program.window("^" + ere(menu_title) + " : ", 30)
    program.clear_boxes()
    lesson = program.window("^" + ere(menu_title) + " : ", 10)

    # Exercise 1: over every choice and back, a wrong answer, the reminder, a second wrong one.
    said, cue = exercise_start(speech, mark, "exercise 1")
    if cue is None:
        raise Failed("exercise 1 has a picture cue: this check wants the letter-matching lesson")
    speech.quiet()
    first, place, count = arrow(program, speech, lesson, "Down", 1, "exercise 1")
    seen = {place: first}
    while place < count:
        choice, place, count = arrow(program, speech, lesson, "Down", place + 1, "exercise 1")
        seen[place] = choice
    choice, place, count = arrow(program, speech, lesson, "Up", count - 1, "exercise 1")
    seen[place] = choice
    step(f"exercise 1: the choices spoken with their places: {seen}")
    if sorted(seen) != list(range(1, count + 1)):
        problem(f"exercise 1: not every choice was spoken with its place: {seen}")
    wrong = [p for p, c in sorted(seen.items()) if c != cue]
    if len(wrong) < 2:
        raise Failed(f"exercise 1: fewer than two wrong choices among {seen} for the cue {cue!r}")
    move_to(program, speech, lesson, place, count, wrong[0], "exercise 1")
    mark = speech.mark()
    program.key(lesson, "Return")
    told = speech.wait(mark, lambda lines: announcements(lines), 8, "exercise 1: a wrong answer")
    step(f"exercise 1: wrong answer: the message line said \"{told[0]}\"")
    if "Correct answer" in " ".join(told):
        problem(f"exercise 1: the answer was shown after the first wrong try: {told}")
    time.sleep(2.0)  # the feedback closes by itself
    speech.quiet()
    # The highlight went with the wrong answer: Up shows the last choice, and the message line
    # reminds that the answer was wrong.
    mark = speech.mark()
    choice, place, _ = arrow(program, speech, lesson, "Up", count, "exercise 1 after a wrong answer")
    reminder = speech.wait(mark, lambda lines: [a for a in announcements(lines) if "incorrect" in a.lower()], 5,
                           "exercise 1: the reminder after a wrong answer")
    step(f"exercise 1: the message line said \"{reminder[0]}\"; the choice \"{choice}\" {place} of {count}")
    move_to(program, speech, lesson, place, count, wrong[1], "exercise 1")
    mark = speech.mark()
    program.key(lesson, "Return")
    shown = speech.wait(mark, lambda lines: [a for a in announcements(lines) if "Correct answer:" in a], 10,
                        "exercise 1: the answer shown after the last try")
    step(f"exercise 1: answer shown: \"{shown[0]}\"")
    if "Correct answer displayed" not in shown[0]:
        problem(f"exercise 1: the shown answer is spoken without its message: \"{shown[0]}\"")
    answer = shown[0].split("Correct answer:")[-1].strip().rstrip(".")
    if answer != cue:
        problem(f"exercise 1: the answer spoken is \"{answer}\", the letter to match \"{cue}\"")
    before = speech.lines[:mark]
    if any("Correct answer:" in a for a in announcements(before)):
        problem("exercise 1: \"Correct answer:\" was spoken before the answer was shown")
    time.sleep(2.0)
    speech.quiet()

    # Exercise 2: the right answer.
    mark = speech.mark()
    program.key(lesson, "Return")
    said, cue = exercise_start(speech, mark, "exercise 2")
    speech.quiet()
    choice, place, count = arrow(program, speech, lesson, "Down", 1, "exercise 2")
    for _ in range(count):
        if choice == cue:
            break
        choice, place, count = arrow(program, speech, lesson, "Down", place % count + 1, "exercise 2")
    if choice != cue:
        raise Failed(f"exercise 2: no choice \"{cue}\" among the choices spoken")
    mark = speech.mark()
    program.key(lesson, "Return")
    said, _ = exercise_start(speech, mark, "exercise 3 after a right answer")
    time.sleep(2.0)
    speech.quiet()

    # The results: one right, one shown, so 50% correct.
    step("Escape leaves the lesson")
    mark = speech.mark()
    program.key(lesson, "Escape")
    results = program.window(r"^Lesson Results|^Lesson Statistics", 30)
    speech.wait(mark, lambda lines: [l for l in lines if re.search(r"\bSave\b", l)], 40,
                "the results screen with the focus on Save")
    speech.quiet()
    rows = []
    for _ in range(14):
        mark = speech.mark()
        program.key(results, "Tab")
        said = speech.wait(mark, lambda lines: lines or None, 5, "the results: Tab")
        speech.quiet(0.5, 3)
        said = " ".join(l for l in speech.since(mark) if l != "tab")  # orca echoes the key
        if not rows and re.search(r"^Close push button", said):
            continue  # Save, where the focus starts, is followed by Close, then the top row
        if re.search(r"Comments|push button", said):
            break
        rows.append(said)
        if "Total Correct" in said:
            break  # the last figure
    step(f"results by Tab: {rows}")
    if not rows:
        problem("the results: Tab from Save reaches no figure")
    for row in rows:
        if not re.search(r"[A-Za-z].*\d+%?", row):
            problem(f"the results: a row is spoken without its caption and figure: \"{row}\"")
    total = [r for r in rows if re.search(r"Total Correct:?\s*\.?\s*50%", r)]
    if not total:
        problem(f"the results: \"Total Correct: 50%\" is not spoken: {rows}")
    for caption in ("Attempts needed: 1", "Correct:", "Missed:", "Total Attempted:"):
        if not any(caption in r for r in rows):
            problem(f"the results: no row \"{caption}\" spoken with its figure: {rows}")
    # Up from the total goes back a row.
    mark = speech.mark()
    program.key(results, "Up")
    speech.wait(mark, lambda lines: lines or None, 5, "the results: Up")
    speech.quiet(0.5, 3)
    up = " ".join(speech.since(mark))
    step(f"results: Up said \"{up}\"")
    if len(rows) < 2 or rows[-2] not in up:
        problem(f"the results: Up from the total does not speak the row above it: \"{up}\"")


def main():
    tutor, module, debug_file, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    speech = Speech(debug_file)
    started = time.time()
    # orca is ready once it has said so.
    try:
        speech.wait(0, lambda lines: [l for l in lines if "Screen reader on" in l], 60, "orca starting")
        time.sleep(2)  # orca settles before it follows a new program
    except Failed as e:
        print(f"orca: FAILED: {e}")
        return 1
    program = Program(tutor, module, folder)
    try:
        play(program, speech)
    except Failed as e:
        problem(str(e))
        print("--- windows:", program.titles())
        program.out.flush()
        print("--- program output:\n" + open(os.path.join(folder, "out.txt")).read())
    finally:
        program.end()
        shutil.rmtree(folder, ignore_errors=True)
    step(f"{time.time() - started:.0f} s")
    if problems:
        print(f"orca: FAILED with {len(problems)} problem(s):")
        for p in problems:
            print("  " + p)
        return 1
    print("orca: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
