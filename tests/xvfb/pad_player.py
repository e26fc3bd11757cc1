#!/usr/bin/env python3
"""A player with nothing but a game controller, on the real game under a virtual X server.

pad_player.py FILE DIR

FILE is the controller's line that the game's probe reads at every frame
(tests/support/scripted_controller.h); the player rewrites it as hands would move. The game
shows its picture at its own size on an 800 x 600 X screen (screen pixels are game pixels), in
DIR, with scripted art: everything black but the monsters that pop up in the windows (magenta)
their white flags (blue) and the explosions (cyan). The player reads the screen and the X server's pointer, where the
game's own pointer is, as a player's eyes would:

1. steers onto (700, 100), where no button is, and presses F9 (the test's own key) for a capture;
2. steers onto Start, presses the bottom button, and Start to skip the intro;
3. aims at a monster that waves no flag and pulls the trigger until one explodes, with the controller unplugged and
   plugged in again on the way (the trigger held as it goes);
4. Escape with the right button, High Scores, and the name ACE on the wheel of letters, Start;
5. Escape again, then Exit and Close.

Exits 1 with the step that failed.
"""
import math
import os
import subprocess
import sys
import time

STATE, DIR = sys.argv[1], sys.argv[2]
DEAD_ZONE, FULL_TILT = 0.24, 1600.0
MAGENTA, CYAN, BLUE = b"\xff\x00\xff", b"\x00\xff\xff", b"\x00\x00\xff"
# A white flag is drawn within this many pixels of its monster's body: a monster nearer a flag
# than that is one to spare, and shooting it would cost the points the test looks for.
FLAG_REACH = 200


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pad(x=0.0, y=0.0, trigger=0.0, buttons=()):
    line = f"{x:.4f} {y:.4f} {trigger:.3f} {','.join(buttons) or '-'}\n"
    with open(STATE + ".new", "w") as out:
        out.write(line)
    os.replace(STATE + ".new", STATE)


def unplug():
    with open(STATE + ".new", "w") as out:
        out.write("unplugged\n")
    os.replace(STATE + ".new", STATE)


def tap(button, held=0.1):
    pad(buttons=(button,))
    time.sleep(held)
    pad()
    time.sleep(0.1)


def pointer():
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True,
                         capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def steer_to(x, y, near=0, seconds=15):
    """The stick pushed towards (x, y), the further the faster, let go within `near` pixels."""
    until = time.time() + seconds
    while time.time() < until:
        px, py = pointer()
        dx, dy = x - px, y - py
        off = math.hypot(dx, dy)
        if off <= near:
            pad()
            time.sleep(0.1)
            if math.hypot(*(a - b for a, b in zip(pointer(), (x, y)))) <= near:
                return
            continue
        speed = min(max(5 * off, 4.0), FULL_TILT)
        tilt = DEAD_ZONE + (1 - DEAD_ZONE) * math.sqrt(speed / FULL_TILT)
        pad(dx / off * tilt, dy / off * tilt)
        time.sleep(0.03)
    pad()
    fail(f"the stick did not bring the pointer to ({x}, {y}); it is at {pointer()}")


def screen():
    return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout


def pixels_of(data, colour):
    found, at = [], data.find(colour)
    while at >= 0:
        if at % 3 == 0:
            found.append(((at // 3) % 800, (at // 3) // 800))
        at = data.find(colour, at + 1)
    return found


def near_a_flag(point, shown, flags=None):
    """Whether a white flag waves within FLAG_REACH of the point on the screen shown."""
    if flags is None:
        flags = pixels_of(shown, BLUE)[::8]
    return any(math.hypot(point[0] - f[0], point[1] - f[1]) <= FLAG_REACH for f in flags)


def wait_for_file(path, seconds=10):
    until = time.time() + seconds
    while time.time() < until:
        if os.path.exists(path) and os.path.getsize(path) == 1440054:
            return
        time.sleep(0.1)
    fail(f"no {path}")


pad()
time.sleep(1)

# 1. Exactly onto a place of the menu, for the capture.
steer_to(700, 100)
time.sleep(0.5)
subprocess.run(["xdotool", "key", "F9"], check=True)
wait_for_file(os.path.join(DIR, "GAME0.bmp"))
print("ok: the stick brought the pointer onto (700, 100) of the menu")

# 2. Start, and Start again for the intro.
steer_to(400, 276, near=3)
tap("south")
time.sleep(0.3)
tap("start")
time.sleep(0.5)

# 3. A monster in a window, below the highest row the pointer may take, aimed at and shot.
hit, replugged = False, False
until = time.time() + 12
while not hit and time.time() < until:
    shown = screen()
    flags = pixels_of(shown, BLUE)[::8]
    targets = [p for p in pixels_of(shown, MAGENTA) if 135 <= p[1] < 560 and
               not near_a_flag(p, shown, flags)]
    if len(targets) < 50:
        time.sleep(0.2)
        continue
    aim = sorted(targets)[len(targets) // 2]
    steer_to(*aim, near=4)
    # A monster that waves a flag may have come up beside it meanwhile.
    if near_a_flag(aim, screen()):
        continue
    pad(trigger=1.0)
    if not replugged:
        # Unplugged with the trigger held, and plugged in again: the game only lets go.
        time.sleep(0.1)
        unplug()
        time.sleep(0.5)
        pad()
        time.sleep(0.5)
        replugged = True
        continue
    shot_at = time.time()
    while time.time() - shot_at < 0.6 and not hit:
        hit = len(pixels_of(screen(), CYAN)) > 20
    pad()
    time.sleep(0.2)
if not hit:
    fail("no monster was shot in 12 s of aiming at them")
print("ok: the stick aimed at a monster and the trigger shot it")

# 4. Escape, High Scores, ACE, Start.
tap("east")
time.sleep(0.3)
steer_to(400, 370, near=3)
tap("south")
time.sleep(0.3)
for button in ("up", "right", "up", "up", "right", "up", "up"):
    tap(button)
tap("start")
time.sleep(0.5)

# 5. Back to the menu, Exit, Close.
tap("east")
time.sleep(0.3)
steer_to(400, 570, near=3)
tap("south")
time.sleep(0.3)
steer_to(722, 565, near=3)
tap("south")
print("ok: a name entered on the wheel, and the game closed with the controller")
