// shell_state.cpp - the one instance of the shell's state.
//
// Owns: `shell`. Needs: app/shell_state.h only.
#include "app/shell_state.h"

ShellState shell;

void ResetShellState() { shell = ShellState{}; }
