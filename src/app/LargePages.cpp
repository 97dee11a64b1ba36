#include <mimalloc.h>

// A large statement becomes a million small allocations and some large buffers. With 4 KiB
// pages the kernel's first-touch faults cost more time than reading the statement; on 2 MiB
// transparent huge pages they all but vanish.
//
// mimalloc (linked ahead of the C library, so it serves every allocation of the process) takes
// the option for each memory segment it maps. Its first segment is mapped by the first
// allocation, during the start-up of the shared libraries, which is why the option is set from
// the executable's pre-initialisation array: that runs before any library's initialisers.
namespace {

void enableLargePages(int, char **, char **) { mi_option_enable(mi_option_large_os_pages); }

[[gnu::section(".preinit_array"), gnu::used]] void (*const enableLargePagesFirst)(int, char **, char **)
    = enableLargePages;

} // namespace
