#pragma once

// The window module's one entry, looked up by this name when the program loads the module:
// runs the main window on the program's command line and returns the exit status.
extern "C" int VanteloRunWindow(int *argc, char **argv);

inline constexpr char WindowEntryName[] = "VanteloRunWindow";
