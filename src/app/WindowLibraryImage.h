#pragma once

#include <cstddef>
#include <span>

// The bytes of the window module (vantelo_window), placed into the program when it links.
std::span<const std::byte> WindowLibraryImage();
