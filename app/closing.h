// closing.h - the closing screens: save, farewell log, thank-you window.
#pragma once

// Saves the setup and the scores, says goodbye in the log, shows the
// thank-you window until any input and ends the process with exit code 0.
[[noreturn]] void ShowClosingScreens();
