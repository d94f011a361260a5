# web.cmake - the web build (emcmake cmake ... -DZOZ_WEB_PREFIX=...).
#
# Read by the top CMakeLists.txt when the compiler is emscripten. The C
# libraries come from ZOZ_WEB_PREFIX (tools/web/build-libs.sh builds them
# once into a cache); the data tree from ZOZ_WEB_FILES (a clean copy of the
# desktop build's Files/, made by tools/web/build-page.sh), preloaded into
# the page's file system at /Files. The page itself is tools/web/shell.html.
#
# Output in the build folder: index.html, index.js, index.wasm, index.data.

set(ZOZ_WEB_PREFIX "" CACHE PATH "Libraries built by tools/web/build-libs.sh")
set(ZOZ_WEB_FILES "" CACHE PATH "The data tree to preload (holds Files/)")
if(NOT ZOZ_WEB_PREFIX)
  message(FATAL_ERROR "ZOZ_WEB_PREFIX must name the libraries of "
                      "tools/web/build-libs.sh")
endif()
if(NOT IS_DIRECTORY "${ZOZ_WEB_FILES}/Files")
  message(FATAL_ERROR "ZOZ_WEB_FILES must hold the data tree Files/")
endif()

# -O2 as measured (smaller and much quicker to link than -O3 with ASYNCIFY).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# OpenGL 1.x would need emscripten's legacy GL emulation: the page offers
# the SDL and software renderers only.
set(ZOZ_WEB_LEFT_OUT ${CMAKE_SOURCE_DIR}/media/renderer_gl.cpp)

function(zoz_web_link_media)
  set(p ${ZOZ_WEB_PREFIX})
  # -I, not -isystem: emcc puts its own SDL 1 headers on the system path.
  target_include_directories(zoz_media PRIVATE
    ${p}/include/SDL2 ${p}/include/freetype2 ${p}/include/libpng16 ${p}/include)
  target_link_libraries(zoz_media PRIVATE
    ${p}/lib/libSDL2.a ${p}/lib/libfreetype.a ${p}/lib/libpng16.a ${p}/lib/libz.a
    openal idbfs.js)
endfunction()

function(zoz_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  set(shell ${CMAKE_SOURCE_DIR}/tools/web/shell.html)
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[callMain,FS]
    -sINVOKE_RUN=0
    # Debian's build of the HTML minifier crashes on optimised builds.
    -sMINIFY_HTML=0
    --shell-file ${shell}
    --js-library ${CMAKE_SOURCE_DIR}/media/web_library.js
    --preload-file ${ZOZ_WEB_FILES}/Files@/Files)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${shell} ${CMAKE_SOURCE_DIR}/media/web_library.js)
endfunction()
