#pragma once

#include <QLocale>

// Makes a locale the process's default for its lifetime, so that tests never depend on the
// machine's locale.
class TScopedDefaultLocale
{
public:
    explicit TScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~TScopedDefaultLocale() { QLocale::setDefault(FPrevious); }
    TScopedDefaultLocale(const TScopedDefaultLocale &) = delete;
    TScopedDefaultLocale &operator=(const TScopedDefaultLocale &) = delete;

private:
    QLocale FPrevious;
};
