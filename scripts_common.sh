# Shared by run.sh, test.sh and fuzz.sh: installs the missing Debian packages.
# shellcheck shell=bash
MILVO_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev
  libgl-dev libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri libglx-mesa0
  zlib1g-dev libminizip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-dejavu-core   # the only fonts the tests render with (tests/fonts.conf)
)

# Real programs from Debian that read what Milvo writes (interop tests only).
MILVO_INTEROP_PACKAGES=(octave libreoffice-draw-nogui gwyddion imagemagick)

# The libFuzzer build of ./fuzz.sh (clang from Debian, its fuzzer and sanitizer runtimes,
# llvm-symbolizer for the reports).
MILVO_FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)

milvo_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# MILVO_JOBS caps the build and test jobs (several builds sharing one machine).
milvo_jobs() { echo "${MILVO_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }
