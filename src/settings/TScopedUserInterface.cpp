/*
 * Installs a user interface for the object's lifetime; the destructor reinstalls the one it
 * replaced.
 */
#include "settings/TScopedUserInterface.h"

#include "settings/UserInterface.h"

TScopedUserInterface::TScopedUserInterface(std::unique_ptr<IUserInterface> userInterface)
    : FPrevious(InstallUserInterface(std::move(userInterface)))
{
}

TScopedUserInterface::~TScopedUserInterface() { InstallUserInterface(std::move(FPrevious)); }
