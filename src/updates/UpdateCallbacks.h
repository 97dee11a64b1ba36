#pragma once

#include <functional>

// Download progress as a percentage from 0 to 100.
using TUpdateProgressProc = std::function<void(int position)>;
// Asked while a download runs; true when the user wants it stopped.
using TUpdateCancelProc = std::function<bool()>;
