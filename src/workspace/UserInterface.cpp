/*
 * Keeps the installed user interface in a function-local static. UserInterface falls back to a
 * static console interface while that slot is empty, and installing swaps the slot's content and
 * hands the old one back.
 */
#include "workspace/UserInterface.h"

#include "workspace/TConsoleUserInterface.h"

#include <utility>

namespace {

std::unique_ptr<IUserInterface> &InstalledUserInterface()
{
    static std::unique_ptr<IUserInterface> installed;
    return installed;
}

} // namespace

IUserInterface &UserInterface()
{
    if (const auto &installed = InstalledUserInterface())
        return *installed;
    static TConsoleUserInterface console;
    return console;
}

std::unique_ptr<IUserInterface> InstallUserInterface(std::unique_ptr<IUserInterface> userInterface)
{
    return std::exchange(InstalledUserInterface(), std::move(userInterface));
}
