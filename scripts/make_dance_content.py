#!/usr/bin/env python3
"""Writes the app's generated sound and dance content, the same bytes every run:

- content/bundles/src/sounds/*.wav: short effects, the combo ladder and the four
  dance tunes (8-bit mono PCM at 8 kHz), packed by norra-bundle into the shipped
  bundle "sounds" (content/bundles/src/sounds.json);
- content/resources/DanceDatas/DanceData0..2.txt: the three built-in pose tracks
  (191 frames, 33 landmarks each, image units with y downward).

Run from the repository root: scripts/make_dance_content.py, then
build/norra-bundle build content content.
"""
import json
import math
import os
import struct

RATE = 8000
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def wav(path, samples):
    data = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    with open(path, "wb") as f:
        f.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def tone(freqs, seconds, volume=0.6, shape="sine"):
    """A tone gliding through `freqs` with a short attack and a decay."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        seg = t * (len(freqs) - 1)
        k = min(int(seg), len(freqs) - 2) if len(freqs) > 1 else 0
        f = freqs[0] if len(freqs) == 1 else freqs[k] + (freqs[k + 1] - freqs[k]) * (seg - k)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) >= 0 else -1.0) * 0.5
        env = min(1.0, i / (RATE * 0.005)) * (1 - t) ** 1.5
        out.append(volume * v * env)
    return out


def noise(seconds, volume=0.5, seed=1):
    n = int(RATE * seconds)
    x = seed
    out = []
    for i in range(n):
        x = (1103515245 * x + 12345) % (1 << 31)
        out.append(volume * ((x / (1 << 30)) - 1) * (1 - i / n) ** 2)
    return out


def tune(notes, beat, seconds):
    """A looping tune: square-ish notes (MIDI numbers, 0 = rest) over a beat."""
    n = int(RATE * seconds)
    out = [0.0] * n
    per = int(RATE * beat)
    for k in range(n // per):
        note = notes[k % len(notes)]
        kick = tone([110, 50], 0.08, 0.5)
        for i, s in enumerate(kick):
            if k * per + i < n and k % 2 == 0:
                out[k * per + i] += s
        if note:
            f = 440 * 2 ** ((note - 69) / 12)
            for i, s in enumerate(tone([f], beat * 0.9, 0.35, "square")):
                if k * per + i < n:
                    out[k * per + i] += s
    return out


EFFECTS = {
    "jump_start": tone([300, 700], 0.18),
    "jump_down": tone([500, 200], 0.15),
    "game_start": tone([523, 659, 784, 1047], 0.45),
    "game_fail": tone([440, 330, 220, 165], 0.6),
    "gold": tone([1319, 1760, 2093], 0.25, 0.5),
    "hit_body": noise(0.15, 0.6, 3),
    "cover_body": tone([350, 250], 0.25),
    "cover_chest": tone([420, 300], 0.25),
    "hit_head": noise(0.12, 0.7, 5),
    "fall": tone([600, 120], 0.4),
    "jump": tone([350, 800], 0.2),
    "wave": tone([660, 880, 660], 0.3),
    "hi": tone([523, 784], 0.25),
    "unlock": tone([784, 1047, 1319], 0.35),
    "get_bubble": tone([880, 1320, 1760], 0.3, 0.5),
    "bubble_break": noise(0.2, 0.5, 7),
    "rocket": [a + b for a, b in zip(noise(0.6, 0.4, 9), tone([200, 900], 0.6, 0.3))],
    "spin": tone([600, 700, 600, 700, 600], 0.5, 0.4),
    "round": tone([500, 750, 500], 0.3),
}
for i, base in enumerate([523, 587, 659, 698, 784]):
    EFFECTS["combo%d" % i] = tone([base, base * 1.5], 0.2, 0.5)

TUNES = [
    ([60, 64, 67, 72, 67, 64, 60, 0], 0.25, 3.6),
    ([57, 60, 64, 60, 62, 65, 69, 65], 0.2, 3.2),
    ([64, 0, 64, 67, 69, 0, 67, 64], 0.25, 4.0),
    ([55, 59, 62, 67, 62, 59, 55, 0], 0.225, 3.6),
]

# Landmark rest positions (image units, 1080 x 1920, y downward), z relative depth.
REST = {
    0: (540, 420, -60), 1: (525, 400, -55), 2: (515, 400, -55), 3: (505, 400, -55),
    4: (555, 400, -55), 5: (565, 400, -55), 6: (575, 400, -55), 7: (495, 415, -10),
    8: (585, 415, -10), 9: (530, 450, -50), 10: (550, 450, -50), 11: (460, 540, 0),
    12: (620, 540, 0), 13: (420, 700, 10), 14: (660, 700, 10), 15: (400, 850, -10),
    16: (680, 850, -10), 17: (392, 880, -15), 18: (688, 880, -15), 19: (396, 885, -20),
    20: (684, 885, -20), 21: (410, 870, -15), 22: (670, 870, -15), 23: (490, 900, 0),
    24: (590, 900, 0), 25: (485, 1150, 5), 26: (595, 1150, 5), 27: (480, 1400, 20),
    28: (600, 1400, 20), 29: (475, 1420, 30), 30: (605, 1420, 30), 31: (480, 1440, -30),
    32: (600, 1440, -30),
}
LEFT_ARM = [13, 15, 17, 19, 21]
RIGHT_ARM = [14, 16, 18, 20, 22]


def rotate(point, centre, angle):
    x, y, z = point
    cx, cy = centre[0], centre[1]
    c, s = math.cos(angle), math.sin(angle)
    return (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c, z)


def pose(track, t):
    p = dict(REST)
    w = 2 * math.pi * t
    if track == 0:  # arms wave in turn
        for ids, shoulder, sign in ((LEFT_ARM, 11, 1), (RIGHT_ARM, 12, -1)):
            a = sign * (0.9 + 0.7 * math.sin(w * 1.0 + (0 if sign > 0 else math.pi)))
            for i in ids:
                p[i] = rotate(p[i], p[shoulder], a)
    elif track == 1:  # side steps with a sway and arms raised
        dx = 60 * math.sin(w * 0.5)
        for i in p:
            p[i] = (p[i][0] + dx, p[i][1], p[i][2])
        for ids, shoulder, sign in ((LEFT_ARM, 11, 1), (RIGHT_ARM, 12, -1)):
            for i in ids:
                p[i] = rotate(p[i], p[shoulder], sign * (2.4 + 0.3 * math.sin(w * 2)))
    else:  # bounces with arm pumps
        dy = 40 * (0.5 - 0.5 * math.cos(w * 2))
        for i in p:
            if i not in (27, 28, 29, 30, 31, 32):
                p[i] = (p[i][0], p[i][1] + dy, p[i][2])
        for i in (25, 26):
            p[i] = (p[i][0] + (-1 if i == 25 else 1) * dy * 0.6, p[i][1], p[i][2] - dy)
        for ids, shoulder, sign in ((LEFT_ARM, 11, 1), (RIGHT_ARM, 12, -1)):
            for i in ids:
                p[i] = rotate(p[i], p[shoulder], sign * (1.2 + 0.8 * math.sin(w * 2)))
    return p


def track_text(track):
    frames = []
    for f in range(1, 192):
        p = pose(track, (f - 1) / 30.0)
        frames.append({"f": f, "d": [{"p": i, "x": round(x, 1), "y": round(y, 1), "z": round(z, 1)}
                                     for i, (x, y, z) in sorted(p.items())]})
    return json.dumps({"datas": frames}, separators=(",", ":")) + "\n"


def main():
    sounds = os.path.join(ROOT, "bundles", "src", "sounds")
    os.makedirs(sounds, exist_ok=True)
    for name, samples in EFFECTS.items():
        wav(os.path.join(sounds, name + ".wav"), samples)
    for i, (notes, beat, seconds) in enumerate(TUNES):
        wav(os.path.join(sounds, "dance%d.wav" % i), tune(notes, beat, seconds))
    dances = os.path.join(ROOT, "resources", "DanceDatas")
    os.makedirs(dances, exist_ok=True)
    for i in range(3):
        with open(os.path.join(dances, "DanceData%d.txt" % i), "w") as f:
            f.write(track_text(i))


if __name__ == "__main__":
    main()
