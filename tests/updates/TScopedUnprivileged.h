#pragma once

#include <sys/types.h>
#include <unistd.h>

// Run by root, a test cannot see a file as unwritable: root may write any file. For its
// lifetime this switches the process to the "nobody" user, keeping root as the saved user so
// that it can switch back; for any other user it does nothing, since the test's own permissions
// already decide.
class TScopedUnprivileged
{
public:
    TScopedUnprivileged()
        : FSwitched(geteuid() == 0)
    {
        if (FSwitched)
            FOk = setresgid(Nobody, Nobody, 0) == 0 && setresuid(Nobody, Nobody, 0) == 0;
    }
    ~TScopedUnprivileged()
    {
        if (FSwitched) {
            [[maybe_unused]] const int user = setresuid(0, 0, 0);
            [[maybe_unused]] const int group = setresgid(0, 0, 0);
        }
    }
    TScopedUnprivileged(const TScopedUnprivileged &) = delete;
    TScopedUnprivileged &operator=(const TScopedUnprivileged &) = delete;

    bool Ok() const { return FOk; }

private:
    static constexpr uid_t Nobody = 65534;

    bool FSwitched;
    bool FOk = true;
};
