#pragma once
// The program's wiring: hands the launcher an opener for each of its
// windows and gives the process editor its oven-preset chooser.

// Installs the openers into LauncherWindows() (frame/ui/hv_main.h).
void InstallProgramWindows();
