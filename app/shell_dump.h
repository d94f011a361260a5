// shell_dump.h - the shell's figures for the test harness's dumps.
#pragma once

// Registers the shell's dump source with the media layer (once).
void RegisterShellDump();
