#include "WindowLibraryImage.h"

// VANTELO_WINDOW_LIBRARY is the built module's path; the build recompiles this file whenever
// the module changes. The bytes lie in a read-only section that only a windowed start reads,
// so a quiet run never pages them in.
asm(".pushsection .rodata.vantelo_window_library,\"a\"\n"
    ".balign 64\n"
    ".globl vanteloWindowLibraryBegin\n"
    ".hidden vanteloWindowLibraryBegin\n"
    "vanteloWindowLibraryBegin:\n"
    ".incbin \"" VANTELO_WINDOW_LIBRARY "\"\n"
    ".globl vanteloWindowLibraryEnd\n"
    ".hidden vanteloWindowLibraryEnd\n"
    "vanteloWindowLibraryEnd:\n"
    ".popsection\n");

extern "C" {
[[gnu::visibility("hidden")]] extern const std::byte vanteloWindowLibraryBegin[];
[[gnu::visibility("hidden")]] extern const std::byte vanteloWindowLibraryEnd[];
}

std::span<const std::byte> WindowLibraryImage() { return { vanteloWindowLibraryBegin, vanteloWindowLibraryEnd }; }
