#!/usr/bin/env bash
# The Windows back end's mix as Wine's sound driver receives it: ALSA's file plugin keeps what
# Wine mixed of the DirectSound buffers, as 16-bit stereo at 44100 Hz. The music with a kill at
# the right edge over it, then with eight effects at once there: no sample may reach full scale,
# the music alone must sound at its file's level less the headroom every buffer has, and the
# effects must stand well over it.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
make_art "$work/art"
# Wine's ALSA driver, not its PulseAudio one, and its default device written to a file.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv=d"
mkdir -p "$work/home"
capture() {
  cat >"$work/home/.asoundrc" <<ALSA
pcm.!default { type plug; slave { pcm "heard"; format S16_LE; rate 44100; channels 2 } }
pcm.heard { type file; slave.pcm "null"; file "$1"; format "raw" }
ALSA
}

# The level of the loudest 50 ms of the music's first 0.4 s in its file, and the buffers' volume
# in dB.
music_db=$(python3 - "$work/art/Audio/BkGnd.mus" <<'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()[44:44 + 4 * int(0.4 * 44100)]
s = struct.unpack('<%dh' % (len(data) // 2), data)
power = [(s[i] ** 2 + s[i + 1] ** 2) / 2 / 32768 ** 2 for i in range(0, len(s) - 1, 2)]
w, total, best = 2205, 0.0, 0.0
for i, p in enumerate(power):
    total += p - (power[i - w] if i >= w else 0)
    if i + 1 >= w: best = max(best, total / w)
print('%.2f' % (10 * math.log10(best)))
PY
)
headroom_db=$(awk 'BEGIN { printf "%.2f", 20 * log(0.891 / 9) / log(10) }')

for case in kill eight; do
  out="$work/$case.raw"
  capture "$out"
  status=0
  (cd "$work" && HOME="$work/home" timeout 60 wine "$windows_build/mix-probe.exe" art/Audio "$case") \
    >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq 0 ] || fail "mix-probe $case ended with $status"
  [ -s "$out" ] || fail "Wine played nothing of $case to ALSA"
  # clipped samples, the music's loudest 50 ms before the effects, the loudest 50 ms after.
  read -r clipped before after < <(python3 - "$out" <<'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
s = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
clipped = sum(1 for v in s if abs(v) >= 32767)
power = [(s[i] ** 2 + s[i + 1] ** 2) / 2 / 32768 ** 2 for i in range(0, len(s) - 1, 2)]
# Wine starts the effects half a second after the music: the first loud moment is theirs.
w, total, levels = 2205, 0.0, []
for i, p in enumerate(power):
    total += p - (power[i - w] if i >= w else 0)
    levels.append(total / w)
start = next((i for i, p in enumerate(power) if p > 0), 0)
music = max(levels[start + w - 1:start + int(0.4 * 44100)] or [1e-12])
effects = max(levels[start + int(0.4 * 44100):] or [1e-12])
print(clipped, '%.2f' % (10 * math.log10(music + 1e-12)), '%.2f' % (10 * math.log10(effects + 1e-12)))
PY
)
  echo "$case: clipped $clipped, music alone $before dB (file $music_db dB, headroom $headroom_db dB), loudest 50 ms $after dB"
  [ "$clipped" -eq 0 ] || fail "$case: $clipped samples at full scale"
  awk -v m="$before" -v f="$music_db" -v h="$headroom_db" 'BEGIN { exit !(m - (f + h) < 1 && m - (f + h) > -1) }' ||
    fail "$case: the music alone at $before dB, not its file's $music_db dB with $headroom_db dB of headroom"
  awk -v m="$before" -v a="$after" 'BEGIN { exit !(a - m > 6) }' ||
    fail "$case: the effects at $after dB do not stand over the music at $before dB"
done
echo "ok: Wine's mix of the music and the effects stays under full scale, the balance kept"
