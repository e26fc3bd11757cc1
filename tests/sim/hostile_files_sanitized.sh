#!/usr/bin/env bash
# Files from outside on the simulator built with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/build makes it in build-asan/): a Scores.sav of extreme scores and levels shown on the
# high-score table, sounds stored in every format the game reads and one with no samples at all,
# then a whole game by the bot that saves over the table. Any memory error or undefined behaviour
# ends it.
set -euo pipefail
build=$1
sim="$build/../build-asan/tools/sim/gallery-sim"
[ -x "$sim" ] || { echo "no sanitized simulator at $sim (scripts/build makes it)"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir" >/dev/null

# Four records: name, score, level; no byte of them is a line feed.
perl -e 'print pack("a20 l< l<", @$_) for
    ["Top", 2147483647, 2147483647], ["Bottom", -2147483648, -2147483648],
    ["Negative", -5, -1000000007], ["Big", 99999, 100]' > "$dir/Scores.sav"

# wave TAG CHANNELS RATE BITS 'PERL EXPRESSION OF THE SAMPLES' > FILE
wave() {
  perl -e 'my ($tag, $ch, $rate, $bits, $samples) = @ARGV; my $data = eval $samples;
    my $align = $ch * $bits / 8;
    my $fmt = pack("v v V V v v", $tag, $ch, $rate, $rate * $align, $align, $bits);
    $fmt .= pack("v v V v", 22, $bits, 3, 1) .
        "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71" if $tag == 0xFFFE;
    my $body = "WAVE" . "fmt " . pack("V", length $fmt) . $fmt . "data" . pack("V", length $data) . $data;
    $body .= "\0" if length($data) % 2;
    print "RIFF" . pack("V", length $body) . $body' "$@"
}
audio="$dir/Audio"
wave 1 1 22050 16 '""' > "$audio/GunFire.Aud"
wave 1 1 8000 8 'pack("C*", 0, 128, 255, 7, 9)' > "$audio/EnemyGunFire.Aud"
wave 1 2 48000 24 '"\0\0\x80" x 7' > "$audio/InnocentCry.Aud"
wave 1 2 192000 32 'pack("l<*", -2147483648, 2147483647, 0, 1, 5)' > "$audio/VokCry.Aud"
wave 3 1 44100 32 'pack("f<*", 0.5, -2, 1, 9**9**9, -9**9**9)' > "$audio/MonsterDies.Aud"
# Extensible, integer PCM.
wave 65534 2 44100 16 'pack("s<*", -32768, 32767, 1)' > "$audio/Type.Aud"

# The table from the main menu, back, then the bot's whole game.
script="$dir/script"
cat > "$script" <<'SCRIPT'
0 bot off
5 move 400 370
6 click
60 move 420 535
61 click
70 bot on
SCRIPT
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
out=$("$sim" --dir "$dir" --bot --script "$script" --check --trace --clock 777 --frames 20000)
echo "$out" | grep -E 'HighScores|Victory|GameOver|^screen'
echo "$out" | awk '$1 < 70 && $2 == "HighScores"' | grep -q . || { echo "the table was never shown"; exit 1; }
grep -q 'Bot' "$dir/Scores.sav" || { echo "the bot's result is not in Scores.sav"; exit 1; }
echo "sanitized hostile files ok"
