#!/usr/bin/env python3
"""Checks that every recording of a lesson folder starts sounding at once.

A recorded cue is played the moment the patient asks for it; silence at its start reads as a
slow program. A recording passes when its first audible sample comes within the lead-in a
word needs so it does not start with a click (15 ms). Audible: a sample louder than about
-50 dB of full scale, so a soft first sound (the f of "fatigue") counts as sound.

Usage: check_lead_in.py FOLDER [MAX_MS]
"""
import os
import struct
import sys
import wave

AUDIBLE = 100  # of 32767: about -50 dBFS, above the quiet of the padding and trimming


def lead_in_ms(path):
    """Milliseconds before the first audible sample, or None when the file never gets loud."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: not 16-bit" % path)
        rate, channels = w.getframerate(), w.getnchannels()
        frames = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    for i, s in enumerate(samples):
        if abs(s) > AUDIBLE:
            return 1000.0 * (i // channels) / rate
    return None


def main(argv):
    folder = argv[1]
    limit = float(argv[2]) if len(argv) > 2 else 15.0
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith(".wav"))
    if not names:
        print("no recordings in %s" % folder)
        return 1
    late = []
    worst = 0.0
    for name in names:
        ms = lead_in_ms(os.path.join(folder, name))
        if ms is None:
            late.append("%s: never audible" % name)
            continue
        worst = max(worst, ms)
        if ms > limit:
            late.append("%s: %.1f ms of silence before the first sound" % (name, ms))
    print("%d recordings, longest lead-in %.1f ms (at most %.0f)" % (len(names), worst, limit))
    for line in late:
        print(line)
    return 1 if late else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
