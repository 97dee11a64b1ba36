/*
 * Window module's entry, found by symbol lookup; it passes the argument count on by value.
 */
#include "WindowEntry.h"

#include "workspace/RunMainWindow.h"

int VanteloRunWindow(int *argc, char **argv)
{
    return RunMainWindow(*argc, argv);
}
