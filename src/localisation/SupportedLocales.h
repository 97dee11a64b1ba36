#pragma once

#include <QList>
#include <QLocale>

// The locales the system knows, in its order, for the language lists: every locale of Qt's
// locale data once, without the POSIX "C" locale.
QList<QLocale> SupportedLocales();
