#pragma once

#include <QString>

// Statement formats are defined in ASCII; upper-casing them must not depend on the user's
// locale (a Turkish "i" would otherwise break tag and keyword comparisons).
QString AsciiUpperCase(QStringView text);
QString AsciiLowerCase(QStringView text);
