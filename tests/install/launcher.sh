#!/usr/bin/env bash
# The installed command's own work: with the real game, a bad option or a forgotten folder is
# refused before anything is made, with a usage that tells of --data-dir; then, with a stand-in
# for the game that writes down where it was started and with what, the player's folder and its
# links to the art, --data-dir, every other argument passed on untouched, and the clear refusals.
set -euo pipefail
source "$(dirname "$0")/common.bash"

prefix="$work/prefix"
install_into "$prefix"
command="$prefix/bin/shooting-gallery"
art=$(cd "$prefix/share/shooting-gallery" && pwd -P)
export GAME_LOG="$work/game.log"
home="$work/home dir"
mkdir -p "$home"

# Runs the command from $work with HOME and XDG_DATA_HOME as given ('-' for unset).
run() { # xdg_data_home args...
  local xdg=$1
  shift
  rm -f "$GAME_LOG"
  status=0
  if [ "$xdg" = - ]; then
    (cd "$work" && env -u XDG_DATA_HOME HOME="$home" "$command" "$@") >"$work/out" 2>"$work/err" || status=$?
  else
    (cd "$work" && env XDG_DATA_HOME="$xdg" HOME="$home" "$command" "$@") >"$work/out" 2>"$work/err" || status=$?
  fi
}
started_in() { # folder, then the expected arguments
  local folder=$1
  shift
  [ "$status" -eq 0 ] || fail "status $status: $(cat "$work/err")"
  [ -f "$GAME_LOG" ] || fail "the game was not started"
  local expected
  expected=$({ (cd "$folder" && pwd -P); for arg in "$@"; do printf '[%s]\n' "$arg"; done; })
  [ "$(cat "$GAME_LOG")" = "$expected" ] ||
    fail "started as"$'\n'"$(cat "$GAME_LOG")"$'\n'"instead of"$'\n'"$expected"
  for part in Tex Audio; do
    [ "$(readlink "$folder/$part")" = "$art/$part" ] || fail "$folder/$part does not link to $art/$part"
  done
}
refused() { # status, then a piece of the message
  [ "$status" -eq "$1" ] || fail "status $status, expected $1 (stderr: $(cat "$work/err"))"
  grep -qF -- "$2" "$work/err" || fail "no message about '$2': $(cat "$work/err")"
  [ ! -f "$GAME_LOG" ] || fail "the game was started anyway"
}

nothing_made() {
  [ -z "$(ls -A "$home")" ] || fail "the command made $(cd "$home" && find . -mindepth 1 | head -n1) for '$*'"
  [ -z "$(find "$work" -maxdepth 1 -name '--*')" ] || fail "the command made a folder named like an option for '$*'"
}

# The real game: it checks the options, the command adds its own to the usage.
run - --windw
refused 2 "unknown option '--windw'"
nothing_made --windw
grep -q -- '^usage: shooting-gallery \[--data-dir DIR\] \[--window | --full-screen\]' "$work/err" ||
  fail "the usage after a bad option does not tell of --data-dir: $(cat "$work/err")"
grep -q -- '--data-dir DIR  *keep the high scores' "$work/err" || fail "no line for --data-dir after a bad option"
run - --window --integer-scale --windw --data-dir "$work/bad"
refused 2 "unknown option '--windw'"
[ ! -e "$work/bad" ] || fail "the folder was made for a bad option"
nothing_made --window --integer-scale --windw --data-dir "$work/bad"
for forgotten in --help -h --window; do
  run - --data-dir "$forgotten"
  refused 2 "--data-dir needs a folder"
  nothing_made --data-dir "$forgotten"
done
# --help, after other options or not, and -h are the command's help: the game's usage with
# --data-dir in it, on standard output.
for help in "--window --help" -h; do
  run - $help
  [ "$status" -eq 0 ] || fail "$help: status $status ($(cat "$work/err"))"
  grep -q -- '^usage: shooting-gallery \[--data-dir DIR\] \[--window | --full-screen\]' "$work/out" ||
    fail "$help printed $(cat "$work/out")"
  for option in '--data-dir DIR' --window --full-screen --integer-scale --help; do
    grep -q -- "^  $option " "$work/out" || fail "$help does not list $option: $(cat "$work/out")"
  done
  nothing_made $help
done

# From here on a stand-in for the game, which reads its options as the game does (it ends at
# --help, refuses those that start with --bad), then writes down where it was started and with
# what.
cat >"$prefix/libexec/shooting-gallery/gallery" <<'GAME'
#!/bin/bash
for arg in "$@"; do
  case $arg in
    --help | -h) echo "usage: shooting-gallery [--window]"; exit 0 ;;
    --bad*) echo "shooting-gallery: unknown option '$arg'" >&2; exit 2 ;;
  esac
