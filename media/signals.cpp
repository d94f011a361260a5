// signals.cpp - SIGTERM, SIGINT and SIGHUP as a request to quit.
//
// Owns: the signal handlers and the flag they set. A logout, Ctrl+C in the
// terminal or `kill` end the program the way the window's close button
// does: the event pump turns the flag into the same close request, and the
// closing screens see QuitFromSignal() and do not wait for a key.
// Needs: POSIX sigaction, the input state's close request.
#include <csignal>

#include "media/input_state.h"
#include "media/runtime.h"

namespace media {
namespace {

volatile std::sig_atomic_t quit_signal = 0;

extern "C" void OnQuitSignal(int) { quit_signal = 1; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal must not fail a read or write midway.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    sigaction(signal, &action, nullptr);
  }
}

// Renewed on every pump rather than once: a screen that reads and drops
// the close request cannot make the program forget the signal.
void DeliverQuitSignal() {
  if (quit_signal != 0) RequestTerminate();
}

void ResetQuitSignal() { quit_signal = 0; }

}  // namespace media

bool QuitFromSignal() { return media::quit_signal != 0; }
