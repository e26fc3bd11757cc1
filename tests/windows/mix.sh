#!/usr/bin/env bash
# The Windows back end's sound as Wine's sound driver receives it: ALSA's file plugin keeps what
# Wine played of the game's one DirectSound stream, at the rate and in the format Wine mixes in. The scene of
# tests/support/mix_scene.h, played by mix-probe.exe, must be there sample for sample as the
# shared mixer renders the same sounds started at the same frames (gallery-mix-replay), after
# the stream's conversion to 16 bits.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
make_art "$work/art"
# Wine's ALSA driver, not its PulseAudio one, and its default device written to a WAVE file as
# Wine opens it.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv=d"
mkdir -p "$work/home"
cat >"$work/home/.asoundrc" <<ALSA
pcm.!default { type file; slave.pcm "null"; file "$work/heard.wav"; format "wav" }
ALSA

status=0
(cd "$work" && HOME="$work/home" timeout 60 wine "$windows_build/mix-probe.exe" art/Audio scene.log) \
  >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || fail "mix-probe ended with $status"
[ -s "$work/heard.wav" ] || fail "Wine played nothing to ALSA"
rate=$(tr -d '\r' <"$work/scene.log" | awk '$1 == "rate" { print $2 }')
frames=$(( $(stat -c %s "$work/heard.wav") / 4 ))
"$build/tools/sim/gallery-mix-replay" "$work/art/Audio" "$work/scene.log" "$frames" "$rate" "$work/mixed.raw" s16 ||
  fail "gallery-mix-replay failed"

# From the first sound on, both as 16-bit samples: the count that differ, the largest difference,
# the frames compared, the loudest sample, and the rate Wine played.
read -r differing largest compared loudest played < <(python3 - "$work/heard.wav" "$work/mixed.raw" <<'PY'
import array, struct, sys
wave = open(sys.argv[1], 'rb').read()
channels, rate = struct.unpack('<HI', wave[22:28])
bits = struct.unpack('<H', wave[34:36])[0]
# ALSA's file plugin heads 32-bit floats as 32-bit integers.
heard = array.array({16: 'h', 32: 'f'}[bits]); heard.frombytes(wave[44:44 + (len(wave) - 44) // (bits // 8) * (bits // 8)])
if bits == 32: heard = [v * 32768 for v in heard]
mixed = array.array('h'); mixed.frombytes(open(sys.argv[2], 'rb').read())
first = lambda s: next(i for i, v in enumerate(s) if v != 0) // 2 * 2
h, m = first(heard), first(mixed)
n = min(len(heard) - h, len(mixed) - m)
diff = [abs(heard[h + i] - mixed[m + i]) for i in range(n)]
print(sum(1 for d in diff if d), int(max(diff)), n // 2, int(max(abs(v) for v in heard)), rate)
PY
)
echo "Wine played $played Hz, the mix was rendered at $rate Hz; compared $compared frames from the first sound:" \
  "$differing samples differ, by at most $largest; loudest $loudest"
[ "$played" -eq "$rate" ] || fail "Wine resampled the mix: $rate Hz played at $played Hz"
[ "$compared" -gt 88200 ] || fail "only $compared frames were heard"
[ "$loudest" -gt 8000 ] || fail "the scene was hardly heard (loudest sample $loudest)"
[ "$differing" -eq 0 ] || fail "$differing samples differ from the shared mix, by up to $largest"
echo "ok: Wine was given the shared mix of the scene, sample for sample"
