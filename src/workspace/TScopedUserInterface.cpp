/*
 * Installs the given user interface while the object lives, and puts the previous one back when it
 * is destroyed.
 */
#include "workspace/TScopedUserInterface.h"

#include "workspace/UserInterface.h"

TScopedUserInterface::TScopedUserInterface(std::unique_ptr<IUserInterface> userInterface)
    : FPrevious(InstallUserInterface(std::move(userInterface)))
{
}

TScopedUserInterface::~TScopedUserInterface() { InstallUserInterface(std::move(FPrevious)); }
