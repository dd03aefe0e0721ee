#!/usr/bin/env python3
"""Turns the readable lesson sources into the lesson files the tutor reads.

Sources (data/lessons/<stem>.txt) hold one exercise per line with fields separated by " | ";
lines starting with "#" are notes. This script checks every exercise, quotes fields that hold
commas, adds the cue and answer sound names, writes CR LF lines into the output folder, writes
the stories of the reading lessons, and lists every sound a lesson names (with the words to
speak) for make_speech.py. Lessons listed in ENCIPHERED are written plain into a staging folder
and enciphered into the output folder by the encipher tool.
"""
import argparse
import os
import re
import subprocess
import sys

# stem -> (module, sound kind, sound-name prefix)
#   sound kinds: "letters" (cue and answer say the letter), "cue+answer", "blank" (cue with a
#   gap; the answer sound says it filled in), "answer" (answer only), "none", "wh", "story"
#   (the cue sound reads the question, the answer sound the passage that holds the answer).
LESSONS = {
    "tutor1": (1, "letters", "t1"),
    "tutor2": (1, "cue+answer", "t2"),
    "tutor6": (1, "answer", "t6"),
    "tutor7": (1, "answer", "t7"),
    "tutor5": (2, "blank", "t5"),
    "tutor3a": (2, "blank", "t3"),
    "tutor4a": (2, "cue+answer", "t4"),
    "tutor8": (2, "answer", "t8"),
    "level1": (3, "story", "l1"),
    "level2": (3, "story", "l2"),
    "level3": (3, "story", "l3"),
    "level4": (3, "story", "l4"),
    "funct1": (4, "none", ""),
    "funct2": (4, "none", ""),
    "funct3": (4, "none", ""),
    "funct4": (4, "none", ""),
    "funct5": (4, "none", ""),
    "funct6": (4, "none", ""),
    "ant1": (11, "cue+answer", "a1"),
    "ant2": (11, "cue+answer", "a2"),
    "syn1": (11, "cue+answer", "s1"),
    "syn2": (11, "cue+answer", "s2"),
    "syn3": (11, "cue+answer", "s3"),
    "hom1": (11, "cue+answer", "h1"),
    "hom2": (11, "cue+answer", "h2"),
    "hom3": (11, "cue+answer", "h3"),
    "hom4": (11, "cue+answer", "h4"),
    "wh": (15, "wh", ""),
}
# The catalogue names the WH lesson "vesk"; it is the same lesson.
COPIES = {"vesk": "wh"}

# More than half of the lessons outside story reading ship enciphered.
ENCIPHERED = {
    "tutor2", "tutor6", "tutor8", "tutor3a", "funct1", "funct2", "funct3", "funct4", "funct5",
    "funct6", "ant2", "syn2", "syn3", "hom2", "hom4", "vesk",
}

WH_WORDS = ["Who", "What", "Where", "Why", "When", "How"]
LETTER_NAMES = dict(zip(
    "abcdefghijklmnopqrstuvwxyz",
    ["ay", "bee", "see", "dee", "ee", "eff", "jee", "aych", "eye", "jay", "kay", "el", "em",
     "en", "oh", "pee", "cue", "ar", "ess", "tee", "you", "vee", "double you", "ex", "why",
     "zed"]))
BLANK = re.compile(r"_{2,}")
# The reader stops at the first line shorter than this.
MIN_LINE = 5


class LessonError(Exception):
    pass


def read_source(path):
    rows = []
    with open(path, encoding="ascii") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            rows.append((number, [part.strip() for part in line.split("|")]))
    return rows


def cdv_field(text):
    if '"' in text:
        raise LessonError('a double quote cannot stand in a field: %r' % text)
    return '"%s"' % text if "," in text else text


def cdv_line(fields):
    return ",".join(cdv_field(f) for f in fields)


