#!/usr/bin/env bash
# gallery.exe's version resource and manifest, read back by Windows under Wine from the built
# program and from the stripped one the zip holds: the names, version and company of
# cmake/metadata.cmake, which the Linux package takes too, and a manifest that declares Windows 7
# to 11, per-monitor DPI awareness (the program no longer sets it at run time) and the common
# controls of version 6.
set -euo pipefail
source "$(dirname "$0")/common.bash"

make_prefix
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
probe() { wine "$windows_build/windows-probe.exe" "$@" | tr -d '\r'; }

# The metadata as CMake reads it.
printf 'include("%s/cmake/metadata.cmake")\nforeach(v PRODUCT_NAME VERSION VENDOR COPYRIGHT)\n  message("${v}=${GALLERY_${v}}")\nendforeach()\n' \
  "$source_dir" >"$work/print.cmake"
cmake -P "$work/print.cmake" >"$work/metadata" 2>&1 || fail "cannot read cmake/metadata.cmake"
value() { sed -n "s/^$1=//p" "$work/metadata"; }
name=$(value PRODUCT_NAME) version=$(value VERSION) vendor=$(value VENDOR) copyright=$(value COPYRIGHT)
[ -n "$name" ] && [ -n "$version" ] && [ -n "$vendor" ] || fail "cmake/metadata.cmake: $(cat "$work/metadata")"

for exe in "$windows_build/gallery.exe" "$windows_build/dist/gallery/gallery.exe"; do
  [ -f "$exe" ] || fail "no $exe (scripts/build-windows makes it)"
  probe version "$(winepath -w "$exe")" >"$work/version" || fail "$exe: no version resource"
  expected=(
    "FileVersionNumber $version.0"
    "ProductVersionNumber $version.0"
    "CompanyName $vendor"
    "FileDescription $name"
    "FileVersion $version"
    "LegalCopyright $copyright"
    "OriginalFilename gallery.exe"
    "ProductName $name"
    "ProductVersion $version"
  )
  for line in "${expected[@]}"; do
    grep -qxF "$line" "$work/version" || fail "$exe: no \"$line\" in its version: $(cat "$work/version")"
  done

  probe manifest "$(winepath -w "$exe")" >"$work/manifest.xml" || fail "$exe: no manifest"
  python3 - "$work/manifest.xml" <<'EOF' || fail "$exe: the manifest is not as it should be"
import sys
import xml.etree.ElementTree as tree

root = tree.parse(sys.argv[1]).getroot()
def all_named(name):
    return [e for e in root.iter() if e.tag.split('}')[-1] == name]

systems = {e.get('Id') for e in all_named('supportedOS')}
wanted = {'{35138b9a-5d96-4fbd-8e2d-a2440225f93a}', '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}',
          '{1f676c76-80e1-4239-95bb-83d0f6d0da78}', '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'}
assert systems == wanted, systems
assert [e.text for e in all_named('dpiAware')] == ['true/pm']
assert [e.text for e in all_named('dpiAwareness')] == ['PerMonitorV2, PerMonitor']
controls = [e for e in all_named('assemblyIdentity')
            if e.get('name') == 'Microsoft.Windows.Common-Controls']
assert len(controls) == 1 and controls[0].get('version') == '6.0.0.0'
assert [e.get('level') for e in all_named('requestedExecutionLevel')] == ['asInvoker']
EOF
done
# The awareness comes from the manifest alone.
! grep -aq SetProcessDPIAware "$windows_build/gallery.exe" || fail "gallery.exe still sets its DPI awareness at run time"
echo "ok: gallery.exe carries the version of cmake/metadata.cmake and its manifest"
