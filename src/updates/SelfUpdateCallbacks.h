#pragma once

#include "updates/UpdateCallbacks.h"

#include <functional>

// Told that the update went wrong: the download failed or was stopped, the archive was not the
// maker's, or the new program could not be taken out or started.
using TUpdateFailureProc = std::function<void()>;
// Downloads, checks and starts the update, reporting through the three callbacks; true when the
// new program has been started and the running one is to end.
using TUpdateProceedProc = std::function<bool(
    const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, const TUpdateFailureProc &failure)>;
