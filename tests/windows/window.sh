#!/usr/bin/env bash
# gallery.exe under Wine, its window as a player handles it on a 1280 x 1024 screen. From full
# screen, Alt+Enter held down switches to a window once, however long the key repeats, and that
# window has a caption, a system menu and a close box. A resize
# of the height alone lays the picture out again, centred, with the bars above and below painted
# black where another window covered them. In a window moved and enlarged, the game's warps (the
# start of play, the pointer put back on row 127) land on the screen where their game pixels
# are. The close box of the window that full screen became ends the game. Then under a window
# manager (openbox), beside another window, in a window of scripted art: in play the pointer
# kept on the picture follows the window when it moves; with F9 held to capture every frame, a
# stretch of play without a click shows no shot and one click exactly one; Alt+Tab to the other
# window lets the pointer go.
set -euo pipefail
# drive.bash first: the scripted art and its colour boxes; this folder's own helpers win.
source "$(dirname "$0")/../xvfb/drive.bash"
source "$(dirname "$0")/common.bash"
check="python3 $(dirname "$0")/../xvfb/picture_check.py"

make_prefix
start_xvfb 1280x1024x24
make_art "$work/art"
printf '0 move 790 590\n' >"$work/aside.txt"
reference_frame "$work/art" "$work/aside.txt" "$work/aside.bmp"
mkdir -p "$build/windows"

game() { window_titled "Shooting Gallery"; }
size_is() { [ "$(window_size "$(game)")" = "$1" ]; }
# Where the picture lies on the screen in the game window as it is now: sets left top width
# height, as the shared layout centres the largest 4:3 rectangle.
picture_place() {
  local x y w h
  read -r x y w h < <(window_geometry "$(game)")
  if [ $((w * 3)) -ge $((h * 4)) ]; then height=$h width=$((h * 4 / 3)); else width=$w height=$((w * 3 / 4)); fi
  left=$((x + (w - width) / 2)) top=$((y + (h - height) / 2))
}
shot_check() { # name reference
  import -window root "$work/$1.png" || fail "no screenshot"
  cp "$work/$1.png" "$build/windows/window-$1.png"
  $check "$work/$1.png" "$2" "$left" "$top" "$width" "$height" ||
    fail "the picture of $1 is wrong (window-$1.png)"
}
# The X pointer where the game put it must be the centre of game pixel ($1, $2).
expect_pointer_on() {
  point_at "$1" "$2"
  [ "$(xdotool getmouselocation | awk '{ print $1, $2 }')" = "x:$px y:$py" ] ||
    fail "$3: the pointer is at $(xdotool getmouselocation), not on game pixel ($1, $2) at ($px, $py)"
}
# What a window manager sends when its close box is clicked: WM_DELETE_WINDOW to window $1.
close_box() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
display = x.XOpenDisplay(None)
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1], 0)
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x.XCloseDisplay(display)
PY
}

start_game "$work/art"
wait_until 30 window_shown "Shooting Gallery" || fail "no game window"
sleep 3
size_is 1280x1024 || fail "the game did not start full screen"

# Held past the key's repeat delay (660 ms here) for two seconds of repeats: one switch.
xdotool keydown alt keydown Return
wait_until 5 size_is 800x600 || fail "Alt+Enter made no 800 x 600 window"
for _ in $(seq 20); do
  sleep 0.1
  size_is 800x600 || fail "Alt+Enter held switched again: the window is $(window_size "$(game)")"
done
xdotool keyup Return keyup alt
sleep 0.5
size_is 800x600 || fail "the window did not stay a window once Alt+Enter was let go"
# It is a window as any other: a caption, the menu of its icon and a close box (which Wine's
# frame would show even without them).
wine "$windows_build/windows-probe.exe" window | tr -d '\r' >"$work/window" ||
  fail "the probe found no game window"
for item in caption system-menu close-box; do
  grep -qx "$item yes" "$work/window" || fail "the window Alt+Enter made has no $item:"$'\n'"$(cat "$work/window")"
