#!/usr/bin/env bash
# zoz.sh - set up, build, play and test.
#
#   ./zoz.sh play   installs what is missing, builds, starts the game
#   ./zoz.sh test   installs what is missing, builds, runs every test
#   ./zoz.sh build  installs what is missing and builds
#   ./zoz.sh bench  builds and runs the benchmarks under Xvfb
#   ./zoz.sh package  builds build/package/zozdashmite_<version>_<arch>.deb
#                     (install it with: apt install ./build/package/zozdashmite_*.deb)
#   ./zoz.sh web    builds the web page into build-web/ (the C libraries are
#                   built once into ~/.cache/zozdashmite-web)
#   ./zoz.sh serve  serves build-web/ on http://127.0.0.1:8000/
#   ./zoz.sh sanitize  builds build-asan/ and runs the tests there only
#
# `test` runs the whole suite in build/ (with the fuzz targets and the web
# page's test), then the unit and end-to-end tests again in build-asan/,
# built with the address and undefined-behaviour sanitizers (no fuzz
# targets, no benchmarks, no web page), so a memory error or undefined
# behaviour fails the run. ZOZ_SANITIZE=0 skips the second pass.
#
# Packages come from Debian's archive. As root the script installs them
# itself; otherwise it prints the apt-get line to run and stops.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libfreetype-dev libpng-dev zlib1g-dev libopenal-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 libgtest-dev
  xvfb xauth x11-xkb-utils python3
  desktop-file-utils appstream dpkg-dev
  clang libclang-rt-dev
  fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf
  fonts-bebas-neue fonts-staypuft
)
# The web page: Debian's emscripten, the source packages of the libraries
# it needs (apt-get source, from dpkg-dev), and Chromium for its test.
WEB_PACKAGES=(emscripten dpkg-dev chromium)

missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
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
  install_packages "${PACKAGES[@]}"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build build -j"$jobs"
}

# apt-get source needs a deb-src entry: one for the machine's own suite.
ensure_source_entry() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs Debian's source packages: add a deb-src entry" >&2
    echo "for your suite to /etc/apt/sources.list.d/ and run apt-get update." >&2
    exit 1
  fi
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: $suite" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
    >/etc/apt/sources.list.d/zozdashmite-src.sources
  apt-get update -q
}

# The page, from an already built desktop tree (its tools make Files/).
build_page() {
  install_packages "${WEB_PACKAGES[@]}"
  ensure_source_entry
  nice tools/web/build-page.sh
}

run_tests() {
  # -noreset: an X server resets itself when its last client leaves, and
  # refuses connections while it does; with tests opening and closing
  # windows in parallel, one of them would now and then find no display.
  xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
    ctest --test-dir "$1" --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
}

sanitize() {
  install_packages "${PACKAGES[@]}"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  # -O1: the sanitizers' checks cost enough without an unoptimised build.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DZOZ_ASAN=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  local started=$SECONDS
  # Leak reports are left out: the GL and sound libraries keep allocations
  # for the process's lifetime, and what matters here is bad accesses and
  # undefined behaviour.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests build-asan
  echo "Sanitizer tests took $((SECONDS - started)) s"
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
    # The suite holds the web page's test: without a page it fails and says
    # so, while the rest of the suite still runs.
    if ! (build_page); then
      echo "zoz.sh: the web build failed; the web_page test will fail" >&2
    fi
    export ZOZ_FUZZ_SECONDS=${ZOZ_FUZZ_SECONDS:-20}
    run_tests build
    if [ "${ZOZ_SANITIZE:-1}" != 0 ]; then
      sanitize
    fi
    ;;
  sanitize)
    sanitize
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
  web)
    build
    build_page
    ;;
  serve)
    [ -f build-web/index.html ] || { build && build_page; }
    echo "Serving the game on http://127.0.0.1:8000/ (Ctrl+C stops)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web
    ;;
  *)
    echo "usage: $0 [play|test|build|bench|package|web|serve|sanitize]" >&2
    exit 2
    ;;
esac