done
{ pwd -P; for arg in "$@"; do printf '[%s]\n' "$arg"; done; } >"$GAME_LOG"
GAME

# Where the player's folder is: XDG_DATA_HOME when it is absolute, else ~/.local/share.
run "$work/xdg data"
started_in "$work/xdg data/shooting-gallery"
for xdg in - "" "relative/data"; do
  run "$xdg"
  started_in "$home/.local/share/shooting-gallery"
done
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"

# Arguments go to the game as they were given, the launcher's own taken out.
odd=('--window' 'two  words' '*' '$(touch pwned)' '' '-x' "it's" '--integer-scale')
run "$work/xdg data" "${odd[@]}"
started_in "$work/xdg data/shooting-gallery" "${odd[@]}"
run - --window --data-dir "$work/my data" --integer-scale
started_in "$work/my data" --window --integer-scale
run - --data-dir="$work/other data" --window
started_in "$work/other data" --window
run - --data-dir=-lead\ dash
started_in "$work/-lead dash"
run - --data-dir "./-lead dash" --window
started_in "$work/-lead dash" --window
run - --data-dir "$work/-x/../spaced  out"
started_in "$work/spaced  out"
# A relative folder is taken from where the command runs, whatever CDPATH says.
mkdir -p "$work/elsewhere/rel dir"
CDPATH="$work/elsewhere" run - --data-dir "rel dir"
started_in "$work/rel dir"
[ -z "$(find "$work" -name pwned)" ] || fail "an argument was run as a command"

# --help goes to the game, which prints its options; the launcher adds its own and makes nothing.
run "$work/help data" --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ "$(head -n1 "$work/out")" = "usage: shooting-gallery [--data-dir DIR] [--window]" ] &&
  grep -q -- '^  --data-dir DIR  *keep the high scores' "$work/out" ||
  fail "--help printed $(cat "$work/out")"
[ ! -e "$work/help data" ] || fail "--help made the player's folder"
# An option the game refuses, wherever it stands, ends the command before it makes anything.
run "$work/bad data" --window --bad-option --integer-scale
refused 2 "unknown option '--bad-option'"
grep -q -- '--data-dir DIR' "$work/err" || fail "the usage after a bad option does not tell of --data-dir"
[ ! -e "$work/bad data" ] || fail "a bad option made the player's folder"

# Through a link to the command, as from a folder on PATH elsewhere.
mkdir -p "$work/games"
ln -s "$command" "$work/games/shooting-gallery"
rm -f "$GAME_LOG"
status=0
(cd "$work" && HOME="$home" "$work/games/shooting-gallery" --data-dir "$work/linked") >/dev/null 2>&1 ||
  fail "the command run through a link failed"
started_in "$work/linked"

# Links left pointing elsewhere are pointed at this installation; a real folder of the player's
# own stays as it is.
folder="$work/repair"
mkdir -p "$folder/Audio"
touch "$folder/Audio/mine.Aud"
ln -s /nowhere/Tex "$folder/Tex"
run - --data-dir "$folder"
[ "$status" -eq 0 ] && [ -f "$GAME_LOG" ] || fail "not started beside the player's own folder: $(cat "$work/err")"
[ "$(readlink "$folder/Tex")" = "$art/Tex" ] || fail "the Tex link was not repaired"
[ ! -L "$folder/Audio" ] && [ -f "$folder/Audio/mine.Aud" ] || fail "the player's own Audio folder was touched"

# Refusals: a missing folder name, a file where the folder or a link should be.
run - --data-dir
refused 2 "--data-dir needs a folder"
run - --data-dir ""
refused 2 "--data-dir needs a folder"
echo "scores" >"$work/a file"
run - --data-dir "$work/a file"
refused 1 "is not a folder"
[ "$(cat "$work/a file")" = scores ] || fail "the file in the way was changed"
mkdir -p "$work/blocked"
echo "mine" >"$work/blocked/Tex"
run - --data-dir "$work/blocked"
refused 1 "is in the way"
[ "$(cat "$work/blocked/Tex")" = mine ] || fail "the file in the way of Tex was changed"
run - --data-dir "$work/a file/below"
refused 1 "cannot make the folder"
rm -f "$GAME_LOG"
status=0
(cd "$work" && env -u XDG_DATA_HOME -u HOME "$command") >"$work/out" 2>"$work/err" || status=$?
refused 1 "give --data-dir DIR"
# An installation that lost a folder of its art, or the game itself.
for part in Tex Audio; do
  mv "$art/$part" "$work/$part.away"
  run - --data-dir "$work/x"
  refused 1 "install the game again"
  mv "$work/$part.away" "$art/$part"
done
rm "$prefix/libexec/shooting-gallery/gallery"
run - --data-dir "$work/x"
refused 1 "install the game again"
echo "ok: the player's folder, its links, the arguments and the refusals"
