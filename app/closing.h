// closing.h - the closing screens: save, farewell log, thank-you window.
#pragma once

[[noreturn]] void ShowClosingScreens();
