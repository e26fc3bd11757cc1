#!/usr/bin/env python3
"""saved_score.py FILE NAME: the score of NAME's record in the high-score file FILE, as the game
stores it (four 28-byte records, each line feed stored as CR LF); nothing when NAME has none."""
import struct
import sys

table = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
for i in range(0, len(table) - 27, 28):
    name, score, level = struct.unpack("<20sii", table[i:i + 28])
    if name.rstrip(b"\0") == sys.argv[2].encode():
        print(score)
        break
