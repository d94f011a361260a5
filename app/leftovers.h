// leftovers.h - clearing away what interrupted saves left behind.
//
// Owns: RemoveInterruptedSaves. Needs: the media layer's folder clean-up,
// the start-up log.
#pragma once

#include <string>

// Removes the temporary files of saves that never finished (the program was
// killed or the machine stopped part-way): in `filesFolder` those of
// Setup.ini and of screenshots, in `gameFolder` those of scores.dat and its
// backup. Only names the program itself makes are touched; each removal is
// logged.
void RemoveInterruptedSaves(const std::string& filesFolder,
                            const std::string& gameFolder);
