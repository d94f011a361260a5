#!/usr/bin/env bash
# zoz.sh - set up, build, play and test.
#
#   ./zoz.sh play   installs what is missing, builds, starts the game
#   ./zoz.sh test   installs what is missing, builds, runs every test
#   ./zoz.sh build  installs what is missing and builds
#   ./zoz.sh bench  builds and runs the benchmarks under Xvfb
#   ./zoz.sh package  builds build/package/zozdashmite_<version>_<arch>.deb
#                     (install it with: apt install ./build/package/zozdashmite_*.deb)
#
# Packages come from Debian's archive. As root the script installs them
# itself; otherwise it prints the apt-get line to run and stops.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libfreetype-dev libpng-dev zlib1g-dev libopenal-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 libgtest-dev
  xvfb xauth x11-xkb-utils
  desktop-file-utils appstream dpkg-dev
  clang libclang-rt-dev
  fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf
  fonts-bebas-neue fonts-staypuft
)

missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
}

# Extra arguments go to cmake's configure step.
build() {
  install_packages
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build build -j"$jobs"
}

case "${1:-play}" in
  build)
    build
    ;;
  play)
    build
    shift || true
    exec build/zozdashmite "$@"
    ;;
  test)
    # The test build treats every compiler warning as an error.
    build -DZOZ_WERROR=ON
    export ZOZ_FUZZ_SECONDS=${ZOZ_FUZZ_SECONDS:-20}
    # -noreset: an X server resets itself when its last client leaves, and
    # refuses connections while it does; with tests opening and closing
    # windows in parallel, one of them would now and then find no display.
    xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
      ctest --test-dir build --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
    ;;
  bench)
    build
    xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" build/bench_sprites
    ;;
  package)
    build
    (cd build && cpack -G DEB)
    ls build/package/zozdashmite_*.deb
    ;;
  *)
    echo "usage: $0 [play|test|build|bench|package]" >&2
    exit 2
    ;;
esac
