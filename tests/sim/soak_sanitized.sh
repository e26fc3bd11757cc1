#!/usr/bin/env bash
# The soak on the simulator built with AddressSanitizer and UndefinedBehaviorSanitizer (made by
# scripts/build in build-asan/ beside the build folder): any memory error or undefined behaviour
# ends it. SOAK_FRAMES sets the length.
set -euo pipefail
build=$1
sim="$build/../build-asan/tools/sim/gallery-sim"
[ -x "$sim" ] || { echo "no sanitized simulator at $sim (scripts/build makes it)"; exit 77; }
frames=${SOAK_FRAMES:-50000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/gallery-art" "$dir"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$sim" --dir "$dir" --random 5 --check --restart --frames "$frames"
echo "sanitized soak ok"
