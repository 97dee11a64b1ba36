#pragma once

#include "workspace/IUserInterface.h"

#include <memory>

// Installs a user interface for its lifetime and puts the previous one back (tests).
class TScopedUserInterface
{
public:
    explicit TScopedUserInterface(std::unique_ptr<IUserInterface> userInterface);
    ~TScopedUserInterface();
    TScopedUserInterface(const TScopedUserInterface &) = delete;
    TScopedUserInterface &operator=(const TScopedUserInterface &) = delete;

private:
    std::unique_ptr<IUserInterface> FPrevious;
};
