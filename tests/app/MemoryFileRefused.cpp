// Preloaded into the program, stands for a kernel or a policy that gives no memory files.
#include <cerrno>

extern "C" int memfd_create(const char *, unsigned int)
{
    errno = ENOSYS;
    return -1;
}
