#!/usr/bin/env bash
# Installs what is missing, builds everything (a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build) and runs every test under Xvfb
# with Qt's xcb platform and Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
milvo_install "${MILVO_PACKAGES[@]}" "${MILVO_INTEROP_PACKAGES[@]}"
jobs=$(milvo_jobs)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMILVO_SANITIZE=ON -DMILVO_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests write configuration and cache files: keep them out of the user's folders.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
export XDG_CACHE_HOME="$XDG_CONFIG_HOME/cache"
export XDG_RUNTIME_DIR="$XDG_CONFIG_HOME/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# One X server with a fixed screen size for all tests. -noreset: by default the server
# resets whenever its last client leaves, and a test that connects during that reset is
# refused, which happens often with many short test programs.
xvfb() { xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" "$@"; }
# Both runs go ahead whatever the first one finds, so a failure shows all it breaks.
status=0
echo "== tests"
xvfb \
  ctest --test-dir build/test -j "$jobs" --output-on-failure || status=1
echo "== sanitizer build: data model and format tests, fuzz corpora"
xvfb \
  ctest --test-dir build/asan -j "$jobs" -L sanitize --output-on-failure || status=1
exit "$status"
