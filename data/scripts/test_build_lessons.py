#!/usr/bin/env python3
"""Checks that the lesson writer writes lines the tutor reads right and refuses faulty sources."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_lessons  # noqa: E402


class LessonWriterTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source = self.folder.name
        for sub in ("lessons", "stories", "out"):
            os.makedirs(os.path.join(self.source, sub))
        self.builder = build_lessons.Builder(
            self.source, os.path.join(self.source, "out"), self.source, {"dog.bmp"}, {"p.bmp"})

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, text):
        with open(os.path.join(self.source, relative), "w", encoding="ascii") as f:
            f.write(text)

    def lesson(self, stem, first, filler):
        self.write("lessons/%s.txt" % stem, "# a note\n" + first + "\n" + (filler + "\n") * 19)
        return self.builder.build(stem)

    def test_commas_are_quoted_and_sounds_named(self):
        text = self.lesson("tutor5", "ready, set, ____ | go | stop | sit | no",
                           "a cup of ____ | tea | chair | shoe | window")
        first = text.split("\r\n")[0]
        self.assertEqual(first, '"ready, set, ____",go,stop,sit,no,,,,,,t5_01c.wav,t5_01a.wav')
        self.assertTrue(text.endswith("\r\n"))
        self.assertEqual(self.builder.speech["t5_01c.wav"], "ready, set, blank")
        self.assertEqual(self.builder.speech["t5_01a.wav"], "ready, set, go")

    def test_wh_lines_hold_exactly_twelve_values(self):
        line = ("Who a | What b | Where c | Why d | When e | How f | "
                "Ann | bread | at home | because, yes | today | slowly")
        first = self.lesson("wh", line, line).split("\r\n")[0]
        # The loader appends the story number as value 13, so no trailing comma may stand here.
        self.assertEqual(first.count(",") - 1, 11)
        self.assertFalse(first.endswith(","))
        self.assertEqual(self.builder.speech["Why1.wav"], "Why d?")

    def test_faulty_sources_are_refused(self):
        self.write("stories/s.txt", "Tom has a dog.\n\nThe dog is old.\n")
        good_story_line = "f:s.txt | a dog | a cat | a fish | a bird | | | | What has Tom? | Tom has a dog."
        cases = [
            ("tutor6", "p:dog.bmp | dog | cat | dog | cow", "repeats a choice"),
            ("tutor6", "p:dog.bmp | dog | cat | cow | pig | cat", "accepts a wrong choice"),
            ("tutor6", "p:cat.bmp | cat | dog | cow | pig", "no picture list draws"),
            ("tutor6", "p:dog.bmp | dog | cat | cow", "three wrong choices"),
            ("level1", good_story_line.replace("Tom has a dog.", "Tom has two dogs."),
             "not in the story"),
            ("funct1", "q.bmp | 1 | 2 | 3 | 4 | | | | How many? | p.bmp", "no page draws"),
        ]
        for stem, bad, reason in cases:
            with self.subTest(bad=bad):
                filler = good_story_line if stem == "level1" else "p:dog.bmp | dog | cat | cow | pig"
                if stem == "funct1":
                    filler = "p.bmp | 1 | 2 | 3 | 4 | | | | How many? | p.bmp"
                with self.assertRaisesRegex(build_lessons.LessonError, reason):
                    self.lesson(stem, bad, filler)

    def test_a_story_passage_is_found_across_paragraphs_of_the_source(self):
        self.write("stories/s.txt", "Tom has\na dog.\n\nThe dog is old.\n")
        line = "f:s.txt | a dog | a cat | a fish | a bird | | | | What has Tom? | Tom has a dog."
        self.lesson("level1", line, " | old | young | small | new | | | | Is the dog old? | The dog is old.")
        with open(os.path.join(self.source, "out", "s.txt"), encoding="ascii") as f:
            self.assertEqual(f.read(), "Tom has a dog.<P>The dog is old.")

    def test_story_lines_name_the_spoken_question_and_passage(self):
        self.write("stories/s.txt", "Tom has a dog.\n\nThe dog is old.\n")
        line = "f:s.txt | a dog | a cat | a fish | a bird | | | | What has Tom? | Tom has a dog."
        text = self.lesson("level2", line, " | old | young | small | new | | | | Is the dog old? | The dog is old.")
        first, second = text.split("\r\n")[:2]
        self.assertEqual(first, "f:s.txt,a dog,a cat,a fish,a bird,,,,What has Tom?,Tom has a dog.,l2_01c.wav,l2_01a.wav")
        self.assertTrue(second.endswith(",Is the dog old?,The dog is old.,l2_02c.wav,l2_02a.wav"), second)
        self.assertEqual(self.builder.speech["l2_01c.wav"], "What has Tom?")
        self.assertEqual(self.builder.speech["l2_02a.wav"], "The dog is old.")


if __name__ == "__main__":
    unittest.main()
