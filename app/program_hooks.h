// program_hooks.h - wiring the program's layers together at start-up.
#pragma once

// Fills `hooks` with the program's real routines.
void InstallProgramHooks();
// Registers every subsystem's dump source, in the order the dump lists them
// (once per process).
void RegisterDumpSources();
