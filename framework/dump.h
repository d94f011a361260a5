// dump.h - the framework's figures for the test harness's dumps.
#pragma once

// Registers the framework's dump source with the media layer (once).
void RegisterFrameworkDump();
