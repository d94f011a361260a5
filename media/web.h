// web.h - what a program running in a web page needs beyond the SDL
// platform: yielding to the browser while it waits, keeping saved files in
// the browser's storage, offering screenshots as downloads, and telling the
// page when the program has ended.
//
// Owns: nothing but these entry points. On the desktop build they do
// nothing (WebSleep sleeps), so callers need no build switches.
// Needs: emscripten's runtime on the web build; nothing otherwise.
#pragma once

#include <string>

namespace media {

// True on the web build.
bool IsWebBuild();
// Waits `ms` milliseconds; on the web build the browser runs meanwhile
// (drawing the canvas, delivering input and audio callbacks).
void WebSleep(int ms);
// Loads the files saved by earlier visits from the browser's storage into
// place, so the program reads them as if they had never left the disk.
void WebRestoreSavedFiles();
// A file the program saved (Setup.ini, scores.dat): copied into the
// browser's storage, which is then written out in the background.
void WebKeepSavedFile(const std::string& path);
// Offers a file just written (a screenshot) to the player as a download
// named `name`.
void WebOfferDownload(const std::string& path, const std::string& name);
// False when the page's timer is coarser than a millisecond or the page was
// hidden since the previous call; always true on the desktop build.
bool WebFrameTimingReliable();
// The program is over: the page shows its "play again" prompt. Never
// returns on the web build (a page cannot close its tab).
void WebProgramEnded(int code);

}  // namespace media
