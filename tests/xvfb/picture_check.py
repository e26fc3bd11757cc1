#!/usr/bin/env python3
"""Checks a screenshot of the X screen against the game's own 800 x 600 frame.

picture_check.py SHOT REFERENCE LEFT TOP WIDTH HEIGHT

The picture must lie in the rectangle (LEFT, TOP, WIDTH, HEIGHT) of the screenshot with black
all around it (one pixel of slack at its edges), enlarged sharply: a whole factor of
nearest-neighbour, smoothed linearly down to the rectangle. Every screen pixel that takes its
colour from one game pixel alone (a pixel of a block's inside, not a blended edge) must have
exactly that game pixel's colour. Prints what it checked; exits 1 on the first kind of fault.
"""
import subprocess
import sys

GAME_W, GAME_H = 800, 600


def rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    return int(size[0]), int(size[1]), data


def pure_samples(target, factor, game):
    """For each game pixel, a target pixel whose colour comes from it alone, or None.

    Target pixel t samples the enlarged picture (factor times the game's) at its centre,
    u = (t + 1/2) * enlarged / target - 1/2; it is pure when both enlarged pixels around u
    belong to the same game pixel (or u falls exactly on one)."""
    enlarged = game * factor
    found = [None] * game
    for t in range(target):
        u2 = (2 * t + 1) * enlarged - target  # u * 2 * target
        at, rest = (u2 // (2 * target), u2 % (2 * target)) if u2 > 0 else (0, 0)
        if at >= enlarged - 1:
            at, rest = enlarged - 1, 0
        g = at // factor
        if rest == 0 or (at + 1) // factor == g:
            if found[g] is None or abs(t + 0.5 - (g + 0.5) * target / game) < \
                    abs(found[g] + 0.5 - (g + 0.5) * target / game):
                found[g] = t
    return found


def main():
    shot, ref = sys.argv[1], sys.argv[2]
    left, top, width, height = map(int, sys.argv[3:7])
    sw, sh, screen = rgb(shot)
    rw, rh, game = rgb(ref)
    if (rw, rh) != (GAME_W, GAME_H):
        sys.exit(f"the reference is {rw}x{rh}, not 800x600")

    # Black outside the rectangle, allowing one pixel at its edges.
    zero_row = bytes(3 * sw)
    for y in range(sh):
        row = screen[3 * sw * y:3 * sw * (y + 1)]
        if y < top - 1 or y > top + height:
            bad = row != zero_row
        else:
            bad = any(row[:3 * max(left - 1, 0)]) or any(row[3 * (left + width + 1):])
        if bad:
            print(f"FAIL: not black outside the picture on row {y}")
            sys.exit(1)

    factor = max(-(-width // GAME_W), -(-height // GAME_H), 1)
    columns = pure_samples(width, factor, GAME_W)
    rows = pure_samples(height, factor, GAME_H)
    checked = wrong = 0
    first = None
    for gy in range(GAME_H):
        if rows[gy] is None:
            continue
        sy = top + rows[gy]
        for gx in range(GAME_W):
            if columns[gx] is None:
                continue
            sx = left + columns[gx]
            s = screen[3 * (sw * sy + sx):3 * (sw * sy + sx) + 3]
            g = game[3 * (GAME_W * gy + gx):3 * (GAME_W * gy + gx) + 3]
            checked += 1
            if s != g:
                wrong += 1
                if first is None:
                    first = (gx, gy, sx, sy, tuple(s), tuple(g))
    edges = sum(c is not None for c in (columns[0], columns[-1], rows[0], rows[-1]))
    print(f"checked {checked} game pixels at factor {factor}, {wrong} wrong, {edges}/4 edges")
    if wrong:
        gx, gy, sx, sy, s, g = first
        print(f"FAIL: game pixel ({gx}, {gy}) is {s} on the screen at ({sx}, {sy}), {g} in the game")
        sys.exit(1)
    if checked < GAME_W * GAME_H // 8 or edges < 4:
        print("FAIL: too few pixels of a block's inside to judge the picture by")
        sys.exit(1)


main()