def story_text(path):
    with open(path, encoding="ascii") as f:
        paragraphs = [" ".join(p.split()) for p in re.split(r"\n\s*\n", f.read()) if p.strip()]
    return "<P>".join(paragraphs)


def check_choices(stem, number, fields, module):
    answer = fields[1] if len(fields) > 1 else ""
    if not answer:
        raise LessonError("%s:%d has no answer" % (stem, number))
    wrong = [w for w in fields[2:5] if w]
    if len(wrong) < 3:
        raise LessonError("%s:%d needs three wrong choices" % (stem, number))
    lowered = [answer.lower()] + [w.lower() for w in wrong]
    if len(set(lowered)) != len(lowered):
        raise LessonError("%s:%d repeats a choice: %s" % (stem, number, fields[1:5]))
    also = [a.lower() for a in fields[5:8] if a]
    if set(also) & set(lowered[1:]):
        raise LessonError("%s:%d accepts a wrong choice as an answer" % (stem, number))


def spoken(text):
    return BLANK.sub("blank", text)


class Builder:
    def __init__(self, source_dir, out_dir, stage_dir, pictures, documents):
        self.source_dir = source_dir
        self.out_dir = out_dir
        self.stage_dir = stage_dir
        self.pictures = pictures
        self.documents = documents
        self.speech = {}  # file name -> words

    def add_speech(self, name, text):
        old = self.speech.get(name)
        if old is not None and old != text:
            raise LessonError("sound %s would say both %r and %r" % (name, old, text))
        self.speech[name] = text

    def sound_pair(self, stem, kind, prefix, index, fields):
        cue, answer = fields[0], fields[1]
        cue_name = "%s_%02dc.wav" % (prefix, index)
        answer_name = "%s_%02da.wav" % (prefix, index)
        if kind == "letters":
            words = ("capital " if cue.isupper() else "small ") + LETTER_NAMES[cue.lower()]
            self.add_speech(cue_name, words)
            return cue_name, cue_name
        if kind == "answer":
            self.add_speech(answer_name, answer)
            return "", answer_name
        if kind == "story":
            question, passage = fields[8], fields[9]
            self.add_speech(cue_name, question)
            self.add_speech(answer_name, passage)
            return cue_name, answer_name
        if kind == "blank":
            if not BLANK.search(cue):
                raise LessonError("%s:%d has no gap to fill" % (stem, index))
            self.add_speech(cue_name, spoken(cue))
            self.add_speech(answer_name, BLANK.sub(answer, cue))
            return cue_name, answer_name
        # cue+answer
        self.add_speech(cue_name, spoken(cue))
        if cue == answer:
            return cue_name, cue_name
        self.add_speech(answer_name, answer)
        return cue_name, answer_name

    def build(self, stem):
        module, kind, prefix = LESSONS[stem]
        rows = read_source(os.path.join(self.source_dir, "lessons", stem + ".txt"))
        if len(rows) < 20:
            raise LessonError("%s has only %d exercises" % (stem, len(rows)))
        lines = []
        story = None
        for index, (number, fields) in enumerate(rows, 1):
            where = "%s line %d" % (stem, number)
            if kind == "wh":
                lines.append(self.wh_line(where, index, fields))
                continue
            if len(fields) > 10:
                raise LessonError("%s has more than ten fields" % where)
            fields = fields + [""] * (10 - len(fields))
            check_choices(stem, number, fields, module)
            cue = fields[0]
            if module == 3:
                if cue:
                    if not cue.startswith("f:"):
                        raise LessonError("%s: a story is named by f:file" % where)
                    story = story_text(os.path.join(self.source_dir, "stories", cue[2:]))
                    self.write_story(cue[2:], story)
                if story is None:
                    raise LessonError("%s comes before any story" % where)
                if not fields[8].endswith("?"):
                    raise LessonError("%s: the question is field 9" % where)
                if fields[9] not in story.replace("<P>", " "):
                    raise LessonError("%s: the passage %r is not in the story" % (where, fields[9]))
            elif module == 4:
                for picture in (cue, fields[9]):
                    if picture not in self.documents:
                        raise LessonError("%s names %r, which no page draws" % (where, picture))
                if not fields[8].endswith("?"):
                    raise LessonError("%s: the question is field 9" % where)
            elif cue.lower().startswith("p:") and cue[2:] not in self.pictures:
                raise LessonError("%s names %r, which no picture list draws" % (where, cue))
            if kind == "none":
                while fields and not fields[-1]:
                    fields.pop()
                lines.append(cdv_line(fields))
            else:
                cue_sound, answer_sound = self.sound_pair(stem, kind, prefix, index, fields)
                lines.append(cdv_line(fields + [cue_sound, answer_sound]))
        for line in lines:
            if len(line) < MIN_LINE:
                raise LessonError("%s: the line %r is too short to be read" % (stem, line))
        return "\r\n".join(lines) + "\r\n"

    def wh_line(self, where, story_number, fields):
        if len(fields) != 12 or not all(fields):
            raise LessonError("%s needs six questions and six answers" % where)
        for word, question in zip(WH_WORDS, fields[:6]):
            if not question.startswith(word + " ") or question.endswith("?"):
                raise LessonError("%s: %r should start with %s and have no question mark"
                                  % (where, question, word))
            self.add_speech("%s%d.wav" % (word, story_number), question + "?")
        answers = [a.lower() for a in fields[6:]]
        if len(set(answers)) != 6:
            raise LessonError("%s repeats an answer" % where)
        # Exactly twelve values: the loader appends the story number as the thirteenth.
        return cdv_line(fields)

    def write_story(self, name, text):
        with open(os.path.join(self.out_dir, name), "w", encoding="ascii", newline="") as f:
            f.write(text)


