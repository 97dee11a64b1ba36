/*
 * Exported C entry: reads argc through the pointer and passes both on.
 */
#include "window/WindowEntry.h"

#include "window/RunMainWindow.h"

int VanteloRunWindow(int *argc, char **argv) { return RunMainWindow(*argc, argv); }
