# Shared by the scripts of this folder (sourced, not run: only *.sh files are tests). Brings the
# virtual X server's helpers (build, work, fail, start_xvfb, wait_until, ...) and installs.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/common.bash"

# The build installed under $1, as an administrator would install it.
install_into() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
}
