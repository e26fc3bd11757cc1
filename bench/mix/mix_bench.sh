#!/usr/bin/env bash
# bench/mix/mix_bench.sh BENCH ART: the game's mixed sound against its goals (BENCH is the build's
# gallery-mix-bench, ART a folder of the default art). Each figure is the median of $BENCH_RUNS
# runs (default 3), with a verdict:
# - the loudness of a whole bot game (EBU R128 integrated, by ffmpeg's ebur128 filter) and its true
#   peak, on the SDL back end (SDL's disk audio driver, the real game with the bot, about 80 s a
#   run) and on the headless back end at 44100 Hz (what the page plays: tests/web/sound.mjs holds
#   it equal) and at 48000 Hz (what Windows plays under Wine: tests/windows/mix.sh holds it equal);
# - what the limiter took off over those games: the share of frames under -1 dB, the least gain;
# - the balance: the first 100 ms of the shot and of the kill against the music (RMS), as the
#   mixer renders them alone, beside the files' own balance, which the game played before at the
#   centre (both sounds through the same pan);
# - the mixer's share of a core on the still menu and in busy play (gallery-bench);
# - the game's call of the shot to the render holding its first sample, on SDL.
set -euo pipefail
bench=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
art=$2
build=$(dirname "$bench")
runs=${BENCH_RUNS:-3}
source "$(dirname "$0")/../../tests/xvfb/common.bash" "$build"

start_xvfb 800x600x24
cp -r "$art/Tex" "$art/Audio" "$work"
# "I TP" of a WAVE file, by ffmpeg.
loudness() {
  ffmpeg -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 |
    awk '/^ +I:/ { i = $2 } /^ +Peak:/ { p = $2 } END { print i, p }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "nan" }'; }
: >"$work/figures"
for run in $(seq "$runs"); do
  line=$(timeout -k 10 300 "$bench" "$work" bot "$work/sdl.wav" 2>/dev/null) || line="failed"
  read -r i tp < <(loudness "$work/sdl.wav")
  over=$(awk '{ for (k = 2; k < NF; k += 2) if ($k == "over1db_pct") print $(k + 1) }' <<<"$line")
  least=$(awk '{ for (k = 2; k < NF; k += 2) if ($k == "least_gain_db") print $(k + 1) }' <<<"$line")
  echo "sdl $i $tp $over $least" >>"$work/figures"
  for rate in 44100 48000; do
    line=$("$build/tools/sim/gallery-sim" --dir "$work" --bot --frames 60000 --sound "$work/headless.wav" --rate "$rate")
    read -r i tp < <(loudness "$work/headless.wav")
    read -r frames over least < <(awk '$1 == "limiter" { print $3, $5, $7 }' <<<"$line")
    echo "headless$rate $i $tp $(awk -v o="$over" -v f="$frames" 'BEGIN { printf "%.3f", 100 * o / f }') $least" >>"$work/figures"
  done
  line=$(timeout -k 10 120 "$bench" "$work" latency 2>/dev/null) || line="latency median_ms nan longest_ms nan"
  echo "latency $(awk '{ print $3, $5 }' <<<"$line")" >>"$work/figures"
done
stop_xvfb
rm -f "$work/sdl.wav" "$work/headless.wav"

# The balance, from renders of each sound alone and from the files.
for sound in BkGnd.mus:1 GunFire.Aud:0 MonsterDies.Aud:0; do
  echo "0 ${sound#*:} 0 ${sound%:*}" >"$work/one.log"
  "$build/tools/sim/gallery-mix-replay" "$work/Audio" "$work/one.log" 441000 44100 "$work/${sound%%.*}.raw"