done

# A red window below the game's: its place is where the game window then grows to.
read -r x y _ _ < <(window_geometry "$(game)")
xmessage -geometry "800x300+$x+$((y + 600))" -bg red "under the game" 2>/dev/null &
cover=$!
wait_until 5 window_shown xmessage || fail "no window to cover the game with"
xdotool windowsize "$(game)" 800 900
wait_until 5 size_is 800x900 || fail "the window was not made 800 x 900"
kill "$cover"
wait "$cover" 2>/dev/null || true
picture_place
point_at 790 590
xdotool mousemove "$px" "$py"
sleep 1
[ "$top" -eq $((y + 150)) ] || fail "the picture is not centred in the taller window"
shot_check taller "$work/aside.bmp"

# Moved and enlarged: 1000 x 750 of picture, 75 rows below the window's top.
xdotool windowmove "$(game)" 150 40
xdotool windowsize "$(game)" 1000 900
wait_until 5 size_is 1000x900 || fail "the window was not made 1000 x 900"
sleep 0.5
picture_place
click_at "$((left + 500))" "$((top + 345))"  # Start, game pixel (400, 276)
xdotool key space
sleep 1
expect_pointer_on 280 127 "at the start of play"
point_at 600 50
xdotool mousemove "$px" "$py"
sleep 0.5
expect_pointer_on 600 127 "above row 127"

# The close box of the window full screen became: the game ends as from its frame.
close_box "$(game)"
wait_for_exit 20
[ "$game_status" -eq 0 ] || fail "closed, the game ended with status $game_status"

# Under a window manager, beside another window, a game in a window of scripted art: black but
# for the muzzle flash, so a capture shows whether the gun fired.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" openbox --sm-disable \
  >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_cleanup=$(declare -f cleanup | tail -n +2)
eval "cleanup() { kill $wm_pid 2>/dev/null || true; $wm_cleanup; }"
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 20 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
xmessage -geometry 300x200+900+800 "another window" 2>/dev/null &
wait_until 5 window_shown xmessage || fail "no other window"
flash='#0000ff'
scripted_art "$work/shots" GunFire="$flash" FethardFront=clear
rm -rf "$settings_folder"
start_game "$work/shots" --window
wait_until 30 window_shown "Shooting Gallery" || fail "no game window under openbox"
sleep 3
picture_place
point_at 400 276
click_at "$px" "$py"  # Start
xdotool key space
sleep 1
# In play the pointer is kept on the picture wherever the window goes.
for place in "150 40" "300 100"; do
  xdotool windowmove "$(game)" $place
  sleep 1
  picture_place
  pointer_at 1279 1023 $((left + width - 1)) $((top + height - 1))
done
# The flash shows 333 rows below the pointer: it is on the picture from here.
point_at 100 130
xdotool mousemove "$px" "$py"
sleep 0.5
xdotool keydown F9
sleep 1
clicked=$(ls "$work/shots" | grep -c '^GAME') || fail "F9 held captured nothing"
xdotool click 1
sleep 1.5
xdotool keyup F9
sleep 0.5
running || fail "the game ended during the shots"
# Alt+Tab to the other window lets the pointer go.
xdotool key alt+Tab
sleep 1
pointer_at 5 5 5 5
shots=()
for k in $(ls "$work/shots" | sed -n 's/^GAME\([0-9]*\)\.bmp$/\1/p' | sort -n); do
  [ -n "$(colour_box "$work/shots/GAME$k.bmp" "$flash")" ] && shots+=("$k")
done
[ "$clicked" -ge 20 ] || fail "F9 held captured only $clicked frames before the click"
[ "${#shots[@]}" -eq 1 ] || fail "one click showed the flash in frames: ${shots[*]:-none}"
[ "${shots[0]}" -ge "$clicked" ] || fail "the gun fired before the click, in GAME${shots[0]}.bmp"
echo "ok: Alt+Enter held, a taller window, warps, the pointer under openbox, the close box, one shot"
