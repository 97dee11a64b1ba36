#pragma once

#include "workspace/IUserInterface.h"

#include <memory>

// The process-wide user interface: the installed one, or the console one when none is.
IUserInterface &UserInterface();

// Installs the user interface for the rest of the process (the windowed program does this
// at start-up); nullptr restores the console one. Returns the one installed before.
std::unique_ptr<IUserInterface> InstallUserInterface(std::unique_ptr<IUserInterface> userInterface);