def read_picture_names(path):
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.lstrip().startswith("#"):
                names.add(line.split("|")[0].strip())
    return names


def read_document_names(folder):
    names = set()
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".txt") or entry == "README.txt":
            continue
        base = entry[:-4]
        names.add(base + ".bmp")
        with open(os.path.join(folder, entry), encoding="utf-8") as f:
            for tag in re.findall(r"\{(\w+)\}", f.read()):
                names.add("%s_%s.bmp" % (base, tag))
    return names


def write_if_changed(path, text):
    try:
        with open(path, "r", encoding="ascii", newline="") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, help="the data folder of the sources")
    parser.add_argument("--out", required=True, help="the lesson folder to fill")
    parser.add_argument("--stage", required=True, help="a work folder for plain copies")
    parser.add_argument("--encipher", required=True, nargs="+",
                        help="the encipher command, IN and OUT are appended")
    parser.add_argument("--speech-list", required=True, help="where to write the sound list")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.stage, exist_ok=True)
    builder = Builder(args.source, args.out, args.stage,
                      read_picture_names(os.path.join(args.source, "pictures", "pictures.txt")),
                      read_document_names(os.path.join(args.source, "documents")))
    try:
        texts = {stem: builder.build(stem) for stem in LESSONS}
    except LessonError as error:
        sys.exit("lesson sources: %s" % error)
    for copy, original in COPIES.items():
        texts[copy] = texts[original]
    for word in WH_WORDS:
        builder.add_speech(word + ".wav", word + "?")

    for stem, text in sorted(texts.items()):
        plain = os.path.join(args.stage, stem + ".txt")
        write_if_changed(plain, text)
        target = os.path.join(args.out, stem + ".txt")
        if stem in ENCIPHERED:
            subprocess.run(args.encipher + [plain, target], check=True)
        else:
            write_if_changed(target, text)

    listing = "".join("%s\t%s\n" % (name, words) for name, words in sorted(builder.speech.items()))
    write_if_changed(args.speech_list, listing)


if __name__ == "__main__":
    main()
