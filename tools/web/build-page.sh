#!/usr/bin/env bash
# build-page.sh - builds the web page into build-web/ (index.html, .js,
# .wasm, .data), ready to copy to any static web host.
#
# Needs: the desktop build's data tree Files/ (zoz.sh builds it first),
# emscripten, and the libraries of build-libs.sh (built here when the cache
# has none). Run from the repository root.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A failed build must not leave an older page behind for the tests.
rm -f build-web/index.html
prefix=$(tools/web/build-libs.sh | tail -1)

# A clean copy of the data tree: what a played source tree adds (settings,
# log, scores, screenshots) stays out of the page.
tree=build-web/tree
rm -rf "$tree" && mkdir -p "$tree"
cp -r Files "$tree/Files"
rm -f "$tree/Files/Setup.ini" "$tree/Files/Debug.txt" "$tree"/Files/*.png
find "$tree/Files" \( -name scores.dat -o -name '*.tmp' -o -name '*.XXXXXX' \) -delete

if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DZOZ_WEB_PREFIX="$prefix" -DZOZ_WEB_FILES="$PWD/$tree" >/dev/null
fi
cmake --build build-web -j"${ZOZ_WEB_JOBS:-2}"
ls -l build-web/index.html build-web/index.js build-web/index.wasm build-web/index.data
