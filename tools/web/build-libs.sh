#!/usr/bin/env bash
# build-libs.sh - the C libraries of the web build, compiled once to wasm.
#
# Debian's emscripten has no SDL2 port of its own (emscripten's ports come
# from the internet), so SDL2, zlib, libpng and FreeType are built from
# Debian's source packages into a cache folder that later builds reuse:
#
#   $ZOZ_WEB_CACHE (default ~/.cache/zozdashmite-web)/<versions>/prefix
#
# The folder name carries the emscripten and library versions, so a new
# toolchain or source package builds a fresh set. Prints the prefix on its
# last line. Needs: emscripten, dpkg-dev (apt-get source), cmake, and a
# deb-src entry (zoz.sh adds one for the machine's own suite).
set -euo pipefail

cache_root=${ZOZ_WEB_CACHE:-$HOME/.cache/zozdashmite-web}
jobs=${ZOZ_WEB_JOBS:-2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source package name -> the folder its tarball unpacks to, by version.
packages=(libsdl2 zlib libpng1.6 freetype)

emver=$(dpkg-query -W -f='${Version}' emscripten)
key="em-${emver}"
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
  if [ -z "$v" ]; then
    echo "build-libs: no source package '$p' (is there a deb-src entry?)" >&2
    exit 1
  fi
  key="$key-$p-$v"
done
key=$(echo "$key" | tr -c 'A-Za-z0-9.\n-' '_')
work="$cache_root/$key"
prefix="$work/prefix"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$work/src" "$work/build"
cd "$work/src"
for p in "${packages[@]}"; do
  ls ./"${p}"_*.dsc >/dev/null 2>&1 || apt-get source --download-only "$p" >/dev/null
done
# Unpack only the upstream tarballs: Debian's patches are not needed here.
for t in ./*.orig.tar.gz ./*.orig.tar.xz ./*.orig.tar.bz2; do
  [ -f "$t" ] || continue
  [ -f "$t.unpacked" ] && continue
  tar -xf "$t" && touch "$t.unpacked"
done
src_of() { ls -d "$work"/src/"$1"-[0-9]*/ | grep -v '\.orig' | head -1; }
sdl_src=$(src_of SDL2)
zlib_src=$(src_of zlib)
png_src=$(src_of libpng)
ft_src=$(src_of freetype)

step() { echo "build-libs: $*" >&2; }
# Each library is stamped once installed, so an interrupted run resumes.
# ZOZ_WEB_LIBS picks a subset (default: all four, in order).
wanted=" ${ZOZ_WEB_LIBS:-sdl2 zlib libpng freetype} "
todo() {
  [[ "$wanted" == *" $1 "* ]] && [ ! -f "$prefix/.done-$1" ]
}
done_with() { mkdir -p "$prefix" && touch "$prefix/.done-$1"; }

if todo sdl2; then
step "SDL2 from $sdl_src"
mkdir -p "$work/build/sdl2" && cd "$work/build/sdl2"
emcmake cmake "$sdl_src" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >/dev/null
emmake make -j"$jobs" >/dev/null
make install >/dev/null
done_with sdl2
fi

# zlib's CMake needs a Windows resource file the Debian tarball leaves out.
if todo zlib; then
step "zlib from $zlib_src"
rm -rf "$work/build/zlib" && cp -r "$zlib_src" "$work/build/zlib" && cd "$work/build/zlib"
emconfigure ./configure --static --prefix="$prefix" >/dev/null
emmake make -j"$jobs" libz.a >/dev/null
emmake make install >/dev/null
done_with zlib
fi

if todo libpng; then
step "libpng from $png_src"
mkdir -p "$work/build/png" && cd "$work/build/png"
emcmake cmake "$png_src" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
emmake make -j"$jobs" >/dev/null
emmake make install >/dev/null
done_with libpng
fi

# FreeType against the zlib above: its bundled copy would clash at link.
if todo freetype; then
step "FreeType from $ft_src"
mkdir -p "$work/build/freetype" && cd "$work/build/freetype"
emcmake cmake "$ft_src" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON >/dev/null
emmake make -j"$jobs" >/dev/null
emmake make install >/dev/null
done_with freetype
fi

for lib in sdl2 zlib libpng freetype; do
  [ -f "$prefix/.done-$lib" ] || exit 0  # a subset was asked for
done
touch "$prefix/.complete"
echo "$prefix"
