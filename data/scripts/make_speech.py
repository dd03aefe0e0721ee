#!/usr/bin/env python3
"""Speaks every sound the lesson library names, with an offline voice.

Reads the sound list of build_lessons.py (file TAB words) and the list of feedback sounds
(file | words, or a tone: chime, chime2, click). Each sound is synthesised with festival
(one batch per worker), trimmed of silence at both ends, brought to a steady loudness with sox
and kept in a cache named by a hash of the words and these settings, so that only new or
changed words are spoken again. The finished files are copied into the lesson folder.
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

VOICE = "cmu_us_slt_arctic_hts"
RATE = "22050"
TARGET_RMS_DB = -20.0
# Changing the treatment below changes every cache name, so nothing stale is reused.
# A recorded cue must sound as soon as it is asked for: at most 12 ms before the first word
# (enough that the word does not start with a click), and a short tail so it is not cut off.
LEAD_IN_S = "0.012"
TAIL_S = "0.18"
TREATMENT = "v5 silence -48d pad %s %s rms %s rate %s" % (LEAD_IN_S, TAIL_S, TARGET_RMS_DB, RATE)

TONES = {
    # A soft two-note chord, a short single note and a click, made with sox alone.
    "chime": ["synth", "0.6", "sine", "880", "sine", "1320", "fade", "q", "0.01", "0.6", "0.45",
              "gain", "-13"],
    "chime2": ["synth", "0.3", "sine", "660", "fade", "q", "0.01", "0.3", "0.25", "gain", "-12"],
    "click": ["synth", "0.02", "square", "2000", "fade", "q", "0.001", "0.02", "0.015",
              "gain", "-14"],
}


def read_sounds(speech_list, feedback):
    sounds = {}
    with open(speech_list, encoding="ascii") as f:
        for line in f:
            if line.strip():
                name, words = line.rstrip("\n").split("\t", 1)
                sounds[name] = words
    with open(feedback, encoding="ascii") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, words = (part.strip() for part in line.split("|", 1))
                sounds[name] = words
    for name in sounds:
        if not re.fullmatch(r"[A-Za-z0-9_]+\.(wav|WAV)", name):
            sys.exit("make_speech: bad sound file name %r" % name)
    return sounds


def cache_name(words):
    recipe = " ".join(TONES[words]) if words in TONES else "%s|%s" % (VOICE, TREATMENT)
    digest = hashlib.sha1(("%s|%s" % (recipe, words)).encode()).hexdigest()
    return digest[:20] + ".wav"


def scheme_string(words):
    return '"%s"' % words.replace("\\", "\\\\").replace('"', '\\"')


def synthesise(batch, work):
    """Runs one festival process over a batch of (words, raw wave path)."""
    fd, script = tempfile.mkstemp(suffix=".scm", dir=work)
    with os.fdopen(fd, "w", encoding="ascii") as f:
        f.write("(voice_%s)\n" % VOICE)
        for words, raw in batch:
            f.write("(utt.save.wave (utt.synth (Utterance Text %s)) %s 'riff)\n"
                    % (scheme_string(words), scheme_string(raw)))
    subprocess.run(["festival", "-b", script], check=True, stdout=subprocess.DEVNULL)


def rms_db(path):
    result = subprocess.run(["sox", path, "-n", "stats"], check=True,
                            capture_output=True, text=True)
    for line in result.stderr.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise RuntimeError("no level for " + path)


def finish(raw, final):
    """Trims silence at both ends and sets the loudness of one spoken sound."""
    trimmed = raw + ".trim.wav"
    subprocess.run(["sox", raw, "-c", "1", trimmed,
                    "silence", "1", "0.02", "-48d", "reverse",
                    "silence", "1", "0.02", "-48d", "reverse"], check=True)
    gain = TARGET_RMS_DB - rms_db(trimmed)
    part = final + ".part.wav"
    # Resample before the gain so the limiter sees the final samples and nothing clips.
    subprocess.run(["sox", trimmed, "-b", "16", part, "rate", RATE, "gain", "-l", "%.2f" % gain,
                    "pad", LEAD_IN_S, TAIL_S], check=True)
    os.replace(part, final)
    os.remove(trimmed)


def make_tone(kind, final):
    part = final + ".part.wav"
    subprocess.run(["sox", "-n", "-r", RATE, "-b", "16", "-c", "1", part] + TONES[kind],
                   check=True)
    os.replace(part, final)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", required=True)
    parser.add_argument("--feedback", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    sounds = read_sounds(args.list, args.feedback)
    os.makedirs(args.cache, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(dir=args.cache, prefix="work")
    try:
        missing = {}
        for name, words in sounds.items():
            cached = os.path.join(args.cache, cache_name(words))
            if not os.path.exists(cached):
                missing[words] = cached
        tones = {w: c for w, c in missing.items() if w in TONES}
        spoken = [(w, c) for w, c in missing.items() if w not in TONES]
        for words, cached in tones.items():
            make_tone(words, cached)
        if spoken:
            print("make_speech: speaking %d new sounds" % len(spoken), flush=True)
            raws = [(w, os.path.join(work, "raw%05d.wav" % i)) for i, (w, _) in enumerate(spoken)]
            jobs = max(1, args.jobs)
            batches = [raws[i::jobs] for i in range(jobs)]
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                list(pool.map(lambda b: synthesise(b, work), [b for b in batches if b]))
            pairs = [(raw, cached) for (_, raw), (_, cached) in zip(raws, spoken)]
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                list(pool.map(lambda p: finish(*p), pairs))
        for name, words in sounds.items():
            shutil.copyfile(os.path.join(args.cache, cache_name(words)),
                            os.path.join(args.out, name))
        print("make_speech: %d sounds in the lesson folder" % len(sounds))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
