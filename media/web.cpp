// web.cpp - the web build's side of the platform: yielding to the browser,
// the browser's storage for saved files, downloads and the end of the
// program.
//
// Owns: the C++ side only; the browser's side (storage, downloads, the
// page's prompt) is in web_library.js.
// Needs: emscripten (emscripten_sleep through ASYNCIFY) and web_library.js
// on the web build; the standard library otherwise.
#include "media/web.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>
#endif

namespace media {

#ifdef __EMSCRIPTEN__

// In web_library.js.
extern "C" {
void zoz_restore_saved_files();
int zoz_saved_files_restored();
void zoz_keep_saved_file(const char* absolutePath);
void zoz_offer_download(const char* path, const char* name);
void zoz_program_ended(int code);
int zoz_frame_timing_reliable();
}

namespace {
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[4096];
  if (!getcwd(here, sizeof here)) return "/" + path;
  const std::string folder = here;
  return (folder == "/" ? "" : folder) + "/" + path;
}
}  // namespace

bool IsWebBuild() { return true; }

void WebSleep(int ms) { emscripten_sleep(ms > 0 ? ms : 0); }

void WebRestoreSavedFiles() {
  // Reading the storage is asynchronous: the browser runs while the
  // program waits, so the files are in place before anything reads them.
  zoz_restore_saved_files();
  while (!zoz_saved_files_restored()) emscripten_sleep(5);
}

void WebKeepSavedFile(const std::string& path) {
  zoz_keep_saved_file(AbsolutePath(path).c_str());
}

void WebOfferDownload(const std::string& path, const std::string& name) {
  zoz_offer_download(path.c_str(), name.c_str());
}

bool WebFrameTimingReliable() { return zoz_frame_timing_reliable() != 0; }

void WebProgramEnded(int code) {
  zoz_program_ended(code);
  // The runtime stays paused here until the page reloads itself.
  for (;;) emscripten_sleep(60 * 60 * 1000);
}

#else

bool IsWebBuild() { return false; }

void WebSleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WebRestoreSavedFiles() {}
void WebKeepSavedFile(const std::string&) {}
void WebOfferDownload(const std::string&, const std::string&) {}
void WebProgramEnded(int) {}
bool WebFrameTimingReliable() { return true; }

#endif

}  // namespace media
