#pragma once

#include <QByteArray>

#include <optional>

// Sets (or, with std::nullopt, removes) an environment variable for its lifetime and puts the
// previous state back afterwards. Qt reads HOME, XDG_CONFIG_HOME and TMPDIR on every lookup of
// a standard folder, so tests can point those at a temporary folder.
class TScopedEnvironmentVariable
{
public:
    TScopedEnvironmentVariable(const char *name, const std::optional<QByteArray> &value)
        : FName(name)
    {
        if (qEnvironmentVariableIsSet(name))
            FPrevious = qgetenv(name);
        Apply(value);
    }
    ~TScopedEnvironmentVariable() { Apply(FPrevious); }
    TScopedEnvironmentVariable(const TScopedEnvironmentVariable &) = delete;
    TScopedEnvironmentVariable &operator=(const TScopedEnvironmentVariable &) = delete;

private:
    void Apply(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(FName, *value);
        else
            qunsetenv(FName);
    }

    const char *FName;
    std::optional<QByteArray> FPrevious;
};