done
read -r shot_now kill_now shot_file kill_file < <(python3 - "$work" <<'PY'
import array, math, struct, sys
work = sys.argv[1]
def rms(s): return math.sqrt(sum(v * v for v in s) / len(s))
def rendered(name, seconds):
    a = array.array('f'); a.frombytes(open(f'{work}/{name}.raw', 'rb').read())
    return a[2 * 127:2 * (127 + int(seconds * 44100))]  # past the limiter's delay
def read(name, seconds):
    d = open(f'{work}/Audio/{name}', 'rb').read()
    channels = struct.unpack('<H', d[22:24])[0]
    a = array.array('h'); a.frombytes(d[44:44 + 2 * channels * int(seconds * 44100)])
    return [v / 32768 for v in a], channels
music = rms(rendered('BkGnd', 10))
music_file, channels = read('BkGnd.mus', 10)
music_file = rms(music_file)
out = []
for name in ('GunFire', 'MonsterDies'):
    out.append(20 * math.log10(rms(rendered(name, 0.1)) / music))
for name in ('GunFire.Aud', 'MonsterDies.Aud'):
    s, c = read(name, 0.1)
    out.append(20 * math.log10(rms(s) / music_file))
print(' '.join('%.2f' % v for v in out))
PY
)
cpu() { "$build/gallery-bench" --benchmark_filter="renderOneSecond/busy:$1/rate:$2\$" --benchmark_repetitions="$(( runs < 2 ? 2 : runs ))" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ { u = $5; gsub(/"/, "", u); f = u == "ms" ? 1 : u == "us" ? 1e-3 : 1e-6; printf "%.3f", $3 * f / 10 }'; }

# figure LABEL VALUE VERDICT
figure() { printf '%-62s %10s  %s\n' "$1" "$2" "$3"; }
col() { awk -v w="$1" -v c="$2" '$1 == w { print $c }' "$work/figures" | median; }
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { print (v != "nan" && v >= lo && v <= hi) ? "met" : "NOT met" }'; }
printf '%-62s %10s  %s\n' "figure (median of $runs)" value verdict
for w in sdl:"SDL" headless44100:"browser (44100 Hz, the page's mix)" headless48000:"Windows (48000 Hz, as Wine mixes)"; do
  key=${w%%:*} name=${w#*:}
  i=$(col "$key" 2) tp=$(col "$key" 3) over=$(col "$key" 4) least=$(col "$key" 5)
  figure "$name: integrated loudness, bot game, LUFS (goal -16 +-1)" "$i" "$(within "$i" -17 -15)"
  figure "$name: true peak, dBTP (goal <= -1)" "$tp" "$(within "$tp" -200 -1)"
  figure "$name: limiter under -1 dB, % of frames (goal <= 1)" "$over" "$(within "$over" 0 1)"
  figure "$name: limiter's least gain, dB (goal >= -3)" "$least" "$(within "$least" -3 0)"
done
spread=$(for key in sdl headless44100 headless48000; do col "$key" 2; done |
  awk 'NR == 1 { lo = hi = $1 } { lo = $1 < lo ? $1 : lo; hi = $1 > hi ? $1 : hi } END { printf "%.1f", hi - lo }')
figure "loudness of the three, largest difference, LU (goal <= 0.5)" "$spread" "$(within "$spread" 0 0.5)"
for pair in "shot $shot_now $shot_file" "kill $kill_now $kill_file"; do
  read -r what now file <<<"$pair"
  d=$(awk -v a="$now" -v b="$file" 'BEGIN { printf "%.2f", a - b }')
  figure "the $what's first 100 ms over the music, dB (the files: $file)" "$now" "$(within "$d" -1 1)"
done
still=$(cpu 0 44100) busy=$(cpu 1 44100) busy48=$(cpu 1 48000)
figure "mixer, still menu with music, % of a core (goal <= 0.3)" "$still" "$(within "$still" 0 0.3)"
figure "mixer, busy play, % of a core (goal <= 1)" "$busy" "$(within "$busy" 0 1)"
figure "mixer, busy play resampling to 48000 Hz, % of a core (goal <= 1)" "$busy48" "$(within "$busy48" 0 1)"
lat=$(col latency 2) longest=$(col latency 3)
figure "SDL: the game's call to the shot leaving the mixer, ms (goal <= 30)" "$lat" "$(within "$lat" 0 30)"
figure "SDL: the same, the longest of 20, ms" "$longest" "-"
