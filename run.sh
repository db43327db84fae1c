#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Milvo with the given
# files (an example image when none is given).
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
milvo_install "${MILVO_PACKAGES[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMILVO_TESTS=OFF -DMILVO_BENCH=OFF >/dev/null
cmake --build build/release --target milvo -j "$(milvo_jobs)"
if [ $# -eq 0 ]; then
  set -- examples/*.stp
  [ -e "$1" ] || set --
fi
exec build/release/milvo "$@"
